#!/usr/bin/env bash
# Builds varobel.exe and starts it under Wine: on your display, as an ordinary window of your
# desktop, when there is one; else on a virtual display of its own, where it saves a screenshot
# of the window. Safe to re-run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Warnings are errors in every build of the project, so that no build differs from CI's.
export VAROBEL_WERROR=ON

scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target varobel varobel_probe
exe=build/windows/src/varobel.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  scripts/play.sh "$exe"
else
  echo "no display: starting the game on a virtual display of its own"
  python3 scripts/show-headless.py --exe "$exe" --probe build/windows/tests/e2e/varobel_probe.exe \
    --prefix build/wine-run --shot build/run/varobel.png
fi
