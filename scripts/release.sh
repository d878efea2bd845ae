#!/usr/bin/env bash
# Builds varobel.exe as CI does and writes the download for Windows players:
# build/release/varobel-VERSION-windows-x86_64.zip (varobel.exe and 说明.txt) and its .sha256.
# Made twice from the same sources, the archive has the same bytes. Safe to re-run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Warnings are errors in every build of the project, so that no build differs from CI's.
export VAROBEL_WERROR=ON

scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target varobel

version=$(sed -n 's/^project(varobel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }
python3 scripts/make-release-archive.py --exe build/windows/src/varobel.exe --text res/说明.txt \
  --out build/release --name "varobel-$version-windows-x86_64"
