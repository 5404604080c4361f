#!/usr/bin/env bash
# The sample newspaper imported as `make run` does it, checked against what the layout books:
#   sample_import_test.sh PLEXA PLUGINS SUMMARY NEWSPAPER.klv WORKSPACE SAMPLES_DIR WORK_DIR MAKE_NEWSPAPER
set -u
plexa=$1 plugins=$2 summary=$3 klv=$4 workspace=$5 samples=$6 work=$7 make_newspaper=$8
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/../tests/cli/lib.sh"
before=$(cksum <"$workspace")
cp "$workspace" "$work/workspace.plxws"
summary_of_import() {  # summary_of_import OUT_DIR OPTIONS...: the document's summary
  local out=$1; shift
  run import --no-dialog --set Newspaper "$@" --out "$work/$out" "$klv" 2>"$work/$out.err" \
    || { echo "import $*: exit $?"; cat "$work/$out.err"; }
  "$summary" "$work/$out"/*.json
  # A clean import leaves no host error behind.
  grep -c "Global Error" "$work/$out.err" | sed 's/^/global errors: /'
}

# City: 87 ads, of which 10 have no artwork path yet (info box only), 23 name a file
# that is missing (empty frame) and 54 are placed with their artwork; each frame is grouped
# with its info box, the group on the frontmost of their layers.
check "City edition" "name: newspaper.klv - City
pages: 32
folios: A1 A2 A3 A4 A5 A6 A7 A8 A9 A10 A11 A12 B1 B2 B3 B4 B5 B6 B7 B8 C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12
layers: Layer 1, Ads, Editorial, Folios, Info Boxes, Labels
ad frames: 77
ad frames with artwork: 54
ad frames without artwork: 23
info boxes: 87
non-printing info boxes: 54
info boxes with customer and ad number: 87
folio boxes: 32
folio boxes off their folio: 0
groups: 77
groups not of an ad frame and its info box: 0
other items: 0
ad frames on: Info Boxes 77
folio boxes on: Labels 32
info boxes on: Info Boxes 87
double-truck frames: 1 (1512 pt wide)
bleed frames: 2
bleed frames past an inner edge: 0
artwork mismatches: 0
global errors: 0" "$(summary_of_import city --edition City)"

# Suburbs: 24 pages; the ads of the City pages it carries, every fifth of them replaced by
# an ad zoned to the Suburbs, and a double truck of its own.
check "Suburbs edition" "name: newspaper.klv - Suburbs
pages: 24
folios: A1 A2 A3 A4 A5 A6 A7 A8 B1 B2 B3 B4 B5 B6 C1 C2 C3 C4 C5 C6 C7 C8 C9 C10
layers: Layer 1, Ads, Editorial, Folios, Info Boxes, Labels
ad frames: 61
ad frames with artwork: 45
ad frames without artwork: 16
info boxes: 68
non-printing info boxes: 45
info boxes with customer and ad number: 68
folio boxes: 24
folio boxes off their folio: 0
groups: 61
groups not of an ad frame and its info box: 0
other items: 0
ad frames on: Info Boxes 61
folio boxes on: Labels 24
info boxes on: Info Boxes 68
double-truck frames: 1 (1512 pt wide)
bleed frames: 1
bleed frames past an inner edge: 0
artwork mismatches: 0
global errors: 0" "$(summary_of_import suburbs --edition Suburbs)"

# A page range by folio: the sports section with its centre spread.
check "City B1 to B8" "name: newspaper.klv - City
pages: 8
folios: B1 B2 B3 B4 B5 B6 B7 B8
layers: Layer 1, Ads, Editorial, Folios, Info Boxes, Labels
ad frames: 16
ad frames with artwork: 12
ad frames without artwork: 4
info boxes: 18
non-printing info boxes: 12
info boxes with customer and ad number: 18
folio boxes: 8
folio boxes off their folio: 0
groups: 16
groups not of an ad frame and its info box: 0
other items: 0
ad frames on: Info Boxes 16
folio boxes on: Labels 8
info boxes on: Info Boxes 18
double-truck frames: 1 (1512 pt wide)
bleed frames: 0
bleed frames past an inner edge: 0
artwork mismatches: 0
global errors: 0" "$(summary_of_import sports --edition City --first B1 --last B8)"

check "proofs: one per spread of the City edition" 17 "$(ls "$work/city"/*-spread-*.svg | wc -l | tr -d ' ')"
check "the generated workspace is left as it was" "$before" "$(cksum <"$workspace")"

run show "$samples/newspaper-target.json" --out "$work/target" 2>/dev/null
check "the target document opens" "3 proofs" "$(ls "$work/target"/*.svg 2>/dev/null | wc -l | tr -d ' ') proofs"

# Artwork folders the layout file cannot name are refused, not written as paths that miss;
# the artwork of a folder it can name is found there.
# Each line: folder|exit status, whether the layout was written, and the placed artwork.
while IFS='|' read -r folder expected; do
  rm -f "$work/layout.klv"
  "$make_newspaper" "$work/$folder" "$work/layout.klv" 2>/dev/null
  status=$?
  placed=-
  if [[ -e "$work/layout.klv" ]]; then
    cp -R "$samples/artwork" "$work/$folder"
    run import --no-dialog --set Newspaper --edition City --out "$work/folder-import" "$work/layout.klv" 2>/dev/null
    placed=$("$summary" "$work/folder-import"/*.json | sed -n 's/^ad frames with artwork: //p')
    rm -rf "$work/folder-import" "$work/$folder"
  fi
  written=$([[ -e "$work/layout.klv" ]] && echo written || echo none)
  check "artwork folder '$folder'" "$expected" "$status $written $placed"
done <<CASES
art [1]|1 none -
$(printf '\u65e5\u520a')|1 none -
art%41|0 written 54
100% art|0 written 54
CASES

finish
