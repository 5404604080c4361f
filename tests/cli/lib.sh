# Shared by the command-line tests; sourced after setting plexa, plugins and work.
failures=0 passes=0
check() {  # check NAME EXPECTED ACTUAL
  if [[ "$2" != "$3" ]]; then
    echo "FAIL: $1"; diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/  /'
    failures=$((failures + 1))
  else
    echo "ok: $1"; passes=$((passes + 1))
  fi
}
contains() {  # contains NAME NEEDLE HAYSTACK
  if [[ "$3" != *"$2"* ]]; then
    echo "FAIL: $1: no '$2' in:"; echo "$3" | sed 's/^/  /'; failures=$((failures + 1))
  else
    echo "ok: $1"; passes=$((passes + 1))
  fi
}
# The command-line host with the test's plug-ins and workspace.
run() { "$plexa" --plugins "$plugins" --workspace "$work/workspace.plxws" "$@"; }
# The last line of a test: the counts, and exit 1 when anything failed.
finish() {
  echo "$passes passed, $failures failed"
  ((failures == 0)) || exit 1
}
