#!/usr/bin/env bash
# Unpacks the Windows zip into "C:\Program Files\Torvane" of a fresh wine
# prefix and starts the real Torvane.exe on Xvfb with Qt's windows platform:
# the main window "Torvane <version>" must appear with no missing DLL, and a
# Make bin driven from the keyboard (the test clip picked through Add's file
# dialog, an output name and a label typed) must run the zip's own
# vcdimager.exe: nothing else is beside Torvane.exe. The log, read back
# through the clipboard, ends with "Finish", and Linux's vcd-info reads the
# image as VCD 2.0 with the label typed. Then the same in Simplified Chinese:
# Torvane.exe started again with a zh_CN locale (wine takes the user's locale
# from the environment, and Qt's system locale from wine) writes the
# translated log lines.
#   packaging/windows/smoke-test.sh <Torvane-<version>-win64.zip>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
zip=$(readlink -f "$1")
version=$(basename "$zip" | sed -n 's/^Torvane-\(.*\)-win64\.zip$/\1/p')
name="windows zip"

work=$(mktemp -d /tmp/torvane-zip.XXXXXX)
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"
trap 'wine_session_stop; rm -rf "$work"' EXIT

[ -n "$version" ] || fail "cannot read the version from $(basename "$zip")"
for tool in vcdimager.exe vcdxbuild.exe; do
  unzip -Z1 "$zip" | grep -x "$tool" >/dev/null || fail "the zip has no $tool beside Torvane.exe"
done

wine_session_start
target="$WINEPREFIX/drive_c/Program Files/Torvane"
mkdir -p "$target" "$WINEPREFIX/drive_c/smoke"
unzip -q "$zip" -d "$target"
[ -f "$target/Torvane.exe" ] || fail "no Torvane.exe at the top of the zip"
cp "$here/../../tests/unit1/fixtures/vcd-short.mpg" "$WINEPREFIX/drive_c/smoke/clip.mpg"

(cd "$target" && exec /usr/lib/wine/wine64 'C:\Program Files\Torvane\Torvane.exe') >"$work/wine.log" 2>&1 &
main=$(main_window "$version")
log=$(make_bin "$main" 'C:\smoke\clip.mpg' 'C:\smoke\disc' 'TORVANE ZIP')
check_log "$log" "vcdimager.exe"
check_image "$WINEPREFIX/drive_c/smoke/disc.cue" 'TORVANE ZIP'
echo "$name: Make bin with the zip's vcdimager.exe ended with Finish"

# Simplified Chinese. The locale is made for this run alone (LOCPATH), so the
# machine's own locales do not matter.
/usr/lib/wine/wineserver -k 2>/dev/null || true
main_window_gone "$version"
mkdir -p "$work/locale"
localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" 2>/dev/null || [ -d "$work/locale/zh_CN.UTF-8" ] ||
  fail "cannot make the zh_CN.UTF-8 locale (localedef, package locales)"
(cd "$target" && LOCPATH=$work/locale LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
  exec /usr/lib/wine/wine64 'C:\Program Files\Torvane\Torvane.exe') >"$work/wine.log" 2>&1 &
main=$(main_window "$version")
finish='完成'
failed='失败，退出代码'
log=$(make_bin "$main" 'C:\smoke\clip.mpg' 'C:\smoke\disc-zh' 'TORVANE ZH')
check_log "$log" "vcdimager.exe"
check_image "$WINEPREFIX/drive_c/smoke/disc-zh.cue" 'TORVANE ZH'
echo "$name: in Simplified Chinese, Make bin ended with $finish"
