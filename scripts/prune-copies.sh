#!/usr/bin/env bash
# Removes the copies in another Debian's root (scripts/test-other-debian.sh) whose checkout is
# gone: each copy holds its build, up to a few GB, and fresh clones come and go. A copy says
# which checkout it is of (scripts/copy-checkout.sh); one that does not predates that record
# and goes too. A copy in use, whose lock another run holds, is left alone.
# Usage: prune-copies.sh ROOT KEEP   (KEEP: the name of the running checkout's own copy)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ROOT KEEP" >&2; exit 2; }
root=$1
keep=$2
for dir in "$root"/src/varobel-*/; do
  [ -d "$dir" ] || continue
  name=$(basename "$dir")
  [ "$name" = "$keep" ] && continue
  checkout=$(cat "$dir/.varobel-checkout" 2>/dev/null || true)
  [ -n "$checkout" ] && [ -d "$checkout" ] && continue
  lock="$root.$name.lock"
  # Its lock file goes with it: only a run of its own checkout, which is gone, would open it.
  (
    flock -n 7 || exit 0
    rm -rf "$dir"
    rm -f "$lock"
    echo "test-other-debian: removed the copy of a checkout that is gone (${checkout:-unknown})" >&2
  ) 7>>"$lock"
done
