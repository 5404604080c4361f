#!/usr/bin/env bash
# The user-interface plug-in in the command-line host: plexa PLUGINS_DIR WORK_DIR SAMPLES_DIR
set -u
plexa=$1 plugins=$2 work=$3 samples=$4
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"

# Each plug-in exports only GetPlugIn and needs neither the other plug-in nor anything of it.
for p in Plexa PlexaUI; do
  check "$p exports only GetPlugIn" "GetPlugIn" \
    "$(nm -D --defined-only "$plugins/$p.so" | awk '{print $3}' | tr '\n' ' ' | sed 's/ $//')"
  needed=$(readelf -d "$plugins/$p.so" | grep NEEDED)
  check "$p does not need a plug-in" "" "$(grep -E 'Plexa(UI)?\.so' <<<"$needed")"
done

contains "plugins lists the user-interface plug-in" "PlexaUI 0x15A300" "$(run plugins)"
contains "with the bridge's implementation" "0x4443E" "$(run plugins)"

target=$samples/target-document.json
klv=$samples/display-ads.klv

# An answers file answers the mode question of an import into the front document: insert
# pages. The import dialog is accepted as it opens and the layout's pages join the target's.
printf '[{"dialog": 6509, "press": "0x15A3B9"}]\n' >"$work/insert.json"
err=$(run --answers "$work/insert.json" import --front "$target" --out "$work/inserted" "$klv" 2>&1); rc=$?
contains "the answers file chose to insert pages" \
  'dialog 6509: pressed 0x15A3B9 "Insert Pages" (answers file)' "$err"
contains "the import dialog was accepted" 'dialog 5002: pressed 0x602 "OK" (default)' "$err"
check "the import into the front document exits 0" 0 "$rc"
check "the target's three pages and the four inserted ones" 7 \
  "$(cat "$work/inserted"/*.svg | grep -o '<g class="page" data-index' | wc -l | tr -d ' ')"

# Without answers the mode question gets its default: a new document.
err=$(run import --front "$target" "$klv" 2>&1)
contains "the default answer is reported" 'dialog 6509: pressed 0x15A3B8 "New Document" (default)' "$err"

# An answer nothing asked for is reported; a malformed file is refused before anything runs.
printf '[{"dialog": 6509, "press": "0x15A3B9"}, {"alert": "never shown", "button": 1}]\n' >"$work/extra.json"
err=$(run --answers "$work/extra.json" import --front "$target" "$klv" 2>&1); rc=$?
contains "the insert answer is used" 'pressed 0x15A3B9 "Insert Pages" (answers file)' "$err"
contains "the unused answer is named" \
  "--answers $work/extra.json: 1 answer of the answers file was not used: answer 2 (alert \"never shown\")" "$err"
check "an unused answer ends the import with 3" 3 "$rc"
err=$(run --answers "$work/extra.json" plugins 2>&1 >/dev/null); rc=$?
check "and every other command too" "3 answer 1 (dialog 6509), answer 2 (alert \"never shown\")" \
  "$rc $(grep -o 'answer 1 (.*' <<<"$err")"
printf '[{"dialog": "six"}]' >"$work/bad.json"
err=$(run --answers "$work/bad.json" plugins 2>&1); rc=$?
check "a malformed answers file exits 64" 64 "$rc"
contains "naming the answer" "answer 1: dialog" "$err"
err=$(run --answers "$work/none.json" plugins 2>&1); rc=$?
check "a missing answers file exits 64" 64 "$rc"

# A person answers on standard input: the dialog is shown as text first.
err=$(printf 'press 15A3BA\n' | run --interactive import --front "$target" "$klv" 2>&1)
contains "the dialog is shown with its buttons" '0x15A3BA button "Overlay Pages"' "$err"
contains "and its question" "0x15A3B7 text" "$err"

# The preference sets in the Preferences dialog. Without answers it is shown and cancelled:
# the workspace stays byte for byte as it was.
ws=$work/prefs.plxws
prefs() { "$plexa" --plugins "$plugins" --workspace "$ws" "$@"; }
printf '[{"dialog": 1596, "actions": [{"press": "0x15A310"}], "press": "OK"},
  {"dialog": 4180, "set": {"0x15A316": "City Pages"}, "press": "OK"}]\n' >"$work/new-set.json"
prefs --answers "$work/new-set.json" preferences >/dev/null 2>"$work/new-set.err"
check "a new set is made and confirmed" 0 "$?"
contains "the Preferences dialog was confirmed" "closed with OK" "$(cat "$work/new-set.err")"
cp "$ws" "$work/prefs-before"
out=$(prefs preferences 2>"$work/cancel.err")
contains "unanswered, the panel's list is shown" 'row 0 0x15A314 "City Pages" 0x15A348 "KLV"' "$out"
contains "and the dialog is closed with Cancel" "closed with Cancel" "$(cat "$work/cancel.err")"
check "a cancelled Preferences dialog leaves the workspace as it was" "" "$(cmp "$ws" "$work/prefs-before")"
# A later run edits the set by a double click (a field off in its tree), makes a classified
# set, duplicates the first set, deletes two of the three rows and keeps one at the question.
printf '[{"dialog": 1596, "actions": [{"double-click": "0x15A30F/0"}, {"press": "0x15A346"},
    {"set": {"0x15A30F": 0}}, {"press": "0x15A312"}, {"set": {"0x15A30F": [1, 2]}}, {"press": "0x15A313"}],
  "press": "OK"},
  {"dialog": 4180, "set": {"0x15A316": "City", "0x15A340/0/0x15A341": "off"}},
  {"dialog": 4180, "set": {"0x15A316": "Small Ads"}},
  {"question": "Delete the preference set \\"Small Ads\\"?", "button": 1},
  {"question": "Delete the preference set \\"City copy\\"?", "button": 2}]\n' >"$work/edit.json"
prefs --answers "$work/edit.json" preferences >/dev/null 2>"$work/edit.err"
check "the edits are answered" 0 "$?"
out=$(prefs preferences 2>/dev/null)
contains "the edited set" 'row 0 0x15A314 "City" 0x15A348 "KLV"' "$out"
contains "the duplicate stays" 'row 1 0x15A314 "City copy" 0x15A348 "KLV"' "$out"
check "the classified set was deleted" "" "$(grep -o 'Small Ads' <<<"$out")"

# A panel's option edited in the tab dialog reaches the workspace; a script reads it back.
printf '[{"dialog": 1596, "actions": [{"set": {"0x15A30F": [0]}}, {"press": "0x15A311"}], "press": "OK"},
  {"dialog": 4180, "actions": [{"set": {"0x15A300": 1}}, {"set": {"0x15A31C": "on"}}], "press": "OK"}]\n' >"$work/panel.json"
prefs --answers "$work/panel.json" preferences >/dev/null 2>"$work/panel.err"
printf '[{"target": [["import set", 1]], "property": "margin text frames"}]\n' >"$work/read-panel.json"
check "the General panel's option is stored" '1: true' "$(prefs run "$work/read-panel.json" 2>/dev/null)"

# The menu actions: the about box and the Preferences dialog at the preference-set panel.
contains "plugins lists the about action" '0x15A300 "About Plexa..."' "$(run plugins)"
printf '[{"dialog": 7000, "actions": [{"click": "0x15A3D4"}, {"click": "0x15A3D1"}]}]\n' >"$work/about.json"
err=$(run --answers "$work/about.json" action 0x15A300 2>&1); rc=$?
check "the about action exits 0" 0 "$rc"
contains "the author line hands over the address, never launched" \
  "host: web address to open: https://www.example.com/plexa/ (not launched)" "$err"
err=$(printf 'close\n' | run --interactive action 0x15A300 2>&1)
contains "the terminal shows the drawn version line" '0x15A3D1 drawn "Version 21.1" (Verdana 10' "$err"
out=$(run action 0x15A300 2>"$work/about-default.err"); rc=$?
check "unanswered, the about box is shown with its drawn lines, then closed" "0 dialog 7000 \"About Plexa\"
  0x15A3D6 text \"Plexa: page layouts into publication pages\"
  0x15A3D1 drawn \"Version 21.1\" (Verdana 10, colour 1/1/1, at 35,15)
  0x15A3D4 drawn \"Software by Halvex\" (Verdana 10, colour 1/1/1, at 20,15)
plexa: dialog 7000: closed (default; it has no button)" "$rc $out
$(grep -v "a new workspace is started" "$work/about-default.err")"
err=$(printf '\n' | run --interactive action 0x15A300 2>&1); rc=$?
check "at the terminal an empty line closes the about box" "0 " "$rc $(grep -o 'not possible.*' <<<"$err")"
printf '[{"dialog": 7000, "actions": [{"click": "0x15A3D4"}]}]\n' >"$work/about-open.json"
contains "an answer that leaves the about box open closes it" \
  "dialog 7000: closed (answers file; it has no button)" "$(run --answers "$work/about-open.json" action 0x15A300 2>&1)"
err=$(run action 0x15A302 2>&1); rc=$?
check "the preferences action exits 0" 0 "$rc"
contains "it opens the Preferences dialog" "dialog 1596" "$err"
contains "unanswered, it is cancelled as plexa preferences does" \
  "dialog 1596: closed with Cancel (neither --answers nor --interactive); nothing was changed" "$err"

finish
