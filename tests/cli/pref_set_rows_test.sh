#!/usr/bin/env bash
# What the preference-set panels show is what is stored and what the import does, through
# plexa preferences, plexa run and plexa import:
#   plexa PLUGINS_DIR NEWSPAPER.klv WORK_DIR
set -u
plexa=$1 plugins=$2 newspaper=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"

ws=$work/workspace.plxws
# The tab dialog of the first set as the terminal shows it, at panel $1 (2 Import, 3 Item).
shown() {
  printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": [%s]}}, {"press": "0x15A311"}], "press": "Cancel"}]\n' \
    "${2:-0}" >"$work/show.json"
  printf 'set 15A300 %s\ncancel\n' "$1" | run --answers "$work/show.json" --interactive preferences 2>&1
}
# The scale of the first placed riverbend-dental.png of a saved document: "SX SY".
scale() {
  grep -m1 -A14 'riverbend-dental.png"' "$1" |
    awk '/"transform"/ { getline a; getline b; getline c; getline d; gsub(/[ ,]/, "", a); gsub(/[ ,]/, "", d); print a, d; exit }'
}
# The newspaper imported with the set Fitted; the scale of its first riverbend-dental artwork.
imported_scale() {
  rm -rf "$work/out"
  run import --no-dialog --set Fitted --out "$work/out" "$newspaper" >/dev/null 2>&1
  scale "$work/out/newspaper.klv - City.json"
}
# Edits the first set's Item panel: fitting row $1, display row $2.
item_rows() {
  printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": [0]}}, {"press": "0x15A311"}], "press": "OK"},
    {"dialog": 4180, "actions": [{"set": {"0x15A300": 3}}, {"set": {"0x15A324": "%s", "0x15A323": "%s"}}], "press": "OK"}]\n' \
    "$1" "$2" >"$work/item.json"
  run --answers "$work/item.json" preferences >/dev/null 2>&1
}
read_back() {
  printf '[{"target": [["import set", 1]], "property": "image fitting"},
    {"target": [["import set", 1]], "property": "image display"}]\n' >"$work/read.json"
  run run "$work/read.json" 2>/dev/null | tr '\n' ' '
}

# A new display-ad set, named Fitted. Its rows are chosen by what they say.
printf '[{"dialog": 1596, "actions": [{"press": "0x15A310"}], "press": "OK"},
  {"dialog": 4180, "set": {"0x15A316": "Fitted"}, "press": "OK"}]\n' >"$work/new.json"
run --answers "$work/new.json" preferences >/dev/null 2>&1
check "a display-ad set is made" 0 "$?"
out=$(shown 3)
contains "the fitting rows say what each stored kind does" \
  '0x15A324 dropdown [0:Fit content proportionally] 1:Fill frame proportionally 2:Fit content proportionally 3:Fit frame to content 4:Fit content to frame' "$out"
contains "the display rows follow the host's levels" \
  '0x15A323 dropdown 0:High resolution 1:Typical 2:Fast [3:As the host sets it]' "$out"

# The artwork is 172 x 144 points in a frame of 720 x 144: filling scales it by 720/172, fitting
# proportionally by 1, fitting to the frame by 720/172 across and 1 down.
item_rows "Fill frame proportionally" "Fast"
check "Fill frame proportionally and Fast store eFlP and Fast" \
  '1: {"enumeration":"eFlP"} 2: {"enumeration":"Fast"} ' "$(read_back)"
contains "the Item panel shows them" '0x15A324 dropdown 0:Fit content proportionally [1:Fill frame proportionally]' "$(shown 3)"
check "the import fills the frame" "4.186046511627907 4.186046511627907" "$(imported_scale)"
item_rows "Fit content proportionally" "High resolution"
check "Fit content proportionally and High resolution store none and PHir" \
  '1: {"enumeration":"none"} 2: {"enumeration":"PHir"} ' "$(read_back)"
check "the import fits the content proportionally" "1.0 1.0" "$(imported_scale)"
item_rows "Fit content to frame" "Typical"
check "Fit content to frame stores eFtC" '1: {"enumeration":"eFtC"} 2: {"enumeration":"Ptyp"} ' "$(read_back)"
check "the import fits the content to the frame" "4.186046511627907 1.0" "$(imported_scale)"
printf '[{"target": [["import set", 1]], "property": "image fitting", "value": {"enumeration": "eFtI"}}]\n' >"$work/fit.json"
run run "$work/fit.json" >/dev/null 2>&1
contains "a scripted eFtI shows as Fit frame to content" '[3:Fit frame to content]' "$(shown 3)"

# Workspace texts are a 4-byte length and UTF-16 code units, most significant byte first.
# count TEXT: how often the workspace holds that text.
count() {
  perl -0777 -ne 'BEGIN { $t = shift; $n = pack("N", length $t) . join("", map { "\0$_" } split //, $t) }
    my $c = () = /\Q$n\E/g; print $c' "$1" "$ws"
}
# swap OLD NEW: the last such text of the workspace (that of the last set holding it).
swap() {
  perl -0777 -pi -e 'BEGIN { ($o, $n) = map { pack("N", length $_) . join("", map { "\0$_" } split //, $_) } shift, shift }
    s/(.*)\Q$o\E/$1$n/s' "$1" "$2" "$ws"
}

# A classified set whose text filter is a name the list lacks (a workspace written elsewhere:
# its "None" made "Gone" in the file) shows that name as its own row, selected; OK keeps it.
printf '[{"dialog": 1596, "actions": [{"press": "0x15A346"}], "press": "OK"},
  {"dialog": 4180, "set": {"0x15A316": "Fittex"}, "press": "OK"}]\n' >"$work/classified.json"
run --answers "$work/classified.json" preferences >/dev/null 2>&1
check "the filters of both sets are stored" 2 "$(count None)"
swap None Gone
contains "the stored filter shows as its own row, selected" \
  '0x15A363 dropdown 0:None 1:Tagged Text 2:Tagwell Text [3:Gone (not available here)]' "$(shown 2 1)"
printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": [1]}}, {"press": "0x15A311"}], "press": "OK"},
  {"dialog": 4180, "press": "OK"}]\n' >"$work/keep.json"
run --answers "$work/keep.json" preferences >/dev/null 2>&1
check "OK keeps the stored name" 1 "$(count Gone)"
printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": [1]}}, {"press": "0x15A311"}], "press": "OK"},
  {"dialog": 4180, "actions": [{"set": {"0x15A300": 2}}, {"set": {"0x15A363": "Tagged Text"}}], "press": "OK"}]\n' >"$work/other.json"
run --answers "$work/other.json" preferences >/dev/null 2>&1
check "another row chosen replaces it" "0 1" "$(count Gone) $(count 'Tagged Text')"
contains "and shows as the list's own row" '0x15A363 dropdown 0:None [1:Tagged Text] 2:Tagwell Text' "$(shown 2 1)"

# Two sets of one name (the second's name made the first's in the file): either is edited and
# saved under its name, by the panel and by a script; a changed name stays unique.
swap Fittex Fitted
check "two sets named Fitted" 2 "$(count Fitted)"
printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": [1]}}, {"press": "0x15A311"}], "press": "OK"},
  {"dialog": 4180, "actions": [{"set": {"0x15A300": 1}}, {"set": {"0x15A31C": "on"}}], "press": "OK"}]\n' >"$work/same.json"
err=$(run --answers "$work/same.json" preferences 2>&1 >/dev/null)
check "the panel saves the second set under its name" "" "$(grep -o '\[error\].*' <<<"$err")"
printf '[{"target": [["import set", 2]], "property": "name", "value": "Fitted"},
  {"target": [["import set", 2]], "property": "margin text frames"},
  {"target": [["import set", 1]], "property": "margin text frames"}]\n' >"$work/same-script.json"
out=$(run run "$work/same-script.json" 2>/dev/null); rc=$?
check "a script keeps its own name; the first set is left alone" '0 1: ok 2: true 3: false' \
  "$rc $(tr '\n' ' ' <<<"$out" | sed 's/ $//')"
printf '[{"target": [["import set", 2]], "property": "name", "value": "%s"}]\n' "$(printf 'n%.0s' {1..32})" >"$work/long.json"
run run "$work/long.json" >/dev/null 2>&1
check "a script's name of 32 characters is refused" "1 2" "$? $(count Fitted)"
printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": [1]}}, {"press": "0x15A311"}], "press": "OK"},
  {"dialog": 4180, "set": {"0x15A316": "Renamed"}, "press": "OK"}]\n' >"$work/rename.json"
run --answers "$work/rename.json" preferences >/dev/null 2>&1
check "a changed name is taken when free" "1 1" "$(count Fitted) $(count Renamed)"

finish
