#!/usr/bin/env bash
# Classified files at the command line:
#   classified_cli_test.sh PLEXA PLUGINS SUMMARY CLASSIFIEDS.nrc WORKSPACE WORK_DIR
set -u
plexa=$1 plugins=$2 summary=$3 nrc=$4 workspace=$5 work=$6
rm -rf "$work" && mkdir -p "$work/tmp"
source "$(dirname "$0")/lib.sh"
cp "$workspace" "$work/workspace.plxws"
# The import's temporary files go into a folder of the test's own.
export TMPDIR="$work/tmp"

nrc_answer() { run probe "$1" | grep -F "NRC" | sed 's/.*: //'; }
check "the classified provider takes the sample issue" 2 "$(nrc_answer "$nrc")"
cp "$nrc" "$work/Upper.CF"
check "and a .CF file" 2 "$(nrc_answer "$work/Upper.CF")"

err=$(run import --no-dialog --edition City --first D2 --last D3 --start-left --match-pages --out "$work/out" "$nrc" 2>&1 >/dev/null); rc=$?
check "a scripted classified import exits 0" 0 "$rc"
contains "it says which options a classified file does not use" \
  "not used for a classified file: --edition, --first, --last, --start-left, --match-pages" "$err"
doc="$work/out/classifieds.nrc.json"
check "the whole issue is imported" "pages: 4
folios: D1 D2 D3 D4" "$("$summary" "$doc" | grep -E '^(pages|folios):')"
check "no temporary text file is left behind" "" "$(ls -A "$work/tmp")"

run import --no-dialog --set Classifieds --out "$work/named" "$nrc" 2>/dev/null
check "the set is read" 0 "$?"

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
finish
