#!/usr/bin/env bash
# Commands that share one workspace at once: no change is lost without a word, and commands
# that change nothing leave the file as it is.
#   workspace_concurrency_test.sh PLEXA PLUGINS NEWSPAPER.klv EXPORT.klvx WORKSPACE WORK_DIR
set -u
plexa=$1 plugins=$2 klv=$3 klvx=$4 workspace_in=$5 work=$6
rm -rf "$work" && mkdir -p "$work/shared"
source "$(dirname "$0")/lib.sh"
# The workspace is shared through a link, as a newsroom shares it.
ws=$work/shared/workspace.plxws
cp "$workspace_in" "$ws" && chmod 0640 "$ws"
ln -s shared/workspace.plxws "$work/workspace.plxws"
state() { stat -c '%a %i %s' "$ws"; sha256sum <"$ws"; stat -c '%F -> %N' "$work/workspace.plxws"; }
# make_set NAME: a script that makes one display-ad set of that name.
make_set() {
  printf '[{"method": "make import set", "parameters": {"kind": {"enumeration": "eKLV"}}},
  {"target": [["import set", -1]], "property": "name", "value": "%s"}]\n' "$1" >"$work/make-$1.json"
  echo "$work/make-$1.json"
}
# The names of the workspace's sets, one a line: the script stops at the first set not there.
names() {
  local i script=$work/names.json
  printf '[' >"$script"
  for i in $(seq 1 30); do
    printf '%s{"target": [["import set", %d]], "property": "name"}' "$( ((i == 1)) || echo ,)" "$i" >>"$script"
  done
  printf ']' >>"$script"
  "$plexa" --plugins "$plugins" --workspace "$ws" run "$script" 2>/dev/null | sed 's/^[0-9]*: //'
}

# Commands that change nothing, the dialogs' modify command included: the workspace's bytes,
# mode and link stay as they were, and parallel imports all end with 0.
before=$(state)
for i in 1 2 3 4 5 6 7 8; do
  run import --out "$work/out$i" "$klv" >/dev/null 2>"$work/import$i.err" &
done
rcs=""
for job in $(jobs -p); do wait "$job"; rcs+="$? "; done
check "eight parallel imports through the dialog all end with 0" "0 0 0 0 0 0 0 0 " "$rcs"
check "the imports leave the workspace, its mode and its link as they were" "$before" "$(state)"
printf '[{"dialog": 1596, "press": "OK"}]\n' >"$work/ok.json"
printf '[{"dialog": 5002, "press": "OK"}]\n' >"$work/import-ok.json"
printf '[]\n' >"$work/none.json"
for cmd in "--answers $work/ok.json preferences" "--answers $work/ok.json action 0x15A302" \
  "--answers $work/import-ok.json import $klv" "import --out $work/json $klvx" "run $work/none.json"; do
  # shellcheck disable=SC2086
  run $cmd >/dev/null 2>"$work/nochange.err"
  check "plexa $cmd ends with 0" 0 "$?"
  check "plexa $cmd leaves the workspace as it was" "$before" "$(state)"
done
check "no lock file is left" "workspace.plxws" "$(ls "$work/shared")"

# Eight commands at once, each making a set of its own name: every set is either in the
# workspace (exit 0) or named as not saved by its command (exit 1).
for i in 1 2 3 4 5 6 7 8; do
  run run "$(make_set "Desk $i")" >/dev/null 2>"$work/desk$i.err" &
  pids[i]=$!
done
declare -A rcs
for i in 1 2 3 4 5 6 7 8; do wait "${pids[i]}"; rcs[$i]=$?; done
saved=$(names)
for i in 1 2 3 4 5 6 7 8; do
  rc=${rcs[$i]}
  if ((rc == 0)); then
    contains "Desk $i exits 0 and its set is in the workspace" "\"Desk $i\"" "$saved"
  else
    check "Desk $i exits 0 or 1" 1 "$rc"
    err=$(cat "$work/desk$i.err")
    contains "Desk $i says another command changed the workspace" \
      "was changed by another command meanwhile; this command's changes were not saved" "$err"
    contains "and names its set" "the set \"Desk $i\" made" "$err"
    check "and its set is not in the workspace" "" "$(grep -o "\"Desk $i\"" <<<"$saved")"
  fi
done
contains "the sample's sets stay" '"Newspaper"' "$saved"
check "the workspace keeps its mode and link" "640 symbolic link" \
  "$(stat -c %a "$ws") $(stat -c %F "$work/workspace.plxws")"

# A command that read the workspace before another saved it: deterministic with a dialog that
# waits for its answers at the terminal.
mkfifo "$work/answers"
run --interactive preferences <"$work/answers" >/dev/null 2>"$work/slow.err" &
slow=$!
exec 3>"$work/answers"
for _ in $(seq 1 100); do grep -q 'dialog 1596' "$work/slow.err" && break; sleep 0.1; done
run run "$(make_set Quick)" >/dev/null 2>&1
check "the quick command saves its set" 0 "$?"
# It makes a set and turns on the first set's margin text frames (General panel).
printf 'press 0x15A310\nset 0x15A316 Slow\nok\nselect 0x15A30F 0\npress 0x15A311\nset 0x15A300 1\nset 0x15A31C on\nok\nok\n' >&3
exec 3>&-
wait "$slow"
check "the slow command ends with 1" 1 "$?"
contains "naming the set it did not make" "the set \"Slow\" made" "$(cat "$work/slow.err")"
contains "and the set it did not change" "the set \"Newspaper\" changed" "$(cat "$work/slow.err")"
saved=$(names)
contains "the quick command's set stays" '"Quick"' "$saved"
check "the slow command's set is not there" "" "$(grep -o '"Slow"' <<<"$saved")"

# A command killed while it holds the lock leaves no lock behind: the next one goes on.
mkfifo "$work/hold"
(exec 9>"$ws.lock" && flock -x 9 && read -r <>"$work/hold") &
holder=$!
for _ in $(seq 1 100); do flock -n "$ws.lock" true || break; sleep 0.05; done
run run "$(make_set After)" >/dev/null 2>"$work/after.err" &
after=$!
sleep 0.3
kill -0 "$after" 2>/dev/null
check "a command waits while another holds the lock" 0 "$?"
{ kill -9 "$holder" && wait "$holder"; } 2>/dev/null
wait "$after"
check "and goes on once that command is killed" 0 "$?"
contains "its set is saved" '"After"' "$(names)"

# A command that waits at its save for a lock another command holds can still be interrupted:
# it ends at once with 130 and saves nothing.
before=$(state)
rm -f "$work/waiting.err" "$work/answers" && mkfifo "$work/answers"
"$plexa" --plugins "$plugins" --workspace "$work/workspace.plxws" --interactive preferences <"$work/answers" \
  >/dev/null 2>"$work/waiting.err" &
waiting=$!  # the command itself, not a shell around it, gets the signal
exec 3>"$work/answers"
for _ in $(seq 1 100); do grep -q 'dialog 1596' "$work/waiting.err" && break; sleep 0.1; done
(exec 9>"$ws.lock" && flock -x 9 && read -r <>"$work/hold") &
holder=$!
for _ in $(seq 1 100); do flock -n "$ws.lock" true || break; sleep 0.05; done
printf 'press 0x15A310\nset 0x15A316 Waiting\nok\nok\n' >&3
exec 3>&-
for _ in $(seq 1 100); do grep -q 'closed with OK' "$work/waiting.err" && break; sleep 0.05; done
sleep 0.3
kill -INT "$waiting"
for _ in $(seq 1 40); do kill -0 "$waiting" 2>/dev/null || break; sleep 0.05; done
kill -0 "$waiting" 2>/dev/null
check "a command waiting at its save for the lock ends on SIGINT without waiting" 1 "$?"
{ kill -9 "$holder" && wait "$holder"; } 2>/dev/null
wait "$waiting"
check "with 130" 130 "$?"
check "and saves nothing" "$before" "$(state)"
finish
