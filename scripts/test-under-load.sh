#!/usr/bin/env bash
# Runs the end-to-end suite (or another command) while stress-ng keeps half of the machine's
# cores busy, as a player's busy machine would: a wait of the suite that holds only when the
# machine is quiet shows here. stress-ng is stopped when the command ends, also when this
# script is interrupted. The load before and after is printed (uptime), since other work on the
# machine adds to it.
# Usage: test-under-load.sh [-- COMMAND ...]   (default: ctest --preset windows -L e2e)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[ "${1:-}" = -- ] && shift
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(ctest --preset windows -L e2e --output-on-failure)
command -v stress-ng >/dev/null || {
  echo "stress-ng is not installed (scripts/install-deps.sh installs it)" >&2; exit 1
}
workers=$(( $(nproc) / 2 ))
[ "$workers" -ge 1 ] || workers=1

say() { printf '%s\n' "test-under-load: $*" >&2; }
stress= run=
stop() {  # PID: ends that process of ours, if it runs, and waits for it
  [ -n "$1" ] || return 0
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
trap 'stop "$run"; stop "$stress"' EXIT
# The command runs in the background, so that a signal ends the wait for it at once; it is
# handed on to the command.
trap 'exit 130' INT
trap 'exit 143' TERM
stress-ng --cpu "$workers" --quiet &
stress=$!
say "stress-ng on $workers of $(nproc) cores (pid $stress); load before: $(uptime)"
started=$(date +%s)
status=0
"${command[@]}" &
run=$!
wait "$run" || status=$?
run=
say "load after: $(uptime); $(( $(date +%s) - started )) s; exit status $status"
exit "$status"
