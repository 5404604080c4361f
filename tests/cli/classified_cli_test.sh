#!/usr/bin/env bash
# Classified files at the command line:
#   classified_cli_test.sh PLEXA PLUGINS SUMMARY CLASSIFIEDS.nrc WORKSPACE WORK_DIR MAKE_CLASSIFIEDS
#     CLASSIFIED_SUMMARY ARTWORK_DIR
set -u
plexa=$1 plugins=$2 summary=$3 nrc=$4 workspace=$5 work=$6 make_classifieds=$7 items=$8 art=$9
rm -rf "$work" && mkdir -p "$work/tmp"
source "$(dirname "$0")/lib.sh"
cp "$workspace" "$work/workspace.plxws"
# The import's temporary files go into a folder of the test's own.
export TMPDIR="$work/tmp"

nrc_answer() { run probe "$1" | grep -F "NRC" | sed 's/.*: //'; }
check "the classified provider takes the sample issue" 2 "$(nrc_answer "$nrc")"
cp "$nrc" "$work/Upper.CF"
check "and a .CF file" 2 "$(nrc_answer "$work/Upper.CF")"

# The summary of what was placed and left out, as after a KLV import.
mkdir -p "$work/log"
err=$(run --log-dir "$work/log" import --no-dialog --set Classifieds --out "$work/summary" "$nrc" 2>&1 >/dev/null)
check "the import prints its summary" "plexa: $nrc: summary of the import:
  pages: 4 made, 0 inserted, 0 overlaid
  ads placed: 21 (8 with artwork, 1 with missing artwork, 12 without artwork)
    (their names and paths are in the import log, $work/log/QXLogs)
  info boxes: 21
  folio boxes: 4
  records that could not be read: 0
  pages left out (beyond the document's page limit): 0, with 0 ads" "$(sed -n '/summary of the import/,/pages left out/p' <<<"$err")"
contains "the import log names the missing artwork" "Missing artwork: Harbor Savings Bank: " "$(cat "$work/log/QXLogs" 2>/dev/null)"

err=$(run import --no-dialog --edition City --first D2 --last D3 --start-left --match-pages --out "$work/out" "$nrc" 2>&1 >/dev/null); rc=$?
check "a scripted classified import with options it does not use ends with warnings" 3 "$rc"
contains "it says which options a classified file does not use" \
  "not used for a classified file: --edition, --first, --last, --start-left, --match-pages" "$err"
doc="$work/out/classifieds.nrc.json"
check "the whole issue is imported" "pages: 4
folios: D1 D2 D3 D4" "$("$summary" "$doc" | grep -E '^(pages|folios):')"
check "no temporary text file is left behind" "" "$(ls -A "$work/tmp")"

run import --no-dialog --set Classifieds --out "$work/named" "$nrc" 2>/dev/null
check "the set is read" 0 "$?"
err=$(run import --no-dialog --set Newspaper --out "$work/display-set" "$nrc" 2>&1); rc=$?
check "a display-ad set for a classified file is refused before the import" "1 " "$rc $(ls -A "$work/display-set" 2>/dev/null)"
contains "naming the classified sets" \
  '--set: the workspace has no classified set "Newspaper" (set names are compared without regard to case); its classified sets are "Classifieds"; nothing was imported' "$err"

err=$(run import --first D2 "$nrc" 2>&1 >/dev/null); rc=$?
check "a scripted-only option without --no-dialog is refused" 64 "$rc"

# Interactive imports through the classified import dialog.
err=$(run import --out "$work/default" "$nrc" 2>&1 >/dev/null); rc=$?
check "an interactive classified import answered by default exits 0" 0 "$rc"
contains "its dialog was accepted as it opened" 'dialog 4361: pressed 0x602 "OK" (default)' "$err"
check "with the whole issue" "pages: 4
folios: D1 D2 D3 D4" "$("$summary" "$work/default/classifieds.nrc.json" | grep -E '^(pages|folios):')"

cat >"$work/range.json" <<'EOF'
[ { "dialog": 4361, "set": { "0x15A368": "on", "0x15A369": "D2", "0x15A3BB": "D3" }, "press": "OK" } ]
EOF
run --answers "$work/range.json" import --out "$work/range" "$nrc" 2>/dev/null
check "an answers file picks a range of page names" "0 pages: 2
folios: D2 D3" "$? $("$summary" "$work/range/classifieds.nrc.json" | grep -E '^(pages|folios):')"

cat >"$work/bad-range.json" <<'EOF'
[ { "dialog": 4361, "set": { "0x15A368": "on", "0x15A369": "D2", "0x15A3BB": "D9" }, "press": "OK" } ]
EOF
err=$(run --answers "$work/bad-range.json" import --out "$work/bad-range" "$nrc" 2>&1 >/dev/null); rc=$?
check "a range the issue lacks ends the import with 1" 1 "$rc"
contains "with the range alert" "[error] The page range names a page that the edition does not have." "$err"
check "and nothing is saved" "" "$(ls -A "$work/bad-range" 2>/dev/null)"

printf 'set 0x15A368 on\nset 0x15A369 D3\nset 0x15A3BB D4\nok\n' |
  run --interactive import --out "$work/terminal" "$nrc" >/dev/null 2>"$work/terminal.err"
check "a range typed at the terminal" "0 pages: 2
folios: D3 D4" "$? $("$summary" "$work/terminal/classifieds.nrc.json" | grep -E '^(pages|folios):')"
contains "the dialog is shown without an edition" 'dialog 4361 "Import Classified Pages"' "$(cat "$work/terminal.err")"

head -c "$(( $(wc -c <"$nrc") - 40 ))" "$nrc" >"$work/cut.nrc"
err=$(run import --no-dialog --out "$work/cut" "$work/cut.nrc" 2>&1 >/dev/null); rc=$?
check "a damaged classified file fails" 1 "$rc"
check "and nothing is saved" "" "$(ls -A "$work/cut" 2>/dev/null)"

# Asking for missing artwork. The classified set asks (its General panel's "Ask for missing
# artwork" turned on in the Preferences dialog), and an issue written against an empty artwork
# folder misses the file of every display ad (D4's composite too). The first run chooses a file
# for the first one, says to go on asking at the question (asked at the second missing file)
# and skips the second; the rest are skipped by default. The second run stops the asking; the
# third chooses a file that no import provider takes.
mkdir -p "$work/no-art" "$work/prompt"
"$make_classifieds" "$work/no-art" "$work/prompt/issue.nrc"
check "the issue without its artwork is written" 0 "$?"
printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": ["Classifieds"]}}, {"press": "0x15A311"}], "press": "OK"},
  {"dialog": 4180, "actions": [{"set": {"0x15A300": 1}}, {"set": {"0x15A301": 1}}, {"set": {"0x15A31D": "on"}}], "press": "OK"}]\n' >"$work/ask.json"
run --answers "$work/ask.json" preferences >/dev/null 2>"$work/ask.err"
check "the classified set now asks for missing artwork" 0 "$?"
ask() {  # ask NAME ANSWERS: imports the issue without artwork into $work/NAME; standard error in $err
  printf '%s\n' "$2" >"$work/$1.json"
  err=$(run --answers "$work/$1.json" import --no-dialog --set Classifieds --out "$work/$1" "$work/prompt/issue.nrc" 2>&1 >/dev/null)
  rc=$?
}
asked() { echo "$(grep -c 'file chooser' <<<"$err") choosers, $(grep -c 'question "More linked files are missing' <<<"$err") question"; }

ask chosen "[{\"chooser\": \"file\", \"path\": \"$art/valley-florist.png\"},
  {\"question\": \"0x15a300LINK_TOOMANY\", \"button\": 2}, {\"chooser\": \"file\"}]"
check "an import that asks exits 0" 0 "$rc"
check "a chooser for each missing file, the question once" "4 choosers, 1 question" "$(asked)"
check "every answer is used" "" "$(grep 'were not used' <<<"$err")"
check "a chosen file that can be placed raises no alert" "" "$(grep '^\[error\]' <<<"$err")"
check "the missing composite of D4 is warned about once" 1 "$(grep -c 'dialog 7500' <<<"$err")"
listing=$("$items" "$work/chosen/issue.nrc.json")
contains "the chosen file is placed" 'D1 Ads frame "Valley Florist": valley-florist.png' "$listing"
contains "the skipped one stays empty" 'D1 Ads frame "Harbor Savings Bank": empty' "$listing"
contains "so do those left to the default" 'D3 Ads frame "Riverbend Dental": empty' "$listing"
contains "the summary counts the chosen file as found" \
  "ads placed: 20 (6 with artwork, 3 with missing artwork, 11 without artwork)" "$err"

ask stopped '[{"chooser": "file"}, {"question": "0x15a300LINK_TOOMANY", "button": 1}]'
check "an import that stops asking exits 0" 0 "$rc"
check "after No at the question no chooser is shown" "1 choosers, 1 question" "$(asked)"
contains "no file is placed" "ads placed: 20 (5 with artwork, 4 with missing artwork, 11 without artwork)" "$err"

printf '%s\n' "[{\"chooser\": \"file\", \"path\": \"$work/prompt/none.png\"},
  {\"question\": \"0x15a300LINK_TOOMANY\", \"button\": 1}]" >"$work/nowhere.json"
err=$(run --answers "$work/nowhere.json" --log-dir "$work/nowhere-log" import --no-dialog --set Classifieds \
  "$work/prompt/issue.nrc" 2>&1 >/dev/null)
contains "a chosen path that does not exist counts as missing" \
  "ads placed: 20 (5 with artwork, 4 with missing artwork, 11 without artwork)" "$err"
check "and all four are logged as missing" 4 "$(grep -c '^Missing artwork: ' "$work/nowhere-log/QXLogs")"

printf '\x00\x01\x02\x03 no picture \xff\xfe' >"$work/prompt/unplaceable.png"
ask unplaceable "[{\"chooser\": \"file\", \"path\": \"$work/prompt/unplaceable.png\"},
  {\"question\": \"0x15a300LINK_TOOMANY\", \"button\": 1}]"
contains "a chosen file that cannot be placed is said so" "[error] The chosen file cannot be placed." "$err"
check "no temporary text file is left behind by the asking imports" "" "$(ls -A "$work/tmp")"

# A shared text file shorter than the liners' slices say: the last slice places what is there.
mkdir -p "$work/short" "$work/short-log"
"$make_classifieds" "$art" "$work/short/issue.nrc"
text="$work/short/issue.txt"
head -c "$(( $(wc -c <"$text") - 5 ))" "$text" >"$text.cut" && mv "$text.cut" "$text"
err=$(run --log-dir "$work/short-log" import --no-dialog --set Classifieds --out "$work/short/out" "$work/short/issue.nrc" 2>&1 >/dev/null); rc=$?
check "an issue whose text file is cut short imports" 0 "$rc"
contains "the short slice is said on standard error" "runs past the end of $text" "$err"
contains "and in the import log" "runs past the end of $text" "$(cat "$work/short-log/QXLogs" 2>/dev/null)"
finish
