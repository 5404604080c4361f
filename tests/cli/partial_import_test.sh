#!/usr/bin/env bash
# Partial imports are said: a layout damaged in its records and one with an unknown record
# tag import what comes before, say which record ended the records, and exit 3; so does one
# with pages beyond the document's page limit, which imports the pages that fit; a clean one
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

# The pages beyond the document's limit of 9999 pages: a range from the last page that fits
# places that page and its ad, says which pages and how many ads were left out, and exits 3.
err=$(run --log-dir "$work/logs" import --no-dialog --first P9999 --last P10001 --out "$work/out-past-limit" \
  "$work/past-limit.klv" 2>&1 >/dev/null)
status=$?
check "pages beyond the limit exit 3" 3 "$status"
contains "the pages and folios left out, and their ads" \
  "pages 10000 to 10001 (folios P10000 to P10001) of the edition were left out, with 2 ads on them" "$err"
contains "the page that fits is made" "pages: 1 made, 0 inserted, 0 overlaid" "$err"
contains "its ad is placed" "ads placed: 1 (" "$err"
contains "the summary counts the pages and ads left out" \
  "pages left out (beyond the document's page limit): 2, with 2 ads" "$err"
contains "the import log says it too" "(folios P10000 to P10001) of the edition were left out" \
  "$(cat "$work/logs/QXLogs" 2>/dev/null)"
check "the document is saved" 1 "$(ls "$work/out-past-limit"/*.json | wc -l)"
contains "a clean import has none left out" "pages left out (beyond the document's page limit): 0, with 0 ads" \
  "$(run import --no-dialog "$work/clean.klv" 2>&1 >/dev/null)"

contains "--help says exit 3" "3 done with warnings" "$(run --help 2>&1)"
contains "import --help says exit 3" "3 done with warnings: the import succeeded but left records" "$(run import --help 2>&1)"
contains "import --help names the pages left out" "page limit (9999 pages) were left out" "$(run import --help 2>&1)"

finish
