#!/usr/bin/env bash
# Runs the whole suite (scripts/test.sh) on another Debian release, in a root of that release
# made from Debian's packages: the project's files are copied in, and the suite installs there
# what it needs, as on a fresh machine of that release.
# Usage: test-other-debian.sh [RELEASE] [-- COMMAND ...]
#   RELEASE: trixie or bookworm; the one this machine does not run, unless given.
#   COMMAND: what to run in the project's copy there instead of the suite, say one group:
#     -- bash -c 'eval "$(scripts/wine-session.sh start)"; ctest --preset windows -R e2e_dpi'
# The root is made once and kept outside the repository, under $VAROBEL_ROOTS
# (/var/cache/varobel by default); it is made anew when the list of packages that the suite
# installs changes, or when a making of it was cut short. Each checkout has a copy of its own
# there, with its own build folder, so two checkouts can run at once. Safe to re-run; needs root.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

this_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
release=$([ "$this_release" = trixie ] && echo bookworm || echo trixie)
if [ $# -gt 0 ] && [ "$1" != -- ]; then release=$1; shift; fi
[ "${1:-}" = -- ] && shift
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(scripts/test.sh)
case "$release" in
  bookworm|trixie) ;;
  *) echo "usage: $0 [bookworm|trixie]" >&2; exit 2 ;;
esac

root="${VAROBEL_ROOTS:-/var/cache/varobel}/debian-$release"
# This checkout's copy in the root, named for the checkout's folder.
copy=/src/varobel-$(printf '%s' "$repo" | sha256sum | cut -c1-12)
say() { printf '%s\n' "test-other-debian: $*" >&2; }

# The root's packages come from the same Debian mirrors that this machine's apt uses.
mirror_of() {  # LABEL -> the first repository URI of that label in apt's configuration
  apt-get indextargets --format '$(LABEL) $(REPO_URI)' 'Created-By: Packages' 2>/dev/null \
    | awk -v label="$1" '$1 == label { print $2; exit }'
}

# What the root was made from: a change to the packages that the suite installs makes it anew.
recipe=$( { echo "$release"; cat "$repo/scripts/install-deps.sh"; } | sha256sum | cut -d' ' -f1)

make_root() {
  command -v debootstrap >/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
  }
  local mirror security
  # apt knows its repositories' labels only from lists that it has fetched.
  [ -n "$(mirror_of Debian)" ] || apt-get update -qq
  mirror=$(mirror_of Debian)
  security=$(mirror_of Debian-Security)
  [ -n "$mirror" ] || { say "no Debian mirror in apt's configuration"; exit 1; }
  say "making a Debian $release root in $root (from $mirror)"
  rm -rf "$root"
  mkdir -p "$root"
  debootstrap --variant=minbase "$release" "$root" "$mirror" >"$root.log" 2>&1 || {
    tail -n 20 "$root.log" >&2; say "debootstrap failed"; exit 1
  }
  {
    echo "deb $mirror $release main"
    echo "deb $mirror $release-updates main"
    [ -n "$security" ] && echo "deb $security $release-security main"
  } > "$root/etc/apt/sources.list"
  # A root that is made anew rather than repaired: dpkg need not sync every file it unpacks.
  echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/varobel-unsafe-io"
  in_root /bin/bash -c "cd $copy && scripts/install-deps.sh"
  echo "$recipe" > "$root/.varobel-recipe"
}

# Runs a command in the root, in a mount namespace of its own, so that nothing stays mounted
# when it ends, also when it is killed.
in_root() {
  copy_project
  cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  # The locks stay with this script: a server left running in the root must not hold them.
  unshare --mount --propagation private -- /bin/bash -s "$root" "$@" 8>&- 9>&- <<'EOS'
set -euo pipefail
root=$1; shift
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --rbind /sys "$root/sys"
mount -t tmpfs tmpfs "$root/tmp"
mount -t tmpfs tmpfs "$root/dev/shm"
exec chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
  HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" "$@"
EOS
}

# The project's files as git has them, in place of the last copy, dated by their content
# (scripts/copy-checkout.sh); the copy's build folder is kept for the next run.
copy_project() {
  "$repo/scripts/copy-checkout.sh" "$repo" "$root$copy"
}

# The root is made under an exclusive lock and used under a shared one: runs of several
# checkouts go on side by side, and none meets a root that is being made anew. The recipe is
# read under the shared lock first: the exclusive one waits for every run in the root to end,
# which only a root to be made anew needs. A checkout's own copy is one run's at a time.
mkdir -p "$(dirname "$root")"
exec 8>"$root.lock" 9>"$root.$(basename "$copy").lock"
up_to_date() { [ "$(cat "$root/.varobel-recipe" 2>/dev/null)" = "$recipe" ]; }
flock -s 8
if ! up_to_date; then
  flock -u 8
  flock 8
  up_to_date || make_root
  flock -s 8
fi
flock 9
"$repo/scripts/prune-copies.sh" "$root" "$(basename "$copy")"
say "the suite on Debian $release ($(cat "$root/etc/debian_version")), in $copy"
in_root /bin/bash -c "cd $copy && exec \"\$@\"" command "${command[@]}"
