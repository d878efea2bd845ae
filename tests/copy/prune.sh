#!/usr/bin/env bash
# scripts/prune-copies.sh removes from a root the copies whose checkout is gone, and only those:
# not a copy whose checkout is there, not one that another run holds, not the running one's.
# Usage: prune.sh [source-dir]
set -euo pipefail
src=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/varobel-prune.XXXXXX")
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root="$work/debian-trixie"
copy() {  # NAME [CHECKOUT]: a copy with its build, naming CHECKOUT if given, and its lock file
  mkdir -p "$root/src/$1/build"
  [ $# -lt 2 ] || printf '%s\n' "$2" > "$root/src/$1/.varobel-checkout"
  : > "$root.$1.lock"
}

# A real copy names its checkout.
mkdir -p "$work/clone"
git -C "$work/clone" init -q
echo line > "$work/clone/file.txt"
"$src/scripts/copy-checkout.sh" "$work/clone" "$root/src/varobel-clone"
[ "$(cat "$root/src/varobel-clone/.varobel-checkout")" = "$work/clone" ] \
  || fail "the copy does not name its checkout"
: > "$root.varobel-clone.lock"

mkdir -p "$work/live"
copy varobel-live "$work/live"
copy varobel-gone "$work/gone"
copy varobel-busy "$work/gone-too"
copy varobel-unnamed
copy varobel-self
# Another run holds the busy copy's lock: a process of its own, with none of our output
# streams, so that nothing waits for it once it is ended.
(exec 7>>"$root.varobel-busy.lock"; flock 7; exec sleep 60) </dev/null >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do
  flock -n "$root.varobel-busy.lock" true 2>/dev/null || break
  sleep 0.1
done

"$src/scripts/prune-copies.sh" "$root" varobel-self 2>/dev/null
for name in varobel-clone varobel-live varobel-busy varobel-self; do
  [ -d "$root/src/$name" ] || fail "$name was removed"
  [ -e "$root.$name.lock" ] || fail "the lock file of $name was removed"
done
for name in varobel-gone varobel-unnamed; do
  [ ! -e "$root/src/$name" ] || fail "$name, whose checkout is gone, was kept"
  [ ! -e "$root.$name.lock" ] || fail "the lock file of $name was kept"
done

# Once its checkout is gone, the real copy goes too.
rm -rf "$work/clone"
"$src/scripts/prune-copies.sh" "$root" varobel-self 2>/dev/null
[ ! -e "$root/src/varobel-clone" ] || fail "the copy of a removed clone was kept"
echo "ok: only the copies of checkouts that are gone, and not in use, are removed"
