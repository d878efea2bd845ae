#!/usr/bin/env bash
# Creates and configures the project's Wine prefix once; a later run only checks the marker.
# Usage: wine-prefix.sh [--no-desktop]
#   By default the prefix draws every window inside one virtual desktop, as the tests under Xvfb
#   need; with --no-desktop each window is an ordinary window of the user's own desktop.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

case "${1:-}" in
  "") mode=desktop ;;
  --no-desktop) mode=no-desktop ;;
  *) echo "usage: $0 [--no-desktop]" >&2; exit 2 ;;
esac

# Wine's commands are quiet while they succeed. One that fails is named, with its exit code and
# its own words: Wine's errors, and what the Windows program printed (reg prints its errors on
# stdout, in the prefix's code page, and the suite decodes each line as its writer wrote it).
said=$(mktemp -d)
trap 'rm -rf "$said"' EXIT
quietly() {
  local code=0
  WINEDEBUG=-all,err+all "$@" >"$said/out" 2>"$said/err" || code=$?
  [ "$code" = 0 ] && return 0
  { echo "$* failed ($code):"; tail -c 1200 "$said/out"; tail -c 1200 "$said/err"; } >&2
  exit "$code"
}

# The marker names the mode the prefix was made in and what made it: a prefix of the other mode,
# or one made by an earlier version of this script or of Wine, is made anew.
marker="$WINEPREFIX/.varobel-ready"
wine_version=$(quietly wine --version && cat "$said/out")
made_by="$mode $( { cat "${BASH_SOURCE[0]}"; echo "$wine_version"; } | sha256sum | cut -c1-16)"
[ "$(cat "$marker" 2>/dev/null)" = "$made_by" ] && exit 0

# A prefix whose first boot was cut short never completes: start it anew.
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
echo "creating Wine prefix $WINEPREFIX" >&2
quietly wine wineboot -i
quietly wineserver -w

reg() { quietly wine reg add "$@" /f; }
# The Chinese UI fonts that message boxes and controls ask for, mapped to one that Debian ships.
for face in SimSun NSimSun "宋体" "新宋体" SimHei "黑体" "Microsoft YaHei" "Microsoft YaHei UI" "微软雅黑"; do
  reg 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei"
done
# Captions are drawn in bold Tahoma, which has no Chinese glyphs. On Windows the system fonts link
# to a Chinese font by themselves; Wine's own links name Windows' font files, which the prefix
# lacks, and none is for the bold face: under a code page other than 936 the caption's Chinese
# showed as boxes. The bold face is linked to the Chinese font that the prefix has.
reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "Tahoma Bold" \
  /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei"
if [ "$mode" = desktop ]; then
  # No window manager under Xvfb: a virtual desktop draws the frames and keeps screen coordinates.
  reg 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
  reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1920x1080
fi
quietly wineserver -w

# Wine's own fonts, else the caption buttons are drawn as letters.
cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
echo "$made_by" > "$marker"
