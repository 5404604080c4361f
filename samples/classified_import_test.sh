#!/usr/bin/env bash
# The sample classified issue imported as `make run` does it, checked item by item:
#   classified_import_test.sh PLEXA PLUGINS SUMMARY CLASSIFIEDS.nrc WORKSPACE WORK_DIR
set -u
plexa=$1 plugins=$2 summary=$3 nrc=$4 workspace=$5 work=$6
rm -rf "$work" && mkdir -p "$work/tmp"
source "$(dirname "$0")/../tests/cli/lib.sh"
before=$(cksum <"$workspace")
cp "$workspace" "$work/workspace.plxws"
# The import's temporary text files go into a folder of the test's own.
export TMPDIR="$work/tmp"

err=$(run import --no-dialog --set Classifieds --out "$work/out" "$nrc" 2>&1 >/dev/null); rc=$?
check "the import exits 0" 0 "$rc"
check "it reports no host error" 0 "$(grep -c "Global Error" <<<"$err")"
check "one proof per spread" 3 "$(ls "$work/out"/classifieds.nrc-spread-*.svg | wc -l | tr -d ' ')"
check "no temporary text file is left behind" "" "$(ls -A "$work/tmp")"
check "the generated workspace never changes" "$before" "$(cksum <"$workspace")"

# Section heads and liners in text frames with their styles (slices of the shared text file
# and text of their own), display ads with their artwork or empty, fillers, the split liner
# threaded from D2 to D3, rules of several strokes and weights, and D4 as one composite that
# shows its display ads: only the items it lacks are placed over it.
check "the document, item by item" "$(cat <<'LIST'
name: classifieds.nrc
pages: 4
folios: D1 D2 D3 D4
layers: Layer 1, Ads, Editorial, Info Boxes, Labels
D1 Ads text "Situations Vacant": SITUATIONS VACANT [Section Head]
D1 Ads text "Maths tutor": MATHS TUTOR|Patient help for GCSE and A level. Evenings and weekends. Call 555 0142. [Liner Head, Liner]
D1 Ads text "Nanny wanted": NANNY WANTED|Two children, school runs, own car essential. Ref. required. Box 2231. [Liner Head, Liner]
D1 Ads text "Chef de partie": CHEF DE PARTIE|Busy harbour restaurant seeks experienced chef. Split shifts, good pay. Apply in person. [Liner Head, Liner]
D1 Ads text "Bar staff": BAR STAFF|Friday and Saturday nights. The Anchor, Quay Street. [Liner Head, Liner]
D1 Ads frame "Valley Florist": valley-florist.png
D1 Ads frame "Harbor Savings Bank": empty
D1 Ads rule 0x5A29 0.50 pt vertical
D1 Ads rule 0xB007 2.00 pt horizontal
D2 Ads text "For Sale": FOR SALE [Section Head]
D2 Ads text "Racing bike": RACING BIKE|Carbon frame, 56 cm, 22 gears, ridden twice. 650 or near offer. [Liner Head, Liner]
D2 Ads text "Sofa": THREE-SEAT SOFA|Green velvet, as new. Buyer collects. [Liner Head, Liner]
D2 Ads text "Estate clearance": ESTATE CLEARANCE|Whole house: oak dining table and eight chairs, two wardrobes, a piano, garden tools, books by the crate, china, linen and a 1968 motor scooter in working order. Viewing Saturday from 9. [Liner Head, Liner]
D2 Ads frame "Lindqvist Motors": lindqvist-motors.pdf
D2 Ads frame "Advertise here": empty
D2 Ads rule 0x5A29 0.50 pt vertical
D2 Ads rule 0x5A2A 2.00 pt horizontal
D2 Ads rule 0xB008 4.00 pt horizontal
D3 Ads text "Notices": NOTICES [Section Head]
D3 Ads text "Estate clearance (cont.)": continues "Estate clearance"
D3 Ads text "Lost cat": LOST|Grey tabby, answers to Moss. Reward. [Liner Head, Liner]
D3 Ads frame "Job fair": empty
D3 Ads frame "Riverbend Dental": riverbend-dental.png
D3 Ads frame "Subscribe": empty
D3 Ads rule 0x5A29 0.50 pt vertical
D3 Ads rule 0x5A39 2.00 pt horizontal
D4 Layer 1 composite westbrook-mall.pdf
D4 Ads text "Found keys": FOUND|Keys on a red fob, Mill Lane. [Liner Head, Liner]
D4 Ads frame "Late notice": empty
info boxes: 21
info boxes with a customer: 6
folio boxes: 4
LIST
)" "$("$summary" "$work/out/classifieds.nrc.json")"
grep -q 'data-stroke-type="Thin - Thin"' "$work/out/classifieds.nrc-spread-1.svg"
check "the proofs draw the double rule as two lines" 0 "$?"
finish
