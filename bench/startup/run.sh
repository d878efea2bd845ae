#!/usr/bin/env bash
# Start-up time, answer time, peak memory and size of varobel.exe against a minimal window program,
# measured side by side under one Wine session (a display, prefix and wineserver of its own).
# Usage: bench/startup/run.sh [runs]   (after `cmake --build --preset windows`)
# The paths can be overridden: VAROBEL_EXE, VAROBEL_BASELINE, VAROBEL_PROBE, VAROBEL_BENCH_PREFIX.
# VAROBEL_BEFORE names another build of varobel.exe (say, from before a change) to measure in the
# same turns and report beside it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VAROBEL_BUILD:-$root/build/windows}
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" "$root/bench/startup/startup.py" \
  --exe "${VAROBEL_EXE:-$build/src/varobel.exe}" \
  --baseline "${VAROBEL_BASELINE:-$build/bench/startup/varobel_baseline.exe}" \
  --probe "${VAROBEL_PROBE:-$build/tests/e2e/varobel_probe.exe}" \
  --prefix "${VAROBEL_BENCH_PREFIX:-$build/bench-wine}" \
  --runs "${1:-15}" \
  ${VAROBEL_BEFORE:+--before "$VAROBEL_BEFORE"}
