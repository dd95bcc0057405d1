#!/usr/bin/env bash
# The installed Torvane, started as a user starts it, on a headless X display:
# its main window appears, and a Make bin on a small MPEG-1 clip makes an
# image that vcd-info reads with the chosen format and volume label.
# Torvane runs with a PATH that holds no tool, so it has to find vcdimager in
# its own folder (/usr/bin/vcdimager beside /usr/bin/Torvane).
#   tests/package/check-installed.sh [program]   (default /usr/bin/Torvane)
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
program=${1:-/usr/bin/Torvane}
source "$here/xsession.sh"

work=$(mktemp -d /tmp/torvane-installed.XXXXXX)
torvane=
finish() {
  [ -n "$torvane" ] && kill "$torvane" 2>/dev/null || true
  stop_display || true
  rm -rf "$work"
}
trap finish EXIT

cp "$here/../unit1/fixtures/vcd-short.mpg" "$work/clip.mpg"
mkdir "$work/out"

start_display
# An empty folder is PATH: nothing but Torvane's own folder holds a vcdimager.
mkdir "$work/empty"
(cd "$work" && exec env -u QT_QPA_PLATFORM PATH="$work/empty" "$program") >"$work/torvane.log" 2>&1 &
torvane=$!
main=$(find_window '^Torvane 1\.02$')
echo "main window shown: $(xdotool getwindowname "$main"), $(xdotool getwindowgeometry "$main" | tr -s ' \n' ' ')"

pick_files "$main" "$work/clip.mpg"
set_edit "$main" 196 130 "$work/out/disc"      # BIN Output file
set_edit "$main" 104 170 "TORVANE CI"          # Label
click "$main" 69 316                           # Make bin
for _ in $(seq 100); do [ -f "$work/out/disc.cue" ] && break; sleep 0.1; done
wait_children_gone "$torvane" 120

if [ ! -f "$work/out/disc.cue" ] || [ ! -f "$work/out/disc.bin" ]; then
  echo "Make bin left no image in $work/out:" >&2
  ls -la "$work/out" >&2
  cat "$work/torvane.log" >&2
  exit 1
fi
info=$(vcd-info --no-banner --cue-file="$work/out/disc.cue" --show-format --show-pvd=vol 2>&1)
echo "$info" | sed 's/^/  vcd-info: /'
grep -q 'VCD 2\.0' <<<"$info" || { echo "vcd-info does not read a VCD 2.0 image" >&2; exit 1; }
grep -q 'TORVANE CI' <<<"$info" || { echo "the image lacks the volume label typed" >&2; exit 1; }

click "$main" 333 316                          # Close
for _ in $(seq 100); do kill -0 "$torvane" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$torvane" 2>/dev/null; then
  echo "Close did not end Torvane" >&2
  exit 1
fi
wait "$torvane" || { echo "Torvane ended with an error" >&2; cat "$work/torvane.log" >&2; exit 1; }
torvane=
echo "installed Torvane made a $(stat -c %s "$work/out/disc.bin") byte VCD image, with the vcdimager of its own folder"
