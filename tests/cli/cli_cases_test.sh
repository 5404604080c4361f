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

# Checksums of every file of the work folder but the output folder, with each file's mode and
# where each link points.
sums() {
  (cd "$work" && find . -path ./out -prune -o -type f -print0 | sort -z | xargs -0 sha256sum &&
    find . -path ./out -prune -o \( -type f -o -type l \) -printf '%p %m %y %l\n' | sort)
}

# Checksums of every file of the output folder.
outsums() { (cd "$out" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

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
  if ((rc != 0 && rc != 3)); then check "$name: no output" "" "$(ls -A "$out" 2>/dev/null)"; fi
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

# An empty path (an unset variable in a script) is refused, never taken for a default.
case_ "an empty --out" 64 "plexa: import: --out takes a path, not an empty value" \
  "${std[@]}" import --no-dialog --first A1 --last A2 --out "" "$klv"
case_ "an empty --workspace" 64 "plexa: --workspace takes a FILE, not an empty value" \
  --plugins "$plugins" --workspace "" plugins
case_ "an empty --into" 64 "plexa: import: --into takes a path, not an empty value" \
  "${std[@]}" import --no-dialog --into "" --out "$out" "$klv"
case_ "an empty show --out" 64 "plexa: show: --out takes a path, not an empty value" \
  "${std[@]}" show "$work/target.json" --out ""
case_ "a workspace that does not exist" 0 "--workspace $work/new.plxws does not exist: a new workspace is started" \
  --plugins "$plugins" --workspace "$work/new.plxws" plugins
ln -s missing/workspace.plxws "$work/dangling.plxws"
case_ "a link to a workspace that does not exist" 0 \
  "--workspace $work/dangling.plxws does not exist (it is a link to a file that does not exist): a new workspace is started" \
  --plugins "$plugins" --workspace "$work/dangling.plxws" plugins

# Global options.
case_ "a global option without its value" 64 "--workspace takes a value (FILE)" --plugins "$plugins" --workspace
case_ "an unknown global option" 64 "unknown global option '--bogus'" --bogus plugins
case_ "a plug-in folder that does not exist" 64 "no such folder" --plugins "$work/none" plugins
case_ "a plug-in folder without plug-ins" 64 "holds no plug-in" --plugins "$work/folder" plugins
case_ "the version" 0 "plexa " --version
case_ "a bad locale" 64 "--locale takes a 16-bit hexadecimal word" --locale 12345 plugins

# A command's own usage starts with what was wrong, and points to --help in one line rather
# than printing the whole help.
text=$("$plexa" "${std[@]}" import --bogus "$klv" 2>&1); rc=$?
check "a usage error is the reason and a pointer to --help" "64
plexa: import: unknown option '--bogus'
(plexa import --help lists its options)" "$rc
$text"
case_ "no command" 64 "plexa: no command given" "${std[@]}"
case_ "an unknown command" 64 "(plexa --help lists the commands)" "${std[@]}" bogus
case_ "a global option after the command" 64 \
  "plexa: import: --workspace is a global option: global options go before the command (plexa --workspace FILE import ...)" \
  --plugins "$plugins" import --workspace "$work/workspace.plxws" --no-dialog "$klv"
case_ "import without a file" 64 "plexa: import: no file named" "${std[@]}" import --no-dialog
case_ "import of two files" 64 "plexa: import: takes one file" "${std[@]}" import "$klv" "$klv"
case_ "probe without a file" 64 "plexa: probe: no file named" "${std[@]}" probe
# Every command refuses what it does not take, rather than dropping it without a word.
case_ "plugins with an argument" 64 "plexa: plugins: takes no arguments" "${std[@]}" plugins extra
case_ "an unknown option of probe" 64 "plexa: probe: unknown option '--bogus'" "${std[@]}" probe --bogus "$klv"
case_ "an unknown option of run" 64 "plexa: run: unknown option '--bogus'" "${std[@]}" run --bogus
case_ "an unknown option of show" 64 "plexa: show: unknown option '--bogus'" \
  "${std[@]}" show "$work/target.json" --bogus --out "$out"
case_ "show without --out" 64 "plexa: show: --out DIR is missing" "${std[@]}" show "$work/target.json"
case_ "run without a script" 64 "plexa: run: no script named" "${std[@]}" run
case_ "an action ID that is not hexadecimal" 64 "the action ID is not a hexadecimal number" "${std[@]}" action 0xZZ
printf '{"drives": {"Z": {"type": "tape"}}}' >"$work/network.json"
case_ "bad network settings" 64 "--network-settings $work/network.json: \"drives\": drive Z has an unknown type" \
  --network-settings "$work/network.json" plugins
case_ "missing network settings" 64 "--network-settings $work/none.json: cannot read $work/none.json (No such file or directory)" \
  --network-settings "$work/none.json" plugins
case_ "a missing answers file" 64 "--answers: $work/none.json: cannot be opened (No such file or directory)" \
  --answers "$work/none.json" plugins

# Options of the scripted import.
case_ "--set without --no-dialog" 64 "--set is read only by an import without its dialog: add --no-dialog" \
  "${std[@]}" import --set Newspaper "$klv"
case_ "--first and --last without --no-dialog" 64 "--first, --last are read only" \
  "${std[@]}" import --first A1 --last A4 "$klv"
case_ "an unknown set" 1 '--set: the workspace has no display-ad set "Nope" (set names are compared without regard to case); its display-ad sets are "Newspaper"; nothing was imported' \
  "${std[@]}" import --no-dialog --set Nope --out "$out" "$klv"
case_ "a classified set for a display-ad layout" 1 '--set: the workspace has no display-ad set "classifieds"' \
  "${std[@]}" import --no-dialog --set classifieds --out "$out" "$klv"
# Set names compare without regard to case as the import compares them, accented capitals too.
cp "$work/workspace.plxws" "$work/accented.plxws"
printf '[{"target": [["import set", 1]], "property": "name", "value": "Région"}]' >"$work/accented.json"
"$plexa" --plugins "$plugins" --workspace "$work/accented.plxws" run "$work/accented.json" >/dev/null 2>&1
case_ "a set named in other capitals" 0 "summary of the import" \
  --plugins "$plugins" --workspace "$work/accented.plxws" import --no-dialog --set "RÉGION" --first A1 --last A2 --out "$out" "$klv"
case_ "an unknown edition ends with warnings" 3 'no edition "Rural" (edition names are compared without regard to case); its editions are "City", "Suburbs". The first, "City", is imported' \
  "${std[@]}" import --no-dialog --edition Rural --first A1 --last A2 --out "$out" "$klv"
mkdir -p "$work/core-only"  # the import plug-in without the user-interface plug-in
ln -sf "$plugins/Plexa.so" "$plugins/Plexa.resources.json" "$work/core-only/"
case_ "an unknown edition ends with warnings without the user-interface plug-in" 3 'no edition "Rural"' \
  --plugins "$work/core-only" --workspace "$work/workspace.plxws" \
  import --no-dialog --edition Rural --first A1 --last A2 --out "$out" "$klv"
case_ "--match-pages on a scripted import is not used" 3 "not used: --match-pages (a scripted import never overlays" \
  "${std[@]}" import --no-dialog --first A1 --last A2 --match-pages --out "$out" "$klv"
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

# Reasons in words.
cp "$klv" "$work/layout-named.klvx"
printf '{"document": {"issue": {"pages": []}}}' >"$work/no-pages.klvx"
case_ "a layout file that does not exist" 1 "plexa: $work/none.klv: cannot be opened (No such file or directory)" \
  "${std[@]}" import --no-dialog "$work/none.klv"
case_ "probe of a file that does not exist" 1 "plexa: $work/none.klv: cannot be opened (No such file or directory)" \
  "${std[@]}" probe "$work/none.klv"
case_ "a script that does not exist" 1 "plexa: $work/none.json: cannot be opened (No such file or directory)" \
  "${std[@]}" run "$work/none.json"
case_ "a folder as script" 1 "plexa: $work/folder: cannot be opened (it is a folder)" "${std[@]}" run "$work/folder"
case_ "a display-ad layout named as a JSON export" 1 "the import failed: the file is not a JSON export: it does not begin with" \
  "${std[@]}" import --out "$out" "$work/layout-named.klvx"
case_ "an export without pages" 1 "the import failed: the export has no pages" \
  "${std[@]}" import --out "$out" "$work/no-pages.klvx"
case_ "a dialog import without the user-interface plug-in" 1 \
  "the import failed: the user-interface plug-in (PlexaUI) is not loaded, so the import dialog cannot be shown; --no-dialog imports without it" \
  --plugins "$work/core-only" --workspace "$work/workspace.plxws" import --out "$out" "$klv"

# Answers files.
suburbs=$(answers suburbs '[{"dialog": 5002, "set": {"0x15A30A": "suburbs", "0x15A30C": "NEWSPAPER"}}]')
case_ "a drop-down answer names an edition and a set ignoring case" 0 "wrote $out/newspaper.klv - Suburbs.json (the document)" \
  "${std[@]}" --answers "$suburbs" import --out "$out" "$klv"
lower_folio=$(answers lower-folio '[{"dialog": 5002, "set": {"0x15A368": "on", "0x15A369": "a1"}}]')
case_ "a folio answer compares exactly" 1 "the import failed: The page range names a page that the edition does not have." \
  "${std[@]}" --answers "$lower_folio" import --out "$out" "$klv"
unknown_kind=$(answers unknown-kind '[{"button": 1}]')
case_ "an answer of no kind names every kind" 64 'answer 1: expected "dialog", "alert", "question" or "chooser"' \
  "${std[@]}" --answers "$unknown_kind" plugins
# At the terminal, the end of input cancels the dialog that is open: nothing of it applies.
rm -rf "$out"
before=$(sums)
text=$("$plexa" "${std[@]}" --interactive import --out "$out" "$klv" 2>&1 </dev/null); rc=$?
check "the end of input cancels the import dialog" "1 " "$rc $(ls -A "$out" 2>/dev/null)"
contains "and says so" 'the import failed: the dialog 5002 "Import Display-Ad Layout" was cancelled (the input ended)' "$text"
check "nothing outside the output folder changed" "$before" "$(sums)"
text=$(printf 'double-click 0x15A30F/0\nset 0x15A316 Renamed\n' |
  "$plexa" "${std[@]}" --interactive preferences 2>&1); rc=$?
check "a half-made edit at the end of input is cancelled, dialog by dialog" "0
plexa: dialog 4180: cancelled (the input ended)
plexa: dialog 1596: cancelled (the input ended)" "$rc
$(grep -o 'plexa: dialog [0-9]*: cancelled.*' <<<"$text")"
check "and the workspace keeps its set's name" "$before" "$(sums)"
case_ "answers apply in the order written" 64 "the widget 0x15A369 is disabled" \
  "${std[@]}" --answers "$written_order" import --out "$out" "$klv"
case_ "an answer for a widget the dialog lacks" 64 "the dialog has no widget 0x15A999" \
  "${std[@]}" --answers "$no_widget" import --out "$out" "$klv"
case_ "a cancelled dialog" 1 'the import failed: the dialog 5002 "Import Display-Ad Layout" was cancelled' \
  "${std[@]}" --answers "$cancel" import --out "$out" "$klv"
overlay=$(answers overlay '[{"dialog": 6509, "press": "0x15A3BA"},
  {"dialog": 5002, "set": {"0x15A368": "on", "0x15A369": "A1", "0x15A3BB": "A6"}}]')
cp "$samples/newspaper-target.json" "$work/newspaper-target.json"
case_ "an overlay that grows its target" 0 "pages: 0 made, 0 inserted, 4 overlaid, 2 added after the target's last page by the overlay" \
  "${std[@]}" --answers "$overlay" import --front "$work/newspaper-target.json" --out "$out" "$klv"
case_ "a declined question" 2 "the import was declined: the question \"The pages of the layout are not the size" \
  "${std[@]}" --answers "$decline" import --front "$work/target.json" --out "$out" "$klv"

# Outputs: a folder that cannot take the document is refused before the import.
printf 'x' >"$work/a-file"
case_ "--out names a file" 64 "plexa: --out $work/a-file is not a folder; nothing was imported" \
  "${std[@]}" import --no-dialog --out "$work/a-file" "$klv"
case_ "--out inside a file" 64 "plexa: --out $work/a-file/out: $work/a-file is not a folder; nothing was imported" \
  "${std[@]}" import --no-dialog --out "$work/a-file/out" "$klv"
case_ "--out is the --into document" 64 "plexa: --out $work/target.json is not a folder; nothing was imported" \
  "${std[@]}" import --no-dialog --into "$work/target.json" --out "$work/target.json" "$klv"
if ((EUID != 0)); then  # the super-user writes into any folder
  mkdir -p "$work/read-only" && chmod 555 "$work/read-only"
  case_ "a folder that cannot be written" 1 "plexa: --out $work/read-only cannot be written (Permission denied)" \
    "${std[@]}" import --no-dialog --out "$work/read-only" "$klv"
fi
case_ "show into a file" 64 "plexa: --out $work/a-file is not a folder; nothing was drawn" \
  "${std[@]}" show "$work/target.json" --out "$work/a-file"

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

# A write that fails (here: a file-size limit, as a full disk) leaves the folder as it was and
# says why; no partial or temporary file stays.
rm -rf "$out" && mkdir -p "$out"
"$plexa" "${std[@]}" import --no-dialog --first A1 --last A4 --out "$out" "$klv" 2>/dev/null
before=$(outsums)
text=$(trap '' XFSZ; ulimit -f 8; "$plexa" "${std[@]}" import --no-dialog --first A1 --last A6 --overwrite --out "$out" "$klv" 2>&1); rc=$?
check "a write that fails exits 1" 1 "$rc"
contains "and says why" "$out/newspaper.klv - City.json: cannot be written (File too large); nothing was saved" "$text"
check "and leaves the folder as it was" "$before" "$(outsums)"
check "with no temporary file" "" "$(ls -A "$out" | grep -v -e '-spread-' -e '\.json$')"

# Interrupted (here while a dialog waits for its answer), the command ends as tools do and
# leaves nothing behind.
for sig in INT TERM; do
  rm -rf "$out" "$work/fifo" && mkfifo "$work/fifo"
  "$plexa" "${std[@]}" --interactive import --out "$out" "$klv" <"$work/fifo" >/dev/null 2>"$work/sig.err" &
  pid=$!
  exec 7>"$work/fifo"  # standard input stays open: the dialog waits
  for _ in $(seq 100); do grep -q "5002" "$work/sig.err" 2>/dev/null && break; sleep 0.05; done
  kill -s "$sig" "$pid"; wait "$pid"; rc=$?
  exec 7>&-
  check "SIG$sig ends the command with 128 + the signal" "$([[ $sig == INT ]] && echo 130 || echo 143)" "$rc"
  contains "SIG$sig is said" "plexa: interrupted (SIG$sig)" "$(cat "$work/sig.err")"
  check "SIG$sig leaves no output folder" "" "$(ls -A "$out" 2>/dev/null)"
done

# Interrupted while it writes (whenever the signal comes: the test cannot choose the moment),
# the command leaves no temporary file, and the folder holds the whole document or none of it.
rm -rf "$out" && mkdir -p "$out"
for attempt in 1 2 3; do
  "$plexa" "${std[@]}" import --no-dialog --overwrite --out "$out" "$klv" >/dev/null 2>"$work/sig.err" &
  pid=$!
  for _ in $(seq 5000); do [[ -n $(ls -A "$out" | grep plexa-saving) ]] && break; done
  kill -s INT "$pid" 2>/dev/null; wait "$pid"; rc=$?
  check "interrupted while writing ($attempt): 130, or 0 when it ended first" 1 "$( ((rc == 130 || rc == 0)) && echo 1)"
  check "interrupted while writing ($attempt): no temporary file" "" "$(ls -A "$out" | grep -e saving)"
  check "interrupted while writing ($attempt): the whole document or none" 1 \
    "$(n=$(ls "$out" | wc -l); ((n == 0 || n == 18)) && echo 1)"
done

# The missing-artwork list is never lost: the --log-dir folder is made, each import's lines
# begin with a line naming the time and the layout file, and a log that cannot be written
# gets the list on standard error.
rm -rf "$work/logs"
text=$("$plexa" "${std[@]}" --log-dir "$work/logs/new" import --no-dialog --first A1 --last A4 "$klv" 2>&1)
"$plexa" "${std[@]}" --log-dir "$work/logs/new" import --no-dialog --first A1 --last A2 "$klv" 2>/dev/null
log=$(cat "$work/logs/new/QXLogs" 2>/dev/null)
contains "the --log-dir folder is made and the summary points to it" \
  "(their names and paths are in the import log, $work/logs/new/QXLogs)" "$text"
check "each import's lines begin with the time and the layout file" \
  "2 2" "$(grep -c -E "^--- [0-9-]{10} [0-9:]{8} UTC: plexa import $klv\$" <<<"$log") $(grep -c -- '^---' <<<"$log")"
check "the first line of the log names the import" "--- " "$(head -c 4 <<<"$log")"
contains "the missing artwork follows it" "Missing artwork: " "$(sed -n 2p <<<"$log")"
mkdir -p "$work/logs/blocked/QXLogs"  # a folder where the log file would be
text=$("$plexa" "${std[@]}" --log-dir "$work/logs/blocked" import --no-dialog --first A1 --last A4 "$klv" 2>&1); rc=$?
contains "a log that cannot be written is said" \
  "the import log $work/logs/blocked/QXLogs cannot be written (Is a directory); missing artwork is listed on standard error" "$text"
contains "and the missing artwork is on standard error" "(the import log cannot be written; their names and paths:)
    " "$text"
check "as many lines as ads with missing artwork" \
  "$(grep -o '[0-9]* with missing artwork' <<<"$text" | cut -d' ' -f1)" "$(grep -c -E '^    [^ (].*: .*/' <<<"$text")"

# A script's set name that matches no set: the import plug-in takes the current display-ad set.
printf '[{"property": "show import dialog", "value": false}, {"property": "import preference set", "value": "Nope"},
  {"property": "import first page", "value": "A1"}, {"property": "import last page", "value": "A2"},
  {"method": "open", "parameters": {"file": "%s"}}, {"target": [["document", -1]], "property": "name"}]' "$klv" \
  >"$work/unknown-set.json"
case_ "a script's unknown set" 0 '6: "newspaper.klv - City"' "${std[@]}" run "$work/unknown-set.json"

# Without the user-interface plug-in the refusal's alert is dropped; the reason is printed all the same.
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
before=$(outsums)
text=$("$plexa" "${std[@]}" import --no-dialog --first A1 --last A4 --out "$out" "$klv" 2>&1); rc=$?
check "a second import into the folder without --overwrite exits 64" 64 "$rc"
contains "and names the document that is there" \
  "--out: $out/newspaper.klv - City.json exists; nothing was imported (add --overwrite" "$text"
check "refused when the import names its document, before any ad is placed" 0 \
  "$(grep -c "summary of the import" <<<"$text")"
check "and leaves the folder as it was" "$before" "$(outsums)"
"$plexa" "${std[@]}" import --no-dialog --first A1 --last A4 --overwrite --out "$out" "$klv" 2>"$work/stale.err"
check "only this document's proofs remain" "newspaper.klv - City-spread-07.svg
newspaper.klv - City-spread-1.svg
newspaper.klv - City-spread-2.svg
newspaper.klv - City-spread-3.svg
newspaper.klv - City.json
notes.svg" "$(ls "$out")"
contains "the removal is said in one line" \
  "removed 4 older proofs (the document has 3 spreads), $out/newspaper.klv - City-spread-4.svg ... $out/newspaper.klv - City-spread-7.svg" \
  "$(cat "$work/stale.err")"
contains "and so are the proofs written" \
  "wrote 3 proofs, $out/newspaper.klv - City-spread-1.svg ... $out/newspaper.klv - City-spread-3.svg" "$(cat "$work/stale.err")"
check "one line for the proofs, one for the document" 2 "$(grep -c '^plexa: wrote' "$work/stale.err")"
# The first and last are by spread number.
"$plexa" "${std[@]}" import --no-dialog --overwrite --out "$out" "$klv" 2>/dev/null
text=$("$plexa" "${std[@]}" import --no-dialog --first A1 --last A4 --overwrite --out "$out" "$klv" 2>&1)
contains "the removal names the first and the last by number" \
  "removed 14 older proofs (the document has 3 spreads), $out/newspaper.klv - City-spread-4.svg ... $out/newspaper.klv - City-spread-17.svg" \
  "$text"
rm -rf "$out"
text=$("$plexa" "${std[@]}" import --no-dialog --first A1 --last A4 --verbose --out "$out" "$klv" 2>&1)
check "--verbose: a line for each proof" 3 "$(grep -c "^plexa: wrote $out/newspaper.klv - City-spread-" <<<"$text")"

finish
