#!/usr/bin/env bash
# A picture of the main window in another language for the README, taken
# like tools/screenshots.sh's: the program as built (build/default/bin/Torvane)
# on a headless X display, after a Make bin of the test clip with Debian's
# vcdimager, under the given locale.
#   tools/screenshot-language.sh [locale] [file]
#   (default zh_CN, docs/screenshots/main-window-<locale>.png)
# Needs Xvfb, xdotool, ImageMagick and vcdimager.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tests/package/xsession.sh

locale=${1:-zh_CN}
out=${2:-docs/screenshots/main-window-$locale.png}
[ -x build/default/bin/Torvane ] || cmake --build --preset default --target Torvane

work=$(mktemp -d /tmp/torvane-shots.XXXXXX)
torvane=
finish() {
  [ -n "$torvane" ] && kill "$torvane" 2>/dev/null || true
  stop_display || true
  rm -rf "$work"
}
trap finish EXIT

mkdir "$work/program" "$work/Videos"
cp build/default/bin/Torvane "$work/program/Torvane"
cp tests/unit1/fixtures/vcd-short.mpg "$work/Videos/holiday.mpg"

start_display
(cd "$work/Videos" && exec env -u QT_QPA_PLATFORM LANG="$locale.UTF-8" LC_ALL="$locale.UTF-8" \
  "$work/program/Torvane") >"$work/torvane.log" 2>&1 &
torvane=$!
main=$(find_window '^Torvane 1\.02$')
focus "$main"
sleep 1
# Add: the file dialog's title is translated, so it is found as the
# program's other window.
click "$main" 344 83
sleep 2
dialog=$(xdotool search --onlyvisible --pid "$torvane" | grep -vx "$main" | tail -n 1)
sleep 0.5
type_text "$dialog" "$work/Videos/holiday.mpg"
key "$dialog" Return
sleep 1
set_edit "$main" 150 130 "$work/Videos/holiday"
set_edit "$main" 80 170 "HOLIDAY"
click "$main" 69 316   # Make bin
for _ in $(seq 100); do [ -f "$work/Videos/holiday.cue" ] && break; sleep 0.1; done
wait_children_gone "$torvane" 120
sleep 0.5
import -window "$main" "$out"
echo "$out"
