#!/usr/bin/env bash
# Partial imports are said: a layout damaged in its records and one with an unknown record
# tag import what comes before, say which record ended the records, and exit 3; a clean one
# exits 0. Every import prints its summary on standard error.
#   partial_import_test.sh PLEXA PLUGINS MAKE_PARTIAL_LAYOUTS WORKSPACE WORK_DIR
set -u
plexa=$1 plugins=$2 make_layouts=$3 workspace_in=$4 work=$5
rm -rf "$work" && mkdir -p "$work/logs"
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME="$work/config"
cp "$workspace_in" "$work/workspace.plxws"
"$make_layouts" "$work" || { echo "FAIL: the layouts could not be written"; exit 1; }

# import NAME: a scripted import of NAME.klv saved into out-NAME; sets status and err.
import() {
  err=$(run --log-dir "$work/logs" import --no-dialog --out "$work/out-$1" "$work/$1.klv" 2>&1 >/dev/null)
  status=$?
}

import clean
check "a clean layout exits 0" 0 "$status"
contains "the summary's pages" "pages: 4 made, 0 inserted, 0 overlaid" "$err"
contains "the summary's ads" "ads placed: 4 (0 with artwork, 0 with missing artwork, 4 without artwork)" "$err"
contains "no record left unread" "records that could not be read: 0" "$err"
check "no record named" "" "$(grep -o 'ended the ad records' <<<"$err")"

import damaged-record
check "a damaged record exits 3" 3 "$status"
contains "the record that ended the records, its offset and why" \
  "Record 3 of 4 (offset " "$err"
contains "why it ended them" "ended the ad records: its ad could not be read. 2 records were not read" "$err"
contains "the ads before it are placed" "ads placed: 2 (" "$err"
contains "the summary counts the records left unread" "records that could not be read: 2" "$err"
check "the document is saved all the same" 1 "$(ls "$work/out-damaged-record"/*.json | wc -l)"
contains "the import log names the record" "Record 3 of 4 (offset " "$(cat "$work/logs/QXLogs" 2>/dev/null)"

import unknown-tag
check "an unknown record tag exits 3" 3 "$status"
contains "the unknown tag named" "Record 3 of 5 (offset " "$err"
contains "why" "its tag '\\x00\\x00\\x00\\x00' is not a record tag. 3 records were not read" "$err"
contains "the summary says the records ended at an unknown tag" \
  "records that could not be read: 3 (the records ended at an unknown record tag)" "$err"
contains "the ads before it are placed" "ads placed: 2 (" "$err"

contains "--help says exit 3" "3 done with warnings" "$(run --help 2>&1)"
contains "import --help says exit 3" "3 done with warnings: the import succeeded but left records" "$(run import --help 2>&1)"

finish
