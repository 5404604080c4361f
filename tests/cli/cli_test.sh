#!/usr/bin/env bash
# The command-line host on real files: plexa PLUGINS_DIR WORK_DIR
set -u
plexa=$1 plugins=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [[ "$2" != "$3" ]]; then
    echo "FAIL: $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}
contains() {  # contains NAME NEEDLE HAYSTACK
  if [[ "$3" != *"$2"* ]]; then
    echo "FAIL: $1: no '$2' in:"; echo "$3"; failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}
run() { "$plexa" --plugins "$plugins" --workspace "$work/workspace.plxws" "$@"; }

printf '\x00\x40rest' >"$work/v64.klv"
printf '\x57\x00rest' >"$work/w87.klv"
printf '\x56\x00rest' >"$work/w86.klv"
printf '\x00\x80rest' >"$work/neg.klv"
printf '\x00\x40rest' >"$work/Upper.KLV"
printf 'plain text' >"$work/notes.txt"

out=$(run plugins)
contains "plugins lists the import plug-in" "Plexa 0x44400" "$out"
contains "plugins lists the provider's implementation" "0x44408" "$out"
contains "plugins lists the provider's boss class" "kKLVImportProviderBoss" "$out"

klv_answer() { run probe "$1" | grep -F "$1: " | grep -F "KLV" | sed 's/.*: //' | head -1; }
check "probe 00 40" 2 "$(klv_answer "$work/v64.klv")"
check "probe 57 00" 2 "$(klv_answer "$work/w87.klv")"
check "probe 56 00" 0 "$(klv_answer "$work/w86.klv")"
check "probe 00 80" 0 "$(klv_answer "$work/neg.klv")"
check "probe upper-case extension" 2 "$(klv_answer "$work/Upper.KLV")"
check "probe txt" 0 "$(klv_answer "$work/notes.txt")"
check "probe prints one line per file and provider" 3 "$(run probe "$work/v64.klv" "$work/w86.klv" "$work/notes.txt" | wc -l | tr -d ' ')"

err=$(run import "$work/notes.txt" 2>&1 >/dev/null); rc=$?
check "import of a file no provider takes exits 1" 1 "$rc"
check "with one line on standard error" 1 "$(printf '%s\n' "$err" | wc -l | tr -d ' ')"
run import "$work/w86.klv" 2>/dev/null; check "import of a refused klv exits 1" 1 "$?"

run --help >/dev/null; check "--help exits 0" 0 "$?"
contains "import --help describes the exit codes" "0 done" "$(run import --help)"
run nonsense >/dev/null 2>&1; check "unknown command exits 64" 64 "$?"

if ((failures)); then echo "$failures failed"; exit 1; fi
echo "all passed"
