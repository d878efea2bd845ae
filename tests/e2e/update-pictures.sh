#!/usr/bin/env bash
# Refreshes the README's pictures (docs/window.png, docs/answer.png, docs/window-en.png) from the
# built game: the e2e suite's pictures group, saving into docs/ instead of the build folder.
# Usage: tests/e2e/update-pictures.sh [build-dir]   (after `cmake --build --preset windows`)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" "$root/tests/e2e/e2e.py" pictures \
  --exe "$build/src/varobel.exe" --probe "$build/tests/e2e/varobel_probe.exe" \
  --prefix "$build/e2e-wine" --out "$root/docs" --budget 120
