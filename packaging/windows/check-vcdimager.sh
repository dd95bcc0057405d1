#!/usr/bin/env bash
# Checks a vcdimager.exe and a vcdxbuild.exe for Windows under wine, in a
# throwaway prefix with no display: vcdimager.exe must turn the test clips
# into a Video CD image that Linux's vcd-info reads as the format asked for,
# with the volume label given, and that image must be the one Linux's
# vcdimager (the same Debian source) makes from the same clips, sector by
# sector. vcdxbuild.exe must build from an XML description with a menu (a
# still as a segment item, a selection list with a time-out), play lists, an
# end list and a chapter (an entry point) the image Linux's vcdxbuild makes
# from it, sector by sector, a VCD 2.0 and an SVCD, and vcd-info must read
# the menu's selection list and the chapter from it. Both run with the same
# --create-time; the only sector allowed to differ is the primary volume
# descriptor (16), whose preparer id names the system the program was built
# for. Fails loudly otherwise.
# Neither may load a DLL at run time, none planted beside the clips or on
# PATH (check-planted-dlls.sh), nor look for popt's system-wide
# configuration.
#   packaging/windows/check-vcdimager.sh <vcdimager.exe> <vcdxbuild.exe>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
fixtures=$here/../../tests/unit1/fixtures

# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 2 ] || { echo "usage: $0 <vcdimager.exe> <vcdxbuild.exe>" >&2; exit 2; }
exe=$(readlink -f "$1")
xexe=$(readlink -f "$2")
[ -f "$exe" ] || fail "no such file: $1"
[ -f "$xexe" ] || fail "no such file: $2"
for tool in vcd-info vcdimager vcdxbuild; do
  command -v "$tool" >/dev/null || fail "Linux's $tool is missing (Debian package vcdimager)"
done
command -v ffmpeg >/dev/null || fail "Linux's ffmpeg is missing (Debian package ffmpeg)"

# popt's system-wide configuration (aliases, "exec" entries) has no place on
# Windows that other users cannot create: the programs must not look for
# one. Each program's strings are read first, so that a missing or failing
# strings cannot pass for an exe without such a path.
command -v strings >/dev/null || fail "strings is missing (Debian package binutils)"
check_strings() {  # check_strings <exe> <the program's name>
  local exe_strings
  exe_strings=$(strings -a "$1") || fail "strings cannot read $1"
  grep -qx "$2" <<<"$exe_strings" || fail "strings finds not even the program's name in $1"
  if grep -E '^/.*/popt(\.d)?(/\*)?$' <<<"$exe_strings"; then
    fail "$1 reads popt's configuration from a fixed path at the root of a drive"
  fi
  # It loads no DLL at run time (its imports are system DLLs, loaded before
  # it starts). A program that does must limit the search to the system
  # folder (SetDefaultDllDirectories, as cdrecord.exe does) and have the
  # names it loads planted below.
  if grep -E '^(LoadLibrary|LoadPackagedLibrary|LdrLoadDll)' <<<"$exe_strings"; then
    fail "$1 loads DLLs at run time"
  fi
}
check_strings "$exe" vcdimager
check_strings "$xexe" vcdxbuild

# Both programs write dates (fixed by --create-time=TESTING) in local time.
export TZ=UTC
wine_check_start vcdimager
dir=$WINEPREFIX/drive_c/check
mkdir -p "$dir" "$work/linux"
cp "$exe" "$dir/vcdimager.exe"
cp "$xexe" "$dir/vcdxbuild.exe"
cp "$fixtures"/*.mpg "$dir/"
cp "$fixtures"/*.mpg "$work/linux/"

# The sector numbers in which two images differ.
differing_sectors() {
  cmp -l "$1" "$2" | awk '{ print int(($1 - 1) / 2352) }' | uniq | tr '\n' ' ' || true
}

# check <name> <--type> <what vcd-info detects> <tracks> <clips...>
check() {
  local name=$1 type=$2 format=$3 tracks=$4 args=() win=() clip rc=0 info
  shift 4
  args=(--type="$type" --iso-volume-label=VideoCD --create-time=TESTING
    --cue-file="$name.cue" --bin-file="$name.bin")
  for clip in "$@"; do win+=("C:\\check\\$clip"); done

  # As Torvane runs it: in the output folder, the inputs with Windows paths.
  (cd "$dir" && /usr/lib/wine/wine64 'C:\check\vcdimager.exe' "${args[@]}" "${win[@]}") \
    >"$work/$name.log" 2>&1 || rc=$?
  cat "$work/$name.log"
  [ "$rc" -eq 0 ] || fail "$name: vcdimager.exe exited with $rc"
  [ -s "$dir/$name.cue" ] || fail "$name: no $name.cue"
  [ -s "$dir/$name.bin" ] || fail "$name: no $name.bin"

  info=$(cd "$dir" && vcd-info --no-banner --cue-file="$name.cue" 2>&1) ||
    { echo "$info" >&2; fail "$name: vcd-info cannot read the image"; }
  grep -qx "$format detected" <<<"$info" || { echo "$info" >&2; fail "$name: vcd-info does not see $format"; }
  grep -qx " volume id: \`VideoCD'" <<<"$info" || { echo "$info" >&2; fail "$name: the volume label is not VideoCD"; }
  grep -qx "CD-ROM TRACKS (1 - $tracks)" <<<"$info" || { echo "$info" >&2; fail "$name: not $tracks tracks"; }

  # The same image from Linux's vcdimager.
  (cd "$work/linux" && vcdimager "${args[@]}" "$@") >"$work/$name.linux.log" 2>&1 ||
    { cat "$work/$name.linux.log" >&2; fail "$name: Linux's vcdimager failed"; }
  local diff
  diff=$(differing_sectors "$dir/$name.bin" "$work/linux/$name.bin")
  [ "$(stat -c %s "$dir/$name.bin")" -eq "$(stat -c %s "$work/linux/$name.bin")" ] ||
    fail "$name: the image's size differs from Linux's vcdimager's"
  case $diff in
    "" | "16 ") ;;
    *) fail "$name: the image differs from Linux's vcdimager's in sectors $diff" ;;
  esac
  cmp -s "$dir/$name.cue" "$work/linux/$name.cue" ||
    fail "$name: the cue sheet differs from Linux's vcdimager's"
  diff -u <(cd "$work/linux" && vcd-info --no-banner --cue-file="$name.cue" 2>&1 | grep -v '^ preparer id: ') \
    <(grep -v '^ preparer id: ' <<<"$info") >&2 ||
    fail "$name: vcd-info reads the two images differently"
  echo "check-vcdimager: $name: $format, label VideoCD, $tracks tracks, the same image as Linux's vcdimager"
}

check vcd2 vcd2 "VCD 2.0" 3 vcd-long.mpg vcd-short.mpg
check svcd svcd "SVCD" 2 svcd.mpg

# The menu's still and two tracks, PAL, made by Linux's ffmpeg: a still is
# one I-frame in its own program stream; the first track is long enough for
# a chapter after its start (ffmpeg's VCD and SVCD targets begin every GOP
# with a sequence header, where an entry point may go).
# menu_clips <vcd|svcd> <still's size>: menu-<kind>.mpg, one-<kind>.mpg and
# two-<kind>.mpg in the check's folder and in Linux's.
menu_clips() {
  local kind=$1 size=$2 codec=mpeg1video
  [ "$kind" = vcd ] || codec=mpeg2video
  if ! { ffmpeg -v error -f lavfi -i "color=c=navy:size=$size" -frames:v 1 -y "$work/menu-$kind.png" &&
    ffmpeg -v error -loop 1 -i "$work/menu-$kind.png" -frames:v 1 -c:v "$codec" -f "$kind" -y "$dir/menu-$kind.mpg" &&
    ffmpeg -v error -f lavfi -i testsrc=size=352x288:rate=25 -f lavfi -i sine=frequency=440:sample_rate=44100 \
      -t 3 -target "pal-$kind" -y "$dir/one-$kind.mpg" &&
    ffmpeg -v error -f lavfi -i smptebars=size=352x288:rate=25 -f lavfi -i sine=frequency=880:sample_rate=44100 \
      -t 1 -target "pal-$kind" -y "$dir/two-$kind.mpg"; }; then
    fail "ffmpeg cannot make the menu's clips ($kind)"
  fi
  cp "$dir/menu-$kind.mpg" "$dir/one-$kind.mpg" "$dir/two-$kind.mpg" "$work/linux/"
}

# menu_xml <vcd|svcd> <class> <version>: the description, on standard output.
# The menu plays the first track after 30 s without a key; 1 and 2 play a
# track; each track's end and Return go back to the menu; the first track
# has a chapter at 2 s; the second's end goes on to the end list.
menu_xml() {
  cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE videocd PUBLIC "-//GNU//DTD VideoCD//EN" "http://www.gnu.org/software/vcdimager/videocd.dtd">
<videocd xmlns="http://www.gnu.org/software/vcdimager/1.0/" class="$2" version="$3">
  <info>
    <album-id>MENU</album-id>
    <volume-count>1</volume-count>
    <volume-number>1</volume-number>
  </info>
  <pvd>
    <volume-id>VideoCD</volume-id>
    <system-id>CD-RTOS CD-BRIDGE</system-id>
  </pvd>
  <segment-items>
    <segment-item src="menu-$1.mpg" id="menu-still"/>
  </segment-items>
  <sequence-items>
    <sequence-item src="one-$1.mpg" id="track-one">
      <default-entry id="track-one-start"/>
      <entry id="track-one-chapter">2.0</entry>
    </sequence-item>
    <sequence-item src="two-$1.mpg" id="track-two"/>
  </sequence-items>
  <pbc>
    <selection id="menu">
      <bsn>1</bsn>
      <timeout ref="play-one"/>
      <wait>30</wait>
      <loop jump-timing="immediate">1</loop>
      <play-item ref="menu-still"/>
      <select ref="play-one"/>
      <select ref="play-two"/>
    </selection>
    <playlist id="play-one">
      <next ref="play-two"/>
      <return ref="menu"/>
      <wait>0</wait>
      <autowait>0</autowait>
      <play-item ref="track-one"/>
    </playlist>
    <playlist id="play-two">
      <prev ref="play-one"/>
      <next ref="the-end"/>
      <return ref="menu"/>
      <wait>0</wait>
      <autowait>0</autowait>
      <play-item ref="track-two"/>
    </playlist>
    <endlist id="the-end"/>
  </pbc>
</videocd>
EOF
}

# check_menu <vcd|svcd> <class> <version> <what vcd-info detects>
check_menu() {
  local kind=$1 name=menu-$1 format=$4 args rc=0 info want diff
  args=(--create-time=TESTING --cue-file="$name.cue" --bin-file="$name.bin" "$name.xml")
  menu_xml "$kind" "$2" "$3" >"$dir/$name.xml"
  cp "$dir/$name.xml" "$work/linux/"

  # As Torvane runs it: in the output folder, where the description names
  # its clips.
  (cd "$dir" && /usr/lib/wine/wine64 'C:\check\vcdxbuild.exe' "${args[@]}") >"$work/$name.log" 2>&1 || rc=$?
  cat "$work/$name.log"
  [ "$rc" -eq 0 ] || fail "$name: vcdxbuild.exe exited with $rc"
  [ -s "$dir/$name.cue" ] || fail "$name: no $name.cue"
  [ -s "$dir/$name.bin" ] || fail "$name: no $name.bin"

  # The menu (LID 1: its still, two choices, 30 s to the first play list),
  # the two play lists, the end list, and the chapter.
  info=$(cd "$dir" && vcd-info --no-banner --cue-file="$name.cue" 2>&1 &&
    vcd-info --no-banner --cue-file="$name.cue" --show-psd --show-entries-all 2>&1) ||
    { echo "$info" >&2; fail "$name: vcd-info cannot read the image"; }
  # (PSD.VCD's and PSD_X.VCD's offsets differ, and SVCD has the one PSD.)
  for want in "$format detected" " volume id: \`VideoCD'" "CD-ROM TRACKS \(1 - 3\)" \
    "  Flags: 0x0[01] \| NOS: 2 \| BSN: 1 \| LID: 1 \(rejected: no\)" "  play-item: SEGMENT\[0\] \(0x03e8\)" \
    "  default: disabled \| timeout: LID\[2\] @0x[0-9a-f]{4}" "  wait: 30 secs \| loop: 1 \(delayed: no\)" \
    "  ofs\[0\]: LID\[2\] @0x[0-9a-f]{4}" "  ofs\[1\]: LID\[3\] @0x[0-9a-f]{4}" \
    "  prev: disabled \| next: LID\[3\] @0x[0-9a-f]{4} \| return: LID\[1\] @0x0000" \
    "  prev: LID\[2\] @0x[0-9a-f]{4} \| next: LID\[4\] @0x[0-9a-f]{4} \| return: LID\[1\] @0x0000" \
    "  play-item\[0\]: SEQUENCE\[0\] \(0x0002\)" "  play-item\[0\]: SEQUENCE\[1\] \(0x0003\)" \
    " PSD\[03\] \(LID\[4\] @0x[0-9a-f]{4}\): end list descriptor"; do
    grep -qxE -- "$want" <<<"$info" || { echo "$info" >&2; fail "$name: vcd-info does not show '$want'"; }
  done
  # Three entries: the first track's start and its chapter, the second's start.
  if ! grep -qE '^ ENTRY\[01\]: track#  1 \(SEQUENCE\[0\]\), LSN ' <<<"$info" ||
    ! grep -qE '^ ENTRY\[02\]: track#  2 \(SEQUENCE\[1\]\), LSN ' <<<"$info"; then
    echo "$info" >&2
    fail "$name: no chapter in the first track"
  fi

  # The same image from Linux's vcdxbuild.
  (cd "$work/linux" && vcdxbuild "${args[@]}") >"$work/$name.linux.log" 2>&1 ||
    { cat "$work/$name.linux.log" >&2; fail "$name: Linux's vcdxbuild failed"; }
  [ "$(stat -c %s "$dir/$name.bin")" -eq "$(stat -c %s "$work/linux/$name.bin")" ] ||
    fail "$name: the image's size differs from Linux's vcdxbuild's"
  diff=$(differing_sectors "$dir/$name.bin" "$work/linux/$name.bin")
  case $diff in
    "" | "16 ") ;;
    *) fail "$name: the image differs from Linux's vcdxbuild's in sectors $diff" ;;
  esac
  cmp -s "$dir/$name.cue" "$work/linux/$name.cue" ||
    fail "$name: the cue sheet differs from Linux's vcdxbuild's"
  diff -u <(cd "$work/linux" && { vcd-info --no-banner --cue-file="$name.cue" &&
    vcd-info --no-banner --cue-file="$name.cue" --show-psd --show-entries-all; } 2>&1 |
    grep -v '^ preparer id: ') <(grep -v '^ preparer id: ' <<<"$info") >&2 ||
    fail "$name: vcd-info reads the two images differently"
  echo "check-vcdimager: $name: $format with a menu, two play lists and a chapter, the same image as Linux's vcdxbuild"
}

menu_clips vcd 352x288
check_menu vcd vcd 2.0 "VCD 2.0"
menu_clips svcd 704x576
check_menu svcd svcd 1.0 "SVCD"

# Run in a folder that holds a WNASPI32.DLL, the ASPI DLL that CD libraries
# on Windows look for, and with one on PATH: neither may be loaded.
"$here/check-planted-dlls.sh" --with "$fixtures/vcd-long.mpg" --with "$fixtures/vcd-short.mpg" \
  "$exe" WNASPI32.DLL -- --type=vcd2 --iso-volume-label=VideoCD --cue-file=videocd.cue \
  --bin-file=videocd.bin 'C:\disc\vcd-long.mpg' 'C:\disc\vcd-short.mpg' ||
  fail "vcdimager.exe loads a planted DLL"
"$here/check-planted-dlls.sh" --with "$dir/menu-vcd.xml" --with "$dir/menu-vcd.mpg" \
  --with "$dir/one-vcd.mpg" --with "$dir/two-vcd.mpg" \
  "$xexe" WNASPI32.DLL -- --cue-file=videocd.cue --bin-file=videocd.bin menu-vcd.xml ||
  fail "vcdxbuild.exe loads a planted DLL"
echo "check-vcdimager: $exe and $xexe passed"
