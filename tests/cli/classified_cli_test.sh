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

err=$(run import "$nrc" 2>&1 >/dev/null); rc=$?
check "an interactive classified import has no dialog yet and fails" 1 "$rc"
contains "and says why" "No import dialog for classified files could be shown" "$err"

head -c "$(( $(wc -c <"$nrc") - 40 ))" "$nrc" >"$work/cut.nrc"
err=$(run import --no-dialog --out "$work/cut" "$work/cut.nrc" 2>&1 >/dev/null); rc=$?
check "a damaged classified file fails" 1 "$rc"
check "and nothing is saved" "" "$(ls -A "$work/cut" 2>/dev/null)"
finish
