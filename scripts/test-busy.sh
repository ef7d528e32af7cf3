#!/usr/bin/env bash
# Runs the whole test suite (scripts/test.sh: build, then ctest) beside busy
# loops on twice as many threads as the machine has cores, several rounds in a
# row. CI machines do other work while the tests run; a test that needs to be
# scheduled within some milliseconds fails here. Not run by CI.
#
# Usage: scripts/test-busy.sh [--rounds N]   (N rounds, 3 by default)
# Stops at the first failing round and names it; the busy loops end with the
# script whichever way it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: $0 [--rounds N]" >&2; }

rounds=3
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) [ $# -ge 2 ] || { usage; exit 2; }; rounds=$2; shift 2 ;;
    --rounds=*) rounds=${1#--rounds=}; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage; exit 2 ;;
  esac
done
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
  echo "--rounds takes a whole number of at least 1, not '$rounds'" >&2
  exit 2
fi

stop_all() {
  # A second Ctrl-C (or TERM, HUP) while this runs would end the script here,
  # before the busy loops are killed, and they would spin on after it.
  trap '' INT TERM HUP
  # Every process the script started, from the shell's own list: a signal
  # may come right after a start, before its process id was kept anywhere.
  # The suite leads a process group of its own and ends with all it started;
  # a busy loop leads none, nor does the suite in the moment before setsid
  # has made its group: those are ended one by one.
  local pid
  for pid in $(jobs -p); do
    kill -- "-$pid" 2>/dev/null || kill -- "$pid" 2>/dev/null || true
  done
  wait
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

threads=$((2 * $(nproc)))
for _ in $(seq "$threads"); do
  (while :; do :; done) &
done
echo "test-busy: $threads busy loops beside the suite, $rounds round(s)"

for round in $(seq "$rounds"); do
  start=$SECONDS
  # Waited for in the background, so that a signal to this script ends the
  # round at once instead of after the suite.
  setsid bash scripts/test.sh &
  suite=$!
  status=0
  wait "$suite" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "test-busy: round $round of $rounds FAILED after $((SECONDS - start)) s" >&2
    exit 1
  fi
  echo "test-busy: round $round of $rounds passed in $((SECONDS - start)) s"
done
echo "test-busy: all $rounds round(s) passed"
