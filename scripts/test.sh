#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests under the sanitizers; the Windows
# build's tests under Wine (unit, Win32, end-to-end, playing on a display) and its
# reproducible-build check; the bounded fuzz run. Installs what is missing first; safe to re-run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

export VAROBEL_WERROR=ON
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

# Runs ctest, keeping its output, and adds its count of tests to the total.
total=0
counted_ctest() {
  local log
  log=$(mktemp)
  ctest "$@" | tee "$log"
  total=$((total + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
  rm -f "$log"
}

step "dependencies"
scripts/install-deps.sh

step "native build and unit tests (ASan, UBSan)"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
counted_ctest --preset native -j "$jobs"

step "Windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

step "Windows tests under Wine"
trap 'scripts/wine-session.sh stop' EXIT
eval "$(scripts/wine-session.sh start)"
counted_ctest --preset windows
scripts/wine-session.sh stop
trap - EXIT

step "fuzzing (bounded)"
bash fuzz/run.sh 60 build/fuzz

echo
echo "all tests passed (and the fuzz run found nothing)"
echo "tests: $total passed, 0 failed"
