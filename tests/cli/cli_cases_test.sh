#!/usr/bin/env bash
# What a person meets at the command line: one table of cases, each with the command, its
# exit code, the gist of its message, and that no file outside the output folder changed.
#   cli_cases_test.sh PLEXA PLUGINS NEWSPAPER.klv WORKSPACE SAMPLES_DIR WORK_DIR
set -u
plexa=$1 plugins=$2 klv_in=$3 workspace_in=$4 samples=$5 work=$6
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"
# The default per-user workspace lies inside the work folder, so that a change shows.
export XDG_CONFIG_HOME="$work/config"

cp "$workspace_in" "$work/workspace.plxws"
cp "$klv_in" "$work/newspaper.klv"
cp "$samples/target-document.json" "$work/target.json"
klv=$work/newspaper.klv
out=$work/out
mkdir -p "$work/folder" "$work/same" "$work/config/plexa"
: >"$work/empty.plxws"
head -c 40 "$work/workspace.plxws" >"$work/damaged.plxws"  # begins as a workspace, cut short
cp "$work/target.json" "$work/same/Target Document.json"
printf '{"format": "plexa' >"$work/cut.json"
printf 'klvx' >"$work/layout.klvx"
head -c 100 "$work/newspaper.klv" >"$work/cut-header.klv"    # cut inside the file's header
head -c 3000 "$work/newspaper.klv" >"$work/cut-editions.klv"  # cut inside the edition list
std=(--plugins "$plugins" --workspace "$work/workspace.plxws")

answers() { printf '%s\n' "$2" >"$work/$1.json"; echo "$work/$1.json"; }
reversed=$(answers reversed '[{"dialog": 5002, "set": {"0x15A368": "on", "0x15A369": "A5", "0x15A3BB": "A2"}}]')
written_order=$(answers written-order '[{"dialog": 5002, "set": {"0x15A369": "A2", "0x15A368": "on"}}]')
no_widget=$(answers no-widget '[{"dialog": 5002, "set": {"0x15A999": "on"}}]')
cancel=$(answers cancel '[{"dialog": 5002, "press": "Cancel"}]')
decline=$(answers decline '[{"dialog": 6509, "press": "0x15A3B9"},
  {"question": "The pages of the layout are not the size of the document'"'"'s pages. Insert them anyway?", "button": 1}]')

# Checksums of every file of the work folder but the output folder.
sums() { (cd "$work" && find . -path ./out -prune -o -type f -print0 | sort -z | xargs -0 sha256sum); }

# case_ NAME EXIT GIST ARGS...: runs plexa ARGS with an empty output folder.
case_() {
  local name=$1 want=$2 gist=$3
  shift 3
  rm -rf "$out"
  local before rc text
  before=$(sums)
  text=$("$plexa" "$@" 2>&1); rc=$?
  check "$name: exit code" "$want" "$rc"
  contains "$name: message" "$gist" "$text"
  check "$name: no file outside the output folder changed" "$before" "$(sums)"
  if ((rc != 0)); then check "$name: no output" "" "$(ls -A "$out" 2>/dev/null)"; fi
}

# The workspace: never touched when refused, a named one that cannot be read fails.
case_ "a folder as workspace" 64 "--workspace $work/folder is a folder, not a workspace file" \
  --plugins "$plugins" --workspace "$work/folder" plugins
case_ "an empty file as workspace" 64 "is an empty file, not a workspace file" \
  --plugins "$plugins" --workspace "$work/empty.plxws" plugins
case_ "a saved document as workspace" 64 "target.json is not a workspace file" \
  --plugins "$plugins" --workspace "$work/target.json" import --no-dialog "$klv"
case_ "a damaged named workspace" 1 "damaged.plxws cannot be read" \
  --plugins "$plugins" --workspace "$work/damaged.plxws" import --no-dialog --out "$out" "$klv"
cp "$work/damaged.plxws" "$work/config/plexa/workspace.plxws"
case_ "a damaged default workspace starts anew" 0 "a new workspace is used" --plugins "$plugins" plugins
rm "$work/config/plexa/workspace.plxws"

# Global options.
case_ "a global option without its value" 64 "--workspace takes a value (FILE)" --plugins "$plugins" --workspace
case_ "an unknown global option" 64 "unknown global option '--bogus'" --bogus plugins
case_ "a plug-in folder that does not exist" 64 "no such folder" --plugins "$work/none" plugins
case_ "a plug-in folder without plug-ins" 64 "holds no plug-in" --plugins "$work/folder" plugins
case_ "the version" 0 "plexa " --version
case_ "a bad locale" 64 "--locale takes a 16-bit hexadecimal word" --locale 12345 plugins

# A command's own usage starts with what was wrong.
case_ "import without a file" 64 "plexa: import: no file named" "${std[@]}" import --no-dialog
case_ "import of two files" 64 "plexa: import: takes one file" "${std[@]}" import "$klv" "$klv"
case_ "probe without a file" 64 "plexa: probe: no file named" "${std[@]}" probe
case_ "show without --out" 64 "plexa: show: --out DIR is missing" "${std[@]}" show "$work/target.json"
case_ "run without a script" 64 "plexa: run: no script named" "${std[@]}" run
case_ "an action ID that is not hexadecimal" 64 "the action ID is not a hexadecimal number" "${std[@]}" action 0xZZ
printf '{"drives": {"Z": {"type": "tape"}}}' >"$work/network.json"
case_ "bad network settings" 64 "--network-settings $work/network.json: \"drives\": drive Z has an unknown type" \
  --network-settings "$work/network.json" plugins
case_ "missing network settings" 64 "--network-settings $work/none.json: cannot read" --network-settings "$work/none.json" plugins

# Options of the scripted import.
case_ "--set without --no-dialog" 64 "--set is read only by an import without its dialog: add --no-dialog" \
  "${std[@]}" import --set Newspaper "$klv"
case_ "--first and --last without --no-dialog" 64 "--first, --last are read only" \
  "${std[@]}" import --first A1 --last A4 "$klv"
case_ "an unknown edition" 0 'no edition "Rural" (edition names are compared without regard to case); its editions are "City", "Suburbs". The first, "City", is imported' \
  "${std[@]}" import --no-dialog --edition Rural --first A1 --last A2 --out "$out" "$klv"
case_ "a folio the edition lacks" 1 'has no page "Z9"; it has pages from "A1" to "C12"' \
  "${std[@]}" import --no-dialog --first Z9 --out "$out" "$klv"
case_ "folios compare with case" 1 'has no page "a1"; it has pages from "A1" to "C12" (page names are compared exactly, case included)' \
  "${std[@]}" import --no-dialog --edition city --first a1 --out "$out" "$klv"
case_ "a scripted range backwards" 1 "the import failed: The page range \"A5\" to \"A2\" is refused: its first page comes after its last" \
  "${std[@]}" import --no-dialog --first A5 --last A2 --out "$out" "$klv"
case_ "a dialog range backwards" 1 "the import failed: The first page of the range comes after its last page." \
  "${std[@]}" --answers "$reversed" import --out "$out" "$klv"
case_ "a layout cut in its header" 1 "the import failed: the layout file's header could not be read" \
  "${std[@]}" import --no-dialog --out "$out" "$work/cut-header.klv"
case_ "a layout cut in its edition list" 1 "the import failed: the layout file's list of editions could not be read" \
  "${std[@]}" import --no-dialog --out "$out" "$work/cut-editions.klv"
case_ "options of a file whose import reads none" 1 "not used for a .klvx file: --no-dialog, --set (the import of a JSON export always shows its dialog" \
  "${std[@]}" import --no-dialog --set Newspaper "$work/layout.klvx"

# Answers files.
case_ "answers apply in the order written" 64 "the widget 0x15A369 is disabled" \
  "${std[@]}" --answers "$written_order" import --out "$out" "$klv"
case_ "an answer for a widget the dialog lacks" 64 "the dialog has no widget 0x15A999" \
  "${std[@]}" --answers "$no_widget" import --out "$out" "$klv"
case_ "a cancelled dialog" 1 'the import failed: the dialog 5002 "Import Display-Ad Layout" was cancelled' \
  "${std[@]}" --answers "$cancel" import --out "$out" "$klv"
case_ "a declined question" 2 "the import was declined: the question \"The pages of the layout are not the size" \
  "${std[@]}" --answers "$decline" import --front "$work/target.json" --out "$out" "$klv"

# Outputs.
case_ "an output over the --into document" 1 "would overwrite $work/same/Target Document.json, which this command opened (--into)" \
  "${std[@]}" import --no-dialog --into "$work/same/Target Document.json" --out "$work/same" "$klv"
case_ "an import without --out" 0 'imported into the document "newspaper.klv - City"; nothing was saved (add --out DIR' \
  "${std[@]}" import --no-dialog --first A1 --last A2 "$klv"
case_ "an import with --out names the document" 0 "wrote $out/newspaper.klv - City.json (the document)" \
  "${std[@]}" import --no-dialog --first A1 --last A2 --out "$out" "$klv"
case_ "show of a layout file" 1 "plexa: $klv is a layout file, not a saved document: use plexa import" \
  "${std[@]}" show "$klv" --out "$out"
case_ "show of a cut document" 1 "plexa: $work/cut.json is not a saved document (it is not JSON)" \
  "${std[@]}" show "$work/cut.json" --out "$out"

# A script's set name that matches no set: the import plug-in takes the current display-ad set.
printf '[{"property": "show import dialog", "value": false}, {"property": "import preference set", "value": "Nope"},
  {"property": "import first page", "value": "A1"}, {"property": "import last page", "value": "A2"},
  {"method": "open", "parameters": {"file": "%s"}}, {"target": [["document", -1]], "property": "name"}]' "$klv" \
  >"$work/unknown-set.json"
case_ "a script's unknown set" 0 '6: "newspaper.klv - City"' "${std[@]}" run "$work/unknown-set.json"

# Without the user-interface plug-in the refusal's alert is dropped; the reason is printed all the same.
mkdir -p "$work/core-only"
ln -sf "$plugins/Plexa.so" "$work/core-only/Plexa.so"
ln -sf "$plugins/Plexa.resources.json" "$work/core-only/Plexa.resources.json"
case_ "a refusal without the user-interface plug-in" 1 'the import failed: The edition "City" has no page "Z9"; it has pages from "A1" to "C12"' \
  --plugins "$work/core-only" --workspace "$work/workspace.plxws" import --no-dialog --first Z9 --out "$out" "$klv"

# The reason of a failed import also goes into the import log.
rm -rf "$out"
"$plexa" "${std[@]}" --log-dir "$out" import --no-dialog --first Z9 "$klv" 2>/dev/null
contains "the import log holds the reason" 'the import failed: The edition "City" has no page "Z9"' "$(cat "$out/QXLogs" 2>/dev/null)"
text=$("$plexa" "${std[@]}" show "$klv" --out "$out" 2>&1)
check "show names the file once" 1 "$(grep -o -F "$klv" <<<"$text" | wc -l | tr -d ' ')"

# Proofs of an earlier, longer document of the same name go; other files stay.
rm -rf "$out" && mkdir -p "$out"
"$plexa" "${std[@]}" import --no-dialog --first A1 --last A12 --out "$out" "$klv" 2>/dev/null
touch "$out/notes.svg" "$out/newspaper.klv - City-spread-07.svg"
"$plexa" "${std[@]}" import --no-dialog --first A1 --last A4 --out "$out" "$klv" 2>"$work/stale.err"
check "only this document's proofs remain" "newspaper.klv - City-spread-07.svg
newspaper.klv - City-spread-1.svg
newspaper.klv - City-spread-2.svg
newspaper.klv - City-spread-3.svg
newspaper.klv - City.json
notes.svg" "$(ls "$out")"
contains "the removal is said" "removed $out/newspaper.klv - City-spread-7.svg" "$(cat "$work/stale.err")"

finish
