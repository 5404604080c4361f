#!/usr/bin/env bash
# The command-line host on real files: plexa PLUGINS_DIR WORK_DIR
set -u
plexa=$1 plugins=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"
# The test's workspace does not exist: each command says that a new one is started.
fresh() { grep -v "a new workspace is started"; }

printf '\x00\x40rest' >"$work/v64.klv"
printf '\x57\x00rest' >"$work/w87.klv"
printf '\x56\x00rest' >"$work/w86.klv"
printf '\x00\x80rest' >"$work/neg.klv"
printf '\x00\x40rest' >"$work/Upper.KLV"
printf 'plain text' >"$work/notes.txt"

out=$(run plugins)
contains "plugins lists the import plug-in" "Plexa 0x44400" "$out"
contains "plugins lists the provider's implementation" "0x44408" "$out"
contains "plugins lists the provider's boss class" "kKLVImportProviderBoss" "$out"
# The about box's view, registered by both plug-ins, is listed under the one whose entry is in force.
check "the about view is listed once" 1 "$(grep -c '0x15A343' <<<"$out")"
check "under the import plug-in, loaded first" "Plexa" "$(awk '/^[^ ]/ { p = $1 } /0x15A343/ { print p }' <<<"$out")"
contains "plugins --help says so" "listed under it alone" "$(run plugins --help 2>&1)"

klv_answer() { run probe "$1" | grep -F "$1: KLV Display" | sed 's/.*: //' | head -1; }
check "probe 00 40" 2 "$(klv_answer "$work/v64.klv")"
check "probe 57 00" 2 "$(klv_answer "$work/w87.klv")"
check "probe 56 00" 0 "$(klv_answer "$work/w86.klv")"
check "probe 00 80" 0 "$(klv_answer "$work/neg.klv")"
check "probe upper-case extension" 2 "$(klv_answer "$work/Upper.KLV")"
check "probe txt" 0 "$(klv_answer "$work/notes.txt")"
check "probe prints one line per file and provider" 9 "$(run probe "$work/v64.klv" "$work/w86.klv" "$work/notes.txt" | wc -l | tr -d ' ')"

err=$(run import "$work/notes.txt" 2>&1 >/dev/null); rc=$?
err=$(fresh <<<"$err")
check "import of a file no provider takes exits 1" 1 "$rc"
check "with one line on standard error" 1 "$(printf '%s\n' "$err" | wc -l | tr -d ' ')"
run import "$work/w86.klv" 2>/dev/null; check "import of a refused klv exits 1" 1 "$?"

# Scripts of the host: each reply printed, a failed step named with its reason.
cat >"$work/script.json" <<'EOF'
[
  {"property": "show import dialog", "value": false},
  {"target": "application", "property": "class"},
  {"property": "import preference set", "value": "Daily"}
]
EOF
out=$(run run "$work/script.json"); rc=$?
check "run exits 0" 0 "$rc"
check "run prints each reply" '1: ok
2: {"enumeration":"capp"}
3: ok' "$out"
cat >"$work/bad-step.json" <<'EOF'
[
  {"property": "import edition", "value": "North"},
  {"property": "show import dialog", "value": "no"},
  {"property": "import edition", "value": "never set"}
]
EOF
out=$(run run "$work/bad-step.json" 2>"$work/err"); rc=$?
check "a failed step exits 1" 1 "$rc"
check "the steps before it replied" "1: ok" "$out"
contains "the failed step is named with its reason" \
  'step 2: set "show import dialog" of application: the value is of the wrong type' "$(cat "$work/err")"
printf 'not json' >"$work/not-json.json"
run run "$work/not-json.json" >/dev/null 2>&1; check "a script that is not JSON exits 1" 1 "$?"
run run >/dev/null 2>&1; check "run without a script exits 64" 64 "$?"

# Import options go through the scripting before the file is opened.
err=$(run import --no-dialog --set Daily --edition North --first A1 --last A4 --start-left --match-pages \
  "$work/notes.txt" 2>&1 >/dev/null); rc=$?
check "import with every option reaches the file" 1 "$rc"
contains "and only the file is refused" "no import provider takes this file" "$err"
run import --first >/dev/null 2>&1; check "an option without its value exits 64" 64 "$?"
run import --bogus "$work/v64.klv" >/dev/null 2>&1; check "an unknown option exits 64" 64 "$?"

# Saved documents: proofs, a target document, and output names that stay in their folder.
samples=$(dirname "$0")/../../samples
run show "$samples/target-document.json" --out "$work/proofs" 2>/dev/null
check "show draws a saved document" 0 "$?"
check "one proof per spread" 2 "$(ls "$work/proofs"/target-document-spread-*.svg | wc -l | tr -d ' ')"
contains "a proof is SVG" "<svg" "$(cat "$work/proofs/target-document-spread-1.svg")"
printf '{"format": "plexa-document", "version": 1, "spreads": 7}' >"$work/bad-doc.json"
err=$(run show "$work/bad-doc.json" --out "$work/proofs2" 2>&1); rc=$?
check "a damaged document is refused" 1 "$rc"
contains "with a message" "bad-doc.json" "$err"
run show "$samples/target-document.json" >/dev/null 2>&1; check "show without --out exits 64" 64 "$?"
err=$(run import --into "$samples/target-document.json" "$work/notes.txt" 2>&1 | fresh)
check "--into opens the target and sets the scripted target" "plexa: $work/notes.txt: no import provider takes this file" "$err"
err=$(run import --into "$work/bad-doc.json" "$work/v64.klv" 2>&1); rc=$?
check "--into a damaged document exits 1" 1 "$rc"
run import --front "$samples/target-document.json" --out "$work/out" "$work/notes.txt" 2>/dev/null
check "no document is saved when the import fails" 1 "$?"
check "and no output folder is made" no "$( [[ -e "$work/out" ]] && echo yes || echo no)"

run --help >/dev/null; check "--help exits 0" 0 "$?"
contains "import --help describes the exit codes" "0 done" "$(run import --help)"
run nonsense >/dev/null 2>&1; check "unknown command exits 64" 64 "$?"

# A scripted import into a target document inserts the layout's pages and places the ads on them.
run import --no-dialog --into "$samples/target-document.json" --out "$work/inserted" "$samples/display-ads.klv" \
  2>/dev/null
check "a scripted import into a target exits 0" 0 "$?"
check "the target is saved under its own name" yes \
  "$( [[ -f "$work/inserted/Target Document.json" ]] && echo yes || echo no)"
check "the target's three pages and the four inserted ones" 7 \
  "$(cat "$work/inserted"/*.svg | grep -o '<g class="page" data-index' | wc -l | tr -d ' ')"
check "one labelled frame per ad" 4 "$(grep -o '"VTRName"' "$work/inserted/Target Document.json" | wc -l | tr -d ' ')"

finish
