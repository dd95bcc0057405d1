#!/usr/bin/env bash
# Unpacks the Windows zip into "C:\Program Files\Torvane" of a fresh wine
# prefix and starts the real Torvane.exe on Xvfb with Qt's windows platform:
# the main window "Torvane 1.02" must appear with no missing DLL, and a
# Make bin driven from the keyboard, with a stand-in vcdimager.exe beside
# Torvane.exe, must end with "Finish" in the log (read back through the
# clipboard).
#   packaging/windows/smoke-test.sh <Torvane-…-win64.zip> <stand-in .exe>
set -euo pipefail
zip=$(readlink -f "$1")
standin=$(readlink -f "$2")

work=$(mktemp -d /tmp/torvane-zip.XXXXXX)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=err+module
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
unset WINEPATH QT_QPA_PLATFORM QT_PLUGIN_PATH
xvfb_pid=
cleanup() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "windows zip: $*" >&2
  [ -f "$work/wine.log" ] && tail -n 40 "$work/wine.log" >&2
  exit 1
}

# A display of our own.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 100); do
  display=$(head -n 1 "$work/display" 2>/dev/null || true)
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=:$display

mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1

target="$WINEPREFIX/drive_c/Program Files/Torvane"
mkdir -p "$target" "$WINEPREFIX/drive_c/smoke"
unzip -q "$zip" -d "$target"
[ -f "$target/Torvane.exe" ] || fail "no Torvane.exe at the top of the zip"
cp "$standin" "$target/vcdimager.exe"
printf 'out stand-in vcdimager\\n\nout image written\\n\n' >"$target/vcdimager.script"

(cd "$target" && exec /usr/lib/wine/wine64 'C:\Program Files\Torvane\Torvane.exe') >"$work/wine.log" 2>&1 &
disown
window=$(timeout 120 xdotool search --sync --name '^Torvane 1\.02$' | head -n 1) ||
  fail "the main window did not appear"
if grep -Ei 'not found|could not load|import_dll' "$work/wine.log"; then
  fail "a DLL is missing"
fi
echo "windows zip: main window 'Torvane 1.02' is up (window $window)"

keys() { xdotool key --delay 150 "$@"; sleep 0.5; }
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1
# Tab order: the format, the input list, Add. Add opens Qt's file dialog:
# the name, then Enter.
touch "$WINEPREFIX/drive_c/smoke/a.mpg"
keys Tab Tab space
sleep 3
xdotool type --delay 60 'C:\smoke\a.mpg'
keys Return
sleep 2
# Back on Add: the output file, Out, the label, Make bin.
keys Tab
xdotool type --delay 60 'C:\smoke\disc'
keys Tab Tab Tab space
for _ in $(seq 120); do
  grep -q '^end' "$target/vcdimager.calls" 2>/dev/null && break
  sleep 0.5
done
grep -q '^end' "$target/vcdimager.calls" 2>/dev/null || fail "Make bin did not start vcdimager.exe"
sleep 2
# The log: a click into it (client coordinates), select all, copy.
xdotool mousemove --window "$window" 100 250 click 1
sleep 0.5
keys ctrl+a ctrl+c
log=$(timeout 10 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
printf '%s\n' "$log" | sed 's/^/  log: /'
sed 's/^/  vcdimager.exe got: /' "$target/vcdimager.calls"
# Found beside Torvane.exe (quoted: the folder holds a blank), run in the
# output folder, with the picked input.
grep -qxF 'line="C:\Program Files\Torvane\vcdimager.exe" --type=vcd2 --iso-volume-label=VideoCD --cue-file="disc.cue" --bin-file="disc.bin" "C:\smoke\a.mpg"' \
  "$target/vcdimager.calls" || fail "unexpected command line"
grep -qixF 'cwd=C:\smoke' "$target/vcdimager.calls" || fail "not run in the output folder"
[ "$(printf '%s\n' "$log" | tail -n 1)" = "Finish" ] || fail "the log does not end with Finish"
printf '%s\n' "$log" | grep -qx 'image written' || fail "the tool's line is not in the log"
echo "windows zip: Make bin with a stand-in vcdimager.exe ended with Finish"
