#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/ for SECONDS seconds side by side and prints, per
# target, the inputs run, the inputs a second, the coverage reached and each finding with its
# input file:  scripts/fuzz-run.sh SECONDS [TARGET...]
#
# WORKERS (default: the number of cores) is shared out among the targets, at least one each;
# with fewer workers than targets the targets run in rounds of WORKERS, SECONDS each. A worker
# stopped by a finding starts again for the rest of its time. Corpora grow in
# build-fuzz/fuzz-corpus/TARGET/ (from the seeds of build-fuzz/fuzz-seeds/TARGET/ and the saved
# regression inputs of tests/fuzz/regressions/TARGET/); findings go to
# build-fuzz/fuzz-findings/TARGET/, logs to build-fuzz/fuzz-logs/. A target's own libFuzzer
# flags, one a line, are in tests/fuzz/TARGET.options; its dictionary of its format's tags,
# keys and magic numbers, tests/fuzz/TARGET.dict, is passed with -dict=.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-fuzz}
SECONDS_EACH=${1:?usage: fuzz-run.sh SECONDS [TARGET...]}
shift
WORKERS=${WORKERS:-$(nproc)}
TIMEOUT=${FUZZ_TIMEOUT:-10}

if [ $# -gt 0 ]; then
  TARGETS=("$@")
else
  TARGETS=()
  for f in "$BUILD"/bin/*_fuzz; do [ -x "$f" ] && TARGETS+=("$(basename "$f")"); done
fi
[ ${#TARGETS[@]} -gt 0 ] || { echo "fuzz-run: no fuzz targets in $BUILD/bin (make fuzz)" >&2; exit 1; }

PER=$(( WORKERS / ${#TARGETS[@]} )); [ "$PER" -ge 1 ] || PER=1
ROUND=$(( WORKERS < ${#TARGETS[@]} ? WORKERS : ${#TARGETS[@]} )); [ "$ROUND" -ge 1 ] || ROUND=1
LOGS=$BUILD/fuzz-logs
mkdir -p "$LOGS"
touch "$LOGS/.start"

# One worker: the target again and again until its time is used up; each run's log is kept.
worker() {
  local t=$1 w=$2 end=$(( $(date +%s) + SECONDS_EACH )) run=0
  local corpus=$BUILD/fuzz-corpus/$t findings=$BUILD/fuzz-findings/$t
  local dirs=("$corpus") flags=()
  [ -f "$ROOT/tests/fuzz/$t.options" ] && mapfile -t flags < <(grep -v '^#' "$ROOT/tests/fuzz/$t.options")
  [ -f "$ROOT/tests/fuzz/$t.dict" ] && flags+=("-dict=$ROOT/tests/fuzz/$t.dict")
  [ -d "$BUILD/fuzz-seeds/$t" ] && dirs+=("$BUILD/fuzz-seeds/$t")
  [ -d "$ROOT/tests/fuzz/regressions/$t" ] && dirs+=("$ROOT/tests/fuzz/regressions/$t")
  while :; do
    local left=$(( end - $(date +%s) ))
    [ "$left" -ge 1 ] || break
    run=$((run + 1))
    "$BUILD/bin/$t" -max_total_time="$left" -timeout="$TIMEOUT" -print_final_stats=1 \
      -artifact_prefix="$findings/" "${flags[@]}" "${dirs[@]}" >"$LOGS/$t.$w.$run.log" 2>&1
  done
}

run_round() {
  local pids=() t w
  for t in "$@"; do
    mkdir -p "$BUILD/fuzz-corpus/$t" "$BUILD/fuzz-findings/$t"
    rm -f "$LOGS/$t".*.log
    for ((w = 1; w <= PER; w++)); do worker "$t" "$w" & pids+=($!); done
  done
  wait "${pids[@]}"
}

echo "fuzz-run: ${#TARGETS[@]} targets, $PER worker(s) each, $SECONDS_EACH s" \
     "$( [ "$ROUND" -lt "${#TARGETS[@]}" ] && echo "in rounds of $ROUND targets")"
for ((i = 0; i < ${#TARGETS[@]}; i += ROUND)); do run_round "${TARGETS[@]:i:ROUND}"; done

printf '\n%-18s %8s %12s %10s %10s %10s  %s\n' target workers inputs inputs/s coverage features findings
status=0
for t in "${TARGETS[@]}"; do
  units=0 cov=0 ft=0
  for log in "$LOGS/$t".*.log; do
    [ -f "$log" ] || continue
    u=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    # A run stopped by a finding prints no statistics: its last status line counts.
    [ -n "$u" ] || u=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    units=$((units + ${u:-0}))
    c=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*'); [ "${c:-0}" -gt "$cov" ] && cov=$c
    f=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*'); [ "${f:-0}" -gt "$ft" ] && ft=$f
  done
  found=$(find "$BUILD/fuzz-findings/$t" -type f -newer "$LOGS/.start" 2>/dev/null | wc -l)
  printf '%-18s %8d %12d %10d %10d %10d  %d\n' "$t" "$PER" "$units" $(( units / SECONDS_EACH )) "$cov" "$ft" "$found"
done
for t in "${TARGETS[@]}"; do
  for log in "$LOGS/$t".*.log; do
    [ -f "$log" ] || continue
    if grep -q '^SUMMARY\|==ERROR\|^ERROR: libFuzzer\|runtime error' "$log"; then
      status=1
      echo
      echo "finding in $t ($log):"
      grep -m3 'SUMMARY\|==ERROR\|ERROR: libFuzzer\|runtime error' "$log" | sed 's/^/  /'
      grep -o 'Test unit written to .*' "$log" | sed 's/^Test unit written to /  input: /'
    fi
  done
done
exit $status
