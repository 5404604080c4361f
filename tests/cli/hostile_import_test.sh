#!/usr/bin/env bash
# Hostile numbers in a JSON export at the command line: a placement the host refuses is left
# out with a word and the import exits 3; a page size it refuses ends the import with 1 before
# a document is made; the saved document always opens again.
#   hostile_import_test.sh PLEXA PLUGINS EXPORT.klvx NETWORK_SETTINGS WORKSPACE WORK_DIR
set -u
plexa=$1 plugins=$2 export=$3 network=$4 workspace=$5 work=$6
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"
cp "$workspace" "$work/workspace.plxws"
json_run() { run --network-settings "$network" --log-dir "$work/log" "$@"; }

# The first ad of the sample export sits at y 1098 (lines of its location, image and bleed
# rectangles); its page model's width is on line 568.
hostile() {  # hostile NAME SED-SCRIPT: the export changed by the script, in WORK/NAME.klvx
  sed "$2" "$export" >"$work/$1.klvx"
  echo "$work/$1.klvx"
}
mkdir -p "$work/log"
for c in "far:2e7" "huge:1e300" "below:-1e300"; do
  name=${c%%:*} value=${c#*:}
  file=$(hostile "$name" "641s/1098/$value/;651s/1098/$value/;661s/1098/$value/")
  err=$(json_run import --out "$work/$name" "$file" 2>&1 >/dev/null); rc=$?
  check "an ad at y $value: the import ends with warnings" 3 "$rc"
  contains "the summary counts it as not placed" "not placed (the host refused them; named in the import log): 1" "$err"
  contains "and standard error names the ad and the value" "Left out: ad " "$err"
  contains "with the value" "($(printf '%g' "$value"))" "$err"
  err=$(json_run show "$work/$name/$name.json" --out "$work/$name-shown" 2>&1); rc=$?
  check "the saved document ($value) opens and draws" 0 "$rc"
done
contains "the import log names each ad left out" "Left out: ad " "$(cat "$work/log/QXLogs")"

file=$(hostile wide "568s/900/2000000/")
err=$(json_run import --out "$work/wide" "$file" 2>&1 >/dev/null); rc=$?
check "a page 2,000,000 pt wide ends the import" 1 "$rc"
contains "with the host's reason" '"page width" is out of range (2e+06)' "$err"
check "and no document is saved" "" "$(ls -A "$work/wide" 2>/dev/null)"
finish
