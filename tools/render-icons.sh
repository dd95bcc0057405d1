#!/usr/bin/env bash
# Renders Torvane's icon from its SVG into the committed PNGs (the hicolor
# sizes, also embedded as the window icon) and the Windows .ico.
#   tools/render-icons.sh          write them
#   tools/render-icons.sh --check  fail when a committed one no longer
#                                  matches the SVG
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

ID=org.torvane.Torvane
ICONS=data/icons
SVG=$ICONS/hicolor/scalable/apps/$ID.svg
PNG_SIZES=(16 22 24 32 48 64 128 256)
ICO_SIZES=(16 24 32 48 64 256)

render() {  # render <folder>: PNGs in the hicolor layout and Torvane.ico
  local out=$1 size pngs=()
  for size in "${PNG_SIZES[@]}"; do
    mkdir -p "$out/hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$SVG" -o "$out/hicolor/${size}x${size}/apps/$ID.png"
  done
  for size in "${ICO_SIZES[@]}"; do pngs+=("$out/hicolor/${size}x${size}/apps/$ID.png"); done
  convert "${pngs[@]}" "$out/Torvane.ico"
}

if [ "${1:-}" != --check ]; then
  render "$ICONS"
  exit 0
fi

# Renderers differ a little in their edge smoothing, so a picture counts as
# the same when its root mean square difference stays under 1%.
work=$(mktemp -d /tmp/torvane-icons.XXXXXX)
trap 'rm -rf "$work"' EXIT
render "$work"
stale=0
for size in "${PNG_SIZES[@]}"; do
  f=hicolor/${size}x${size}/apps/$ID.png
  if [ ! -f "$ICONS/$f" ]; then
    echo "missing: $ICONS/$f"; stale=1; continue
  fi
  diff=$(compare -metric RMSE "$ICONS/$f" "$work/$f" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' || true)
  if ! awk -v d="${diff:-1}" 'BEGIN { exit !(d < 0.01) }'; then
    echo "differs from the SVG (RMSE ${diff:-?}): $ICONS/$f"; stale=1
  fi
done
ico_sizes=$(identify -format '%w ' "$ICONS/Torvane.ico" 2>/dev/null || true)
if [ "$ico_sizes" != "${ICO_SIZES[*]} " ]; then
  echo "Torvane.ico holds sizes '${ico_sizes}', expected '${ICO_SIZES[*]} '"; stale=1
fi
for i in "${!ICO_SIZES[@]}"; do
  diff=$(compare -metric RMSE "$ICONS/Torvane.ico[$i]" "$work/Torvane.ico[$i]" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' || true)
  if ! awk -v d="${diff:-1}" 'BEGIN { exit !(d < 0.01) }'; then
    echo "differs from the SVG (RMSE ${diff:-?}): $ICONS/Torvane.ico at ${ICO_SIZES[$i]} px"; stale=1
  fi
done
if [ "$stale" -ne 0 ]; then
  echo "icons out of date: run tools/render-icons.sh" >&2
  exit 1
fi
echo "icons match $SVG"
