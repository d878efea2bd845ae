#!/usr/bin/env bash
# Starts varobel.exe under Wine on the current display as an ordinary window of its desktop (a
# prefix of its own, without a virtual desktop) and says the exit code when the game ends.
# Usage: play.sh EXE [PREFIX]   (PREFIX: build/wine-play unless given)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 EXE [PREFIX]" >&2
  exit 2
fi

export VAROBEL_WINEPREFIX="${2:-$root/build/wine-play}"
"$root/scripts/wine-prefix.sh" --no-desktop
source "$root/scripts/wine-env.sh"
status=0
wine "$1" || status=$?
echo "varobel.exe ended with exit code $status"
