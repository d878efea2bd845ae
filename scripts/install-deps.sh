#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need. Safe to re-run:
# it asks apt only for what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev clang
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb xdotool x11-utils openbox imagemagick fonts-wqy-microhei locales
  python3 libxml2-utils unzip git
  fcitx5 fcitx5-chinese-addons fcitx5-module-fullwidth dbus-x11
  mutter kwin-x11 kwin-style-breeze xfwm4 stress-ng xserver-xephyr
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

updated=no
install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  [ "$updated" = yes ] || { apt-get update -qq; updated=yes; }
  apt-get install -y -qq "${missing[@]}" >/dev/null
}

install_missing "${packages[@]}"
# The sanitizer runtime of the clang that this release has (the fuzzer links it): clang 14 on
# Debian 12, 19 on Debian 13.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
install_missing "libclang-rt-$clang_major-dev"

# Wine takes a process's code page from its glibc locale: 936 for the game and the tests, and the
# others under which the end-to-end suite plays the game too. Without it titles and arguments are
# mangled.
wanted=(zh_CN.UTF-8 zh_TW.UTF-8 en_US.UTF-8 ja_JP.UTF-8)
missing_locales=()
for l in "${wanted[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" || missing_locales+=("$l")
done
if ((${#missing_locales[@]})); then
  for l in "${missing_locales[@]}"; do
    grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" >> /etc/locale.gen
  done
  locale-gen >/dev/null
fi
