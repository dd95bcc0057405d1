#!/usr/bin/env bash
# The zip's Torvane.exe converts two clips and makes a VCD 2.0 with a menu,
# under wine on Xvfb, driven from the keyboard as in smoke-test.sh: two
# 10-second H.264/AAC MP4 clips of solid colours (made here with Debian's
# ffmpeg), one of them named "Zoë's clip.mp4", picked together through
# Add's file dialog, an output name and a label typed, Make bin; in the
# question Tab goes from Convert (its default) past Cancel, the TV system
# and the disc size to Menu, space ticks it, Tab and Down choose chapters
# every 5 minutes, Return converts. The zip's ffmpeg.exe converts the clips
# and makes the thumbnails and the menu's still, its vcdxbuild.exe builds the
# disc from Torvane's description; "Zoë's clip.vcd.mpg" is not ASCII, so
# vcdxbuild.exe is handed its short name or a hard link in the menu's
# folder. The log, read back through the clipboard, says "Making the menu
# of", holds vcdxbuild's lines and ends with one "Finish"; no message box
# came up. Linux's vcd-info reads a selection list of two tracks and two
# play lists, vcdxrip rips both tracks and the menu's still (352x288), and
# no torvane-menu-* folder is left: the converted files (and their records)
# alone remain beside the image.
#   packaging/windows/menu-test.sh <Torvane-<version>-win64.zip>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
zip=$(readlink -f "$1")
version=$(basename "$zip" | sed -n 's/^Torvane-\(.*\)-win64\.zip$/\1/p')
name="menu and chapters"
label='TORVANE MENU'
# Latin-1, held by the ANSI code page 1252 (wine's for an English user).
zoe="Zoë's clip"

work=$(mktemp -d /tmp/torvane-menu.XXXXXX)
watcher=
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"
trap '[ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true; wine_session_stop; rm -rf "$work"' EXIT

[ -n "$version" ] || fail "cannot read the version from $(basename "$zip")"
for tool in ffmpeg.exe vcdxbuild.exe; do
  unzip -Z1 "$zip" | grep -x "$tool" >/dev/null || fail "the zip has no $tool beside Torvane.exe"
done

wine_session_start
target="$WINEPREFIX/drive_c/Program Files/Torvane"
clips=$WINEPREFIX/drive_c/clips
out=$WINEPREFIX/drive_c/menu
mkdir -p "$target" "$clips" "$out"
unzip -q "$zip" -d "$target"

# The clips: 10 s of a colour at 25 frames a second, a tone.
for clip in "blue:blue:440" "$zoe:orange:660"; do
  IFS=: read -r file colour tone <<<"$clip"
  /usr/bin/ffmpeg -nostdin -v error -f lavfi -i "color=c=$colour:size=640x480:rate=25:duration=10" \
    -f lavfi -i "sine=frequency=$tone:sample_rate=48000:duration=10" -c:v libx264 -pix_fmt yuv420p -c:a aac \
    -shortest "$clips/$file.mp4" || fail "ffmpeg could not make $file.mp4"
done

# What the menu's folder holds while it is there: its description and any
# hard link, kept aside to tell which name vcdxbuild.exe was handed.
mkdir "$work/seen"
(
  while :; do
    for folder in "$out"/torvane-menu-*; do
      [ -d "$folder" ] || continue
      ls -i "$folder" >>"$work/seen/files" 2>/dev/null || true
      for xml in "$folder"/*.xml; do [ -f "$xml" ] && cp "$xml" "$work/seen/" 2>/dev/null; done
    done
    sleep 0.05
  done
) &
watcher=$!

(cd "$target" && exec /usr/lib/wine/wine64 'C:\Program Files\Torvane\Torvane.exe') >"$work/wine.log" 2>&1 &
main=$(main_window "$version")
started=$SECONDS
# Both clips in one go: the dialog takes several names, each in quotes.
make_bin_start "$main" "\"C:\\clips\\blue.mp4\" \"C:\\clips\\$zoe.mp4\"" 'C:\menu\disc' "$label"
asked=$(find_window '^Convert videos$' 120) || fail "Make bin asked no question 'Convert videos'"
xdotool windowfocus --sync "$asked" 2>/dev/null || xdotool windowfocus "$asked"
sleep 1
# From Convert: Cancel, the TV system, the disc size, Menu; then Chapters.
keys Tab Tab Tab Tab space Tab Down Return
log=$(make_bin_end "$main" "$out/disc.cue" 180 120)
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
watcher=
check_log "$log" "ffmpeg.exe and vcdxbuild.exe"
echo "$name: Make bin ended with $finish $((SECONDS - started)) s after the press"

if box=$(find_window '^Torvane$' 2 2>/dev/null); then
  xdotool windowfocus "$box" 2>/dev/null || true
  fail "a message box came up: $(copy_focused)"
fi
[ "$(printf '%s\n' "$log" | grep -cx "$finish")" -eq 1 ] || fail "the log does not say $finish once"
grep -qF 'Making the menu of C:\menu\disc.cue: 2 tracks on 1 pages' <<<"$log" || fail "the log names no menu"
grep -qF 'Chapters of C:\menu\disc.cue: 0 entry points, every 5 minutes' <<<"$log" ||
  fail "the log names no chapters every 5 minutes"
# vcdxbuild's own line of the menu's still (ffmpeg's one-frame stream ends
# in a short packet, which it pads to its sector).
grep -qF '++ WARN: mpeg stream will be padded on the fly' <<<"$log" || fail "the log holds no line of vcdxbuild.exe"

cue=$out/disc.cue
check_image "$cue" "$label"
psd=$(vcd-info --no-banner --cue-file="$cue" --show-psd 2>&1) || true
printf '%s\n' "$psd" | grep -e 'NOS:' -e 'SEQUENCE\[' -e 'PSD\[' | sed 's/^/  vcd-info: /'
grep -qF 'NOS: 2 | BSN: 1' <<<"$psd" || fail "vcd-info reads no selection list of two tracks from 1"
# Each play list's items, one line a list ("SEQUENCE[0] SEQUENCE[1]" for
# the whole disc).
lists=$(awk '/play list descriptor/ { if (n) print items; n = 1; items = ""; next }
  /descriptor/ { if (n) print items; n = 0 }
  n && /play-item\[/ { items = items (items == "" ? "" : " ") $2 }
  END { if (n) print items }' <<<"$psd")
for k in 0 1; do
  grep -qxF "SEQUENCE[$k]" <<<"$lists" || fail "vcd-info reads no play list of SEQUENCE[$k] alone"
done

mkdir "$work/rip"
(cd "$work/rip" && vcdxrip --cue-file="$cue" >"$work/rip.log" 2>&1) || {
  sed 's/^/  vcdxrip: /' "$work/rip.log"
  fail "vcdxrip could not rip the image"
}
for file in avseq01.mpg avseq02.mpg item0001.mpg; do
  [ -s "$work/rip/$file" ] || fail "vcdxrip ripped no $file: $(find "$work/rip" -mindepth 1 -printf '%f ')"
done
still=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "$work/rip/item0001.mpg")
[ "$still" = "352,288" ] || fail "the menu's still is '$still', not 352x288"
/usr/bin/ffmpeg -nostdin -v error -i "$work/rip/item0001.mpg" -frames:v 1 -f null - ||
  fail "the menu's still does not decode"
echo "$name: vcd-info reads a menu of two tracks; vcdxrip rips them and the 352x288 still"

# What is left beside the image: the converted files, the one that is not
# ASCII with one link again, and no torvane-menu-* folder.
converted="$out/$zoe.vcd.mpg"
[ -f "$converted" ] || fail "the converted $zoe.vcd.mpg is gone"
[ -f "$out/blue.vcd.mpg" ] || fail "the converted blue.vcd.mpg is gone"
[ "$(stat -c %h "$converted")" -eq 1 ] || fail "$zoe.vcd.mpg still has $(stat -c %h "$converted") links"
left=$(find "$out" -mindepth 1 -printf '%f\n' | LC_ALL=C sort)
# The image, and each converted file with its record (what it was made from).
[ "$left" = "$(printf '%s\n' blue.vcd.mpg{,.torvane} disc.bin disc.cue "$zoe.vcd.mpg"{,.torvane} | LC_ALL=C sort)" ] ||
  fail "the output folder holds more than the image and the converted files: $(tr '\n' ' ' <<<"$left")"
# Which name vcdxbuild.exe was handed for the track that is not ASCII (the
# description writes every other character as a character reference).
xml=$(find "$work/seen" -name '*.xml' | head -n 1)
[ -z "$xml" ] || grep -o 'src="[^"]*"' "$xml" | sed 's/^/  description: /'
if grep -qE 'track[0-9]+\.mpg' "$work/seen/files" 2>/dev/null; then
  echo "$name: vcdxbuild.exe was handed a hard link in the menu's folder, gone with it"
elif [ -n "$xml" ]; then
  ! grep -qF 'src="Zo&#235;' "$xml" || fail "vcdxbuild.exe was handed the name that is not ASCII"
  echo "$name: vcdxbuild.exe was handed the short name"
else
  echo "$name: the menu's folder was gone before its description could be seen"
fi
echo "$name: no torvane-menu-* folder left, the converted files remain"
