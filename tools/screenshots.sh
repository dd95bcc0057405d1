#!/usr/bin/env bash
# Pictures of Torvane's two windows for the README, taken from the program as
# built (build/default/bin/Torvane) on a headless X display: the main window
# after a Make bin of the test clip with Debian's vcdimager, and the burn
# window after its recorder scan. This machine has no recorder, so a
# stand-in cdrecord beside the program prints a typical scan listing.
#   tools/screenshots.sh [folder]   (default docs/screenshots)
# Needs Xvfb, xdotool, ImageMagick and vcdimager.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tests/package/xsession.sh

out=${1:-docs/screenshots}
mkdir -p "$out"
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
cat >"$work/program/cdrecord" <<'TOOL'
#!/bin/sh
# Stand-in for cdrecord --scanbus with one DVD writer on the bus.
cat <<'LIST'
scsidev: 'ATA:'
devname: 'ATA'
scsibus: 1 target: 0 lun: 0
Linux sg driver version: 3.5.27
Using libscg version 'schily-0.9'.
scsibus1:
	1,0,0	100) 'HL-DT-ST' 'DVDRAM GH24NSD1 ' 'LG00' Removable CD-ROM
	1,1,0	101) *
	1,2,0	102) *
LIST
TOOL
chmod +x "$work/program/cdrecord"
cp tests/unit1/fixtures/vcd-short.mpg "$work/Videos/holiday.mpg"

start_display
(cd "$work/Videos" && exec env -u QT_QPA_PLATFORM "$work/program/Torvane") >"$work/torvane.log" 2>&1 &
torvane=$!
main=$(find_window '^Torvane 1\.02$')
pick_files "$main" "$work/Videos/holiday.mpg"
set_edit "$main" 196 130 "$work/Videos/holiday"
set_edit "$main" 104 170 "HOLIDAY"
click "$main" 69 316   # Make bin
for _ in $(seq 100); do [ -f "$work/Videos/holiday.cue" ] && break; sleep 0.1; done
wait_children_gone "$torvane" 120
sleep 0.5
import -window "$main" "$out/main-window.png"

click "$main" 205 316  # Burn the bin
burn=$(find_window '^Burn CUE/BIN$')
wait_children_gone "$torvane" 30
sleep 0.5
import -window "$burn" "$out/burn-window.png"
echo "written: $out/main-window.png $out/burn-window.png"
