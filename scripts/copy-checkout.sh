#!/usr/bin/env bash
# Copies a checkout's files as git has them (tracked and new, not ignored) into a folder, in
# place of what that folder held; its build folder is kept for the next build. A file keeps the
# time of its last copy only where its content is the same; any other file is dated now, so that
# the build never takes an object built from other content for up to date, whatever the times
# of the checkout's files. The copy names its checkout in .varobel-checkout.
# Usage: copy-checkout.sh CHECKOUT INTO
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 CHECKOUT INTO" >&2; exit 2; }
repo=$1
into=$2
mkdir -p "$into"
# Beside the copy, so that the last step is a rename on one file system.
stage=$(mktemp -d "$(dirname "$into")/.copy.XXXXXX")
trap 'rm -rf "$stage"' EXIT
(cd "$repo" && git ls-files -co --exclude-standard -z | tar -c --null -T - -f -) \
  | tar -x -C "$stage" -f -
(cd "$stage" && find . -type f -print0) | while IFS= read -r -d '' file; do
  if cmp -s "$stage/$file" "$into/$file"; then
    touch -r "$into/$file" "$stage/$file"
  else
    touch "$stage/$file"
  fi
done
# Which checkout this is a copy of, so that a copy whose checkout is gone can be removed.
(cd "$repo" && pwd) > "$stage/.varobel-checkout"
[ -d "$into/build" ] && mv "$into/build" "$stage/build"
rm -rf "$into"
mv "$stage" "$into"
trap - EXIT
