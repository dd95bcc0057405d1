#!/usr/bin/env bash
# The zip's Torvane.exe splits a ready VCD film that does not fit one
# 80-minute disc, under wine on Xvfb, driven from the keyboard as in
# smoke-test.sh: an 82-minute PAL VCD test pattern (made here with Debian's
# ffmpeg: a minute, a scene change at its half, copied 82 times over) picked
# through Add's file dialog, an output name and a label typed, Make bin, the
# question answered with Return (its default: Split onto discs, an
# 80-minute disc). The zip's own ffprobe.exe and ffmpeg.exe plan the cut
# (the scene search around it, the key frames) and cut the film, its
# vcdimager.exe makes both images. The log, read back through the
# clipboard, names each image with its disc and disc time and ends with one
# "Finish"; Linux's vcd-info reads from both cue sheets the label typed as
# the album id, volume count 2 and volume numbers 1 and 2; each image fits
# an 80-minute CD-R, and no part of the cut is left beside them.
#   packaging/windows/split-test.sh <Torvane-<version>-win64.zip>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
zip=$(readlink -f "$1")
version=$(basename "$zip" | sed -n 's/^Torvane-\(.*\)-win64\.zip$/\1/p')
name="split onto discs"
label='TORVANE SPLIT'
# The question's title: a ready list, nothing to convert.
question='^Make the disc images$'

work=$(mktemp -d /tmp/torvane-split.XXXXXX)
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"
trap 'wine_session_stop; rm -rf "$work"' EXIT

[ -n "$version" ] || fail "cannot read the version from $(basename "$zip")"
for tool in ffmpeg.exe ffprobe.exe vcdimager.exe; do
  unzip -Z1 "$zip" | grep -x "$tool" >/dev/null || fail "the zip has no $tool beside Torvane.exe"
done

# The film: one minute encoded (a test pattern, colour bars from its half on,
# a tone), then that minute 82 times in a row without encoding again; each
# copy starts with a GOP, so the film is a VCD like one encoded in one go.
started=$SECONDS
mkdir -p "$work/film"
/usr/bin/ffmpeg -nostdin -v error -f lavfi -i testsrc=size=352x288:rate=25:duration=30 \
  -f lavfi -i smptebars=size=352x288:rate=25:duration=30 -f lavfi -i sine=frequency=440:sample_rate=44100:duration=60 \
  -filter_complex '[0:v][1:v]concat=n=2:v=1:a=0[v]' -map '[v]' -map 2:a -target pal-vcd "$work/film/minute.mpg" ||
  fail "ffmpeg could not make the film's minute"
/usr/bin/ffmpeg -nostdin -v error -stream_loop 81 -i "$work/film/minute.mpg" -target pal-vcd -c copy \
  "$work/film/film.mpg" || fail "ffmpeg could not make the film"
rm "$work/film/minute.mpg"
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/film/film.mpg")
# More than 80 minutes and the disc's two-second pause.
awk -v s="$length" 'BEGIN { exit !(s > 80 * 60) }' || fail "the film is only $length s long"
echo "$name: an $(awk -v s="$length" 'BEGIN { printf "%.1f", s / 60 }')-minute PAL VCD film," \
  "$(stat -c %s "$work/film/film.mpg") bytes, made in $((SECONDS - started)) s"

wine_session_start
target="$WINEPREFIX/drive_c/Program Files/Torvane"
out=$WINEPREFIX/drive_c/split
mkdir -p "$target" "$WINEPREFIX/drive_c/clips" "$out"
unzip -q "$zip" -d "$target"
mv "$work/film/film.mpg" "$WINEPREFIX/drive_c/clips/film.mpg"

(cd "$target" && exec /usr/lib/wine/wine64 'C:\Program Files\Torvane\Torvane.exe') >"$work/wine.log" 2>&1 &
main=$(main_window "$version")
started=$SECONDS
make_bin_start "$main" 'C:\clips\film.mpg' 'C:\split\film' "$label" "$question"
# Disc 2's image is the last thing written.
log=$(make_bin_end "$main" "$out/film-2of2.cue" 900 300)
check_log "$log" "ffmpeg.exe and vcdimager.exe"
echo "$name: Make bin ended with $finish $((SECONDS - started)) s after the press"

[ "$(printf '%s\n' "$log" | grep -cx "$finish")" -eq 1 ] || fail "the log does not say $finish once"
grep -qF 'Looking for a scene change in C:\clips\film.mpg at ' <<<"$log" || fail "the log names no scene search"
for k in 1 2; do
  cue=$out/film-${k}of2.cue
  made=$(grep -E "^Made C:\\\\split\\\\film-${k}of2\\.cue: disc $k of 2, disc time [0-9]+:[0-5][0-9] \\(([0-9]+) sectors\\)\$" \
    <<<"$log") || fail "the log does not name disc $k's image"
  sectors=$(sed -E 's/.*\(([0-9]+) sectors\)$/\1/' <<<"$made")
  [ "$sectors" -eq $(($(stat -c %s "${cue%.cue}.bin") / 2352 + 150)) ] ||
    fail "disc $k: the log's $sectors sectors are not its image's"
  [ "$sectors" -le 359999 ] || fail "disc $k ($sectors sectors) does not fit an 80-minute CD-R"
  check_image "$cue" "$label"
  info=$(vcd-info --no-banner --cue-file="$cue" --show-info-all 2>&1) || true
  printf '%s\n' "$info" | grep -e 'album id' -e 'volume count' -e 'volume number' | sed 's/^/  vcd-info: /'
  grep -qF "album id: \`$label'" <<<"$info" || fail "disc $k: vcd-info reads no album id '$label'"
  grep -qF 'volume count: 2' <<<"$info" || fail "disc $k: vcd-info reads no volume count 2"
  grep -qF "volume number: $k" <<<"$info" || fail "disc $k: vcd-info reads no volume number $k"
done
files=$(cd "$out" && ls -A)
[ "$files" = "$(printf '%s\n' film-1of2.bin film-1of2.cue film-2of2.bin film-2of2.cue)" ] ||
  fail "the output folder holds more than the two images: $(tr "\n" " " <<<"$files")"
echo "$name: two discs of album '$label', volumes 1 and 2 of 2, no part left"
