#!/usr/bin/env bash
# scripts/copy-checkout.sh gives the build the tree it is given: two checkouts copied in turn
# into one folder, each built there by file times (ninja), and the second one's file older than
# the first one's build of it and with other content. The build must be the second tree's.
# Usage: check.sh [source-dir]
set -euo pipefail
src=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/varobel-copy.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A checkout with one source file and a build that copies it, by its time, into build/.
checkout() {  # FOLDER CONTENT
  mkdir -p "$1"
  git -C "$1" init -q
  printf '%s\n' "$2" > "$1/source.txt"
  printf '%s\n' 'build/' > "$1/.gitignore"
  printf 'rule copy\n  command = cp $in $out\nbuild built.txt: copy ../source.txt\n' \
    > "$1/build.ninja.in"
}
build() {  # COPY: what the build of the copy holds
  mkdir -p "$1/build"
  cp "$1/build.ninja.in" "$1/build/build.ninja"
  ninja -C "$1/build" >/dev/null || fail "the build in $1 failed"
  cat "$1/build/built.txt"
}

copy="$work/root/src/varobel-copy"
checkout "$work/branch" "the branch's line"
checkout "$work/main" "main's line"
# main's file was last changed well before the branch was built.
touch -d '2001-01-01 00:00:00' "$work/main/source.txt"

"$src/scripts/copy-checkout.sh" "$work/branch" "$copy"
[ "$(build "$copy")" = "the branch's line" ] || fail "the first tree was not built"

"$src/scripts/copy-checkout.sh" "$work/main" "$copy"
got=$(build "$copy")
[ "$got" = "main's line" ] || fail "the second tree's build holds \"$got\", not \"main's line\""

# A file whose content is the same keeps its copy's time: nothing is built again for it.
before=$(stat -c %Y.%N "$copy/build/built.txt")
"$src/scripts/copy-checkout.sh" "$work/main" "$copy"
ninja -C "$copy/build" -n | grep -q 'no work to do' \
  || fail "an unchanged tree copied again is built again"
[ "$(stat -c %Y.%N "$copy/build/built.txt")" = "$before" ] || fail "the build output changed"

# Only the checkout's files, less what git ignores, and nothing left behind of the last copy.
[ ! -e "$copy/stray" ] || fail "a file of the last copy was kept"
touch "$copy/stray"
mkdir -p "$work/main/build" && echo ignored > "$work/main/build/ignored.txt"
"$src/scripts/copy-checkout.sh" "$work/main" "$copy"
[ ! -e "$copy/stray" ] || fail "a file of the last copy was kept"
[ ! -e "$copy/build/ignored.txt" ] || fail "an ignored file of the checkout was copied"
[ -e "$copy/build/built.txt" ] || fail "the copy's build folder was not kept"
[ -z "$(find "$work/root/src" -maxdepth 1 -name '.copy.*')" ] || fail "a stage was left behind"
echo "ok: each tree copied in turn is built from its own content"
