#!/usr/bin/env bash
# Interactive imports of the sample newspaper through the import dialog, answered by default,
# from an answers file and at the terminal:
#   import_dialog_test.sh PLEXA PLUGINS SUMMARY NEWSPAPER.klv WORKSPACE WORK_DIR
set -u
plexa=$1 plugins=$2 summary=$3 klv=$4 workspace=$5 work=$6
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/lib.sh"
# The sample workspace is copied: choosing a set in the dialog saves the workspace.
cp "$workspace" "$work/workspace.plxws"
# The first three lines of the imported document's summary: name, pages, folios.
pages_of() { "$summary" "$work/$1"/*.json | head -3; }

# Nobody answers: the dialog is accepted as it opens, with the first edition's every page.
run import --out "$work/default" "$klv" 2>"$work/default.err"
check "an import answered by default exits 0" 0 "$?"
contains "the dialog was answered by its default button" 'dialog 5002: pressed 0x602 "OK" (default)' \
  "$(cat "$work/default.err")"
check "every page of the first edition" "name: newspaper.klv - City
pages: 32
folios: A1 A2 A3 A4 A5 A6 A7 A8 A9 A10 A11 A12 B1 B2 B3 B4 B5 B6 B7 B8 C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12" \
  "$(pages_of default)"

# An answers file picks the edition and a range of its folios.
cat >"$work/answers.json" <<'EOF'
[ { "dialog": 5002, "set": { "0x15A30A": "Suburbs", "0x15A368": "on", "0x15A369": "B1", "0x15A3BB": "B6" },
    "press": "OK" } ]
EOF
run --answers "$work/answers.json" import --out "$work/answers" "$klv" 2>"$work/answers.err"
check "an import answered from a file exits 0" 0 "$?"
check "the chosen edition and range" "name: newspaper.klv - Suburbs
pages: 6
folios: B1 B2 B3 B4 B5 B6" "$(pages_of answers)"

# A range the edition does not have: the dialog refuses it and stays open, then is closed.
cat >"$work/bad-range.json" <<'EOF'
[ { "dialog": 5002, "set": { "0x15A368": "on", "0x15A369": "Z1", "0x15A3BB": "Z2" }, "press": "OK" } ]
EOF
run --answers "$work/bad-range.json" import --out "$work/bad-range" "$klv" 2>"$work/bad-range.err"
check "a refused range ends the import with 1" 1 "$?"
contains "with the range alert" "[error] The page range names a page that the edition does not have." \
  "$(cat "$work/bad-range.err")"
check "and no document" "" "$(ls "$work/bad-range" 2>/dev/null)"

# At the terminal: the person sees the dialog and answers it line by line.
# (the dialogs are shown on standard error)
printf 'set 0x15A30A Suburbs\nset 0x15A368 on\nset 0x15A369 B2\nset 0x15A3BB B4\nok\n' |
  run --interactive import --out "$work/terminal" "$klv" 2>"$work/terminal.err" >/dev/null
check "an import answered at the terminal exits 0" 0 "$?"
out=$(cat "$work/terminal.err")
contains "the dialog is shown" 'dialog 5002 "Import Display-Ad Layout"' "$out"
contains "with the editions" "0x15A30A dropdown [0:City] 1:Suburbs" "$out"
contains "and the folios following the chosen edition" '0x15A3BB field "C10" (disabled)' "$out"
check "the range typed at the terminal" "name: newspaper.klv - Suburbs
pages: 3
folios: B2 B3 B4" "$(pages_of terminal)"

finish
