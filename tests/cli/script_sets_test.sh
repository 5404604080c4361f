#!/usr/bin/env bash
# Import sets and info fields scripted with plexa run: plexa PLUGINS_DIR WORK_DIR SAMPLES_DIR
set -u
plexa=$1 plugins=$2 work=$3 samples=$4
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"

# The sample script makes a classified set and changes it; a later run reads the changes.
out=$(run run "$samples/import-sets.json" 2>"$work/err"); rc=$?
check "the sample script exits 0" 0 "$rc"
contains "it makes the set" '1: {"object":[["import set",1]]}' "$out"
contains "a classified set" '10: {"enumeration":"eNRC"}' "$out"
contains "and says that the workspace changed" "changed the preference sets" "$(cat "$work/err")"
printf '%s\n' '[
  {"method": "make import set", "parameters": {"kind": {"enumeration": "eKLV"}}},
  {"target": [["import set", 1]], "property": "name"},
  {"target": [["import set", 1]], "property": "image display"},
  {"target": [["import set", 1]], "property": "adjust depth"},
  {"target": [["import set", 1]], "property": "composite folder"},
  {"target": [["import set", 1]], "property": "fill swatch"},
  {"target": [["import set", 1], ["info field", 1]], "property": "enabled"},
  {"target": [["import set", 1], ["info field", -1]], "property": "name"},
  {"target": [["import set", 2], ["info field", 41]], "property": "code"},
  {"target": [["import set", 2]], "property": "kind"}
]' >"$work/read.json"
check "a later run reads the changes, beside a new display-ad set" '1: {"object":[["import set",2]]}
2: "Classified Pages"
3: {"enumeration":"Fast"}
4: 2.5
5: "/srv/pages"
6: "Black"
7: false
8: "Region"
9: "KBUS"
10: {"enumeration":"eKLV"}' "$(run run "$work/read.json" 2>/dev/null)"

# A name another set has is refused; the step says so and the set keeps its name.
printf '%s\n' '[{"target": [["import set", 2]], "property": "name", "value": "Classified Pages"}]' >"$work/dup.json"
err=$(run run "$work/dup.json" 2>&1 >/dev/null); rc=$?
check "a taken name exits 1" 1 "$rc"
contains "naming the step" 'step 1: set "name" of import set 2' "$err"

# A specifier that names no set fails before anything changes; the workspace stays as it was.
cp "$work/workspace.plxws" "$work/before.plxws"
printf '%s\n' '[{"target": [["import set", 9]], "property": "group info box", "value": true}]' >"$work/bad.json"
err=$(run run "$work/bad.json" 2>&1 >/dev/null); rc=$?
check "a bad specifier exits 1" 1 "$rc"
contains "and names the object" "no such object: import set 9" "$err"
cmp -s "$work/workspace.plxws" "$work/before.plxws"
check "the workspace is unchanged" 0 "$?"

# Deleting a set and a field, then counting what is left.
printf '%s\n' '[
  {"target": [["import set", 1], ["info field", "Region"]], "method": "delete"},
  {"target": [["import set", 2]], "method": "delete"},
  {"target": [["import set", 1], ["info field", -1]], "property": "name"}
]' >"$work/delete.json"
contains "the last field after the delete" '3: "Keyword"' "$(run run "$work/delete.json" 2>/dev/null)"
printf '%s\n' '[{"target": [["import set", 2]], "property": "name"}]' >"$work/gone.json"
run run "$work/gone.json" >/dev/null 2>&1
check "the deleted set is gone" 1 "$?"
finish
