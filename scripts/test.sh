#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests under the sanitizers; the Windows
# build's tests under Wine (unit, Win32, end-to-end) and its reproducible-build check; the
# bounded fuzz run. Installs what is missing first; safe to re-run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

export VAROBEL_WERROR=ON
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

step "dependencies"
scripts/install-deps.sh

step "native build and unit tests (ASan, UBSan)"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

step "Windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

step "Windows tests under Wine"
trap 'scripts/wine-session.sh stop' EXIT
eval "$(scripts/wine-session.sh start)"
ctest --preset windows
scripts/wine-session.sh stop
trap - EXIT

step "fuzzing (bounded)"
bash fuzz/run.sh 60 build/fuzz

echo
echo "all tests passed"
