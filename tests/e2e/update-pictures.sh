#!/usr/bin/env bash
# Refreshes the README's pictures (docs/window.png, docs/answer.png, docs/window-en.png, and
# docs/window-144dpi.png, the window where Wine's DPI is set to 144) from the built game: the
# e2e suite's pictures and dpi groups, saving into docs/ instead of the build folder.
# Usage: tests/e2e/update-pictures.sh [build-dir]   (after `cmake --build --preset windows`)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for group in pictures:120 dpi:360; do
  "$python" "$root/tests/e2e/e2e.py" "${group%%:*}" \
    --exe "$build/src/varobel.exe" --probe "$build/tests/e2e/varobel_probe.exe" \
    --prefix "$build/e2e-wine" --out "$root/docs" --budget "${group##*:}"
done
