#!/usr/bin/env bash
# Creates and configures the project's Wine prefix once; a later run only checks the marker.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

marker="$WINEPREFIX/.varobel-ready"
[ -f "$marker" ] && exit 0

# A prefix whose first boot was cut short never completes: start it anew.
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
echo "creating Wine prefix $WINEPREFIX" >&2
wine wineboot -i >/dev/null 2>&1
wineserver -w

reg() { wine reg add "$@" /f >/dev/null 2>&1; }
# The Chinese UI fonts that message boxes and controls ask for, mapped to one that Debian ships.
for face in SimSun NSimSun "宋体" "新宋体" SimHei "黑体" "Microsoft YaHei" "Microsoft YaHei UI" "微软雅黑"; do
  reg 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei"
done
# No window manager under Xvfb: a virtual desktop draws the frames and keeps screen coordinates.
reg 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1920x1080
wineserver -w

# Wine's own fonts, else the caption buttons are drawn as letters.
cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
touch "$marker"
