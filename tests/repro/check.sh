#!/usr/bin/env bash
# Builds varobel.exe from two copies of the source tree, in folders of different names and
# lengths, and requires the two executables to be byte-identical: no build path or time stamp
# may end up in the program. Usage: check.sh [source-dir]
set -euo pipefail
src=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/varobel-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The files git would commit (tracked or new, less what .gitignore drops), so build output
# never travels along; a tree that is not a git checkout (a copy of one) less its build folder.
copyTree() {
  mkdir -p "$1"
  if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard \
      | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
  else
    tar -C "$src" --exclude=./build -cf - . | tar -xf - -C "$1"
  fi
}

buildExe() {
  (cd "$1" && cmake --preset windows -DVAROBEL_TESTS=OFF >/dev/null \
    && cmake --build --preset windows --target varobel -j2 >/dev/null) \
    || { echo "build failed in $1" >&2; exit 1; }
}

# One snapshot, copied: both builds see the same sources even while the tree is being edited.
trees=("$work/a" "$work/second-copy-of-the-tree")
copyTree "${trees[0]}"
cp -a "${trees[0]}" "${trees[1]}"
for tree in "${trees[@]}"; do buildExe "$tree"; done

first=${trees[0]}/build/windows/src/varobel.exe
second=${trees[1]}/build/windows/src/varobel.exe
if cmp -s "$first" "$second"; then
  echo "varobel.exe is byte-identical from two folders" \
    "($(stat -c %s "$first") bytes, sha256 $(sha256sum "$first" | cut -c1-16))"
  exit 0
fi
echo "varobel.exe differs between the two builds:" >&2
cmp -l "$first" "$second" | head -20 >&2 || true
for exe in "$first" "$second"; do x86_64-w64-mingw32-objdump -h "$exe" | sed -n '6,$p' >&2; done
exit 1
