#!/usr/bin/env bash
# JSON exports at the command line, on the sample export:
#   json_cli_test.sh PLEXA PLUGINS SUMMARY EXPORT.klvx NETWORK_SETTINGS WORKSPACE TARGET.json WORK_DIR
set -u
plexa=$1 plugins=$2 summary=$3 export=$4 network=$5 workspace=$6 target=$7 work=$8
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"
cp "$workspace" "$work/workspace.plxws"
cp "$target" "$work/target.json"
json_run() { run --network-settings "$network" "$@"; }
answers() { printf '%s\n' "$2" >"$work/$1.json"; echo "$work/$1.json"; }

check "the display-ad provider takes the export" 2 "$(run probe "$export" | grep -F "KLV" | sed 's/.*: //')"

err=$(json_run import --out "$work/out" "$export" 2>&1 >/dev/null); rc=$?
check "an import answered by default exits 0" 0 "$rc"
contains "its dialog is answered by default" 'dialog 5002: pressed 0x602 "OK" (default)' "$err"
doc="$work/out/courier-export.json"
check "all pages of the base edition" "pages: 4
folios: A1 A2 C1 C2" "$("$summary" "$doc" | grep -E '^(pages|folios):')"
contains "the summary counts the ads" "ads placed: 8 (5 with artwork, 1 with missing artwork, 2 without artwork)" "$err"
check "one proof per spread" 3 "$(ls "$work/out" | grep -c 'courier-export-spread-.*\.svg')"

err=$(json_run import --no-dialog --set Newspaper --edition City --first A2 --last A2 --start-left --match-pages \
  --out "$work/scripted" "$export" 2>&1 >/dev/null); rc=$?
check "scripted options do not stop the import, which ends with warnings" 3 "$rc"
contains "they are reported as not used" \
  "not used for a .klvx file: --no-dialog, --set, --edition, --first, --last, --start-left, --match-pages (the import of a JSON export always shows its dialog: answer it with --answers or --interactive)" "$err"
check "and the dialog's default holds: all pages" "pages: 4" "$("$summary" "$work/scripted/courier-export.json" | grep -E '^pages:')"

range=$(answers range '[{"dialog": 5002, "set": {"0x15A368": "on", "0x15A369": "A2", "0x15A3BB": "C1"}}]')
err=$(json_run --answers "$range" import --out "$work/range" "$export" 2>&1 >/dev/null); rc=$?
check "an import answered from a file exits 0" 0 "$rc"
check "it takes the page range of the answers" "pages: 2
folios: A2 C1" "$("$summary" "$work/range/courier-export.json" | grep -E '^(pages|folios):')"

insert=$(answers insert '[{"dialog": 6509, "press": "0x15A3B9"},
  {"question": "The pages of the layout are not the size of the document'"'"'s pages. Insert them anyway?", "button": 2}]')
before=$(md5sum <"$work/target.json")
err=$(json_run --answers "$insert" import --front "$work/target.json" --out "$work/insert" "$export" 2>&1 >/dev/null); rc=$?
check "an insert into a front document exits 0" 0 "$rc"
check "the export's four pages join the target's four" "pages: 8" "$("$summary" "$work/insert/"*.json | grep -E '^pages:')"
check "the target's file is not written" "$before" "$(md5sum <"$work/target.json")"

cancel=$(answers cancel '[{"dialog": 5002, "press": "Cancel"}]')
err=$(json_run --answers "$cancel" import --out "$work/cancel" "$export" 2>&1 >/dev/null); rc=$?
check "a cancelled dialog fails" 1 "$rc"
contains "and says so" 'was cancelled' "$err"
check "nothing is saved" "" "$(ls -A "$work/cancel" 2>/dev/null)"

# The sample with the issue's height unit missing: picas, and the document is built.
sed -e 's/^  "systemwidth": "inches",$/  "systemwidth": "inches"/' -e '/^  "systemheight": "inches"$/d' "$export" \
  >"$work/nounit.klvx"
err=$(json_run import --out "$work/nounit" "$work/nounit.klvx" 2>&1 >/dev/null); rc=$?
check "an issue without a unit name imports" 0 "$rc"
check "all its pages" "pages: 4" "$("$summary" "$work/nounit/nounit.json" | grep -E '^pages:')"

# A hostile column count on the first classified page's own model: left out, with a word.
awk '/"pages": \[/ {p = 1} p && !done && /"columns": 5,/ {sub(/5,/, "2147483647,"); done = 1} {print}' "$export" \
  >"$work/hostile.klvx"
err=$(json_run import --out "$work/hostile" "$work/hostile.klvx" 2>&1 >/dev/null); rc=$?
check "a page structure left out is a warning (exit 3)" 3 "$rc"
contains "it says which page and why" "The column model of page 3 of the export" "$err"
contains "and what the page keeps" "was left out: its column system has 2147483647 columns, and a page has 1 to 1000; the page keeps the issue's size, margins and columns." "$err"
contains "the summary counts it" "records that could not be read: 1" "$err"
check "the other pages are imported" "pages: 4" "$("$summary" "$work/hostile/hostile.json" | grep -E '^pages:')"

# The issue's own column count that no page has: the import fails and says why.
sed '0,/^  "columns": 6,$/s//  "columns": 0,/' "$export" >"$work/nocolumns.klvx"
err=$(json_run import --out "$work/nocolumns" "$work/nocolumns.klvx" 2>&1 >/dev/null); rc=$?
check "an issue of 0 columns fails" 1 "$rc"
contains "and says why" "the issue's column system has 0 columns, and a page has 1 to 1000" "$err"

printf '{"pages": [' >"$work/cut.klvx"
err=$(json_run import --out "$work/cut" "$work/cut.klvx" 2>&1 >/dev/null); rc=$?
check "an export that is not JSON fails" 1 "$rc"
contains "and says why" "cannot be read as a JSON export" "$err"
finish
