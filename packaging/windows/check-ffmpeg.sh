#!/usr/bin/env bash
# Checks an ffmpeg.exe and ffprobe.exe for Windows under wine, in a throwaway
# prefix with no display, against the host's ffmpeg (the same Debian source):
#
#   - they import only DLLs of Windows and hold no build folder;
#   - ffmpeg.exe turns test clips made here (a 16:9 1280x720 H.264/AAC MP4
#     at 30 frames/s, a portrait phone clip with a rotation tag, a 25
#     frames/s VP9/Opus Matroska file, an MPEG-4 Part 2 clip without sound)
#     into NTSC and PAL VCD and SVCD files, with the arguments of Torvane's
#     conversion, the same for both programs; each result must have the
#     stream properties of Linux ffmpeg's result (codecs, frame size and
#     rate, display shape, sample rate, channels, bit rates, frame count,
#     length) and the same picture (PSNR);
#   - ffprobe.exe reads the clips and the results as Linux's ffprobe does;
#   - ffmpeg.exe makes a menu's thumbnail (PNG) and its VCD and SVCD stills
#     from it, with the arguments of Torvane's menu;
#   - Linux's vcdimager makes VCD and SVCD images of the Windows results
#     without a warning;
#   - no DLL put into the folder it runs in or into a folder on PATH is
#     loaded, under the names Windows builds of ffmpeg load at run time.
# Fails loudly otherwise.
#   packaging/windows/check-ffmpeg.sh <ffmpeg.exe> <ffprobe.exe>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)

# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 2 ] || { echo "usage: $0 <ffmpeg.exe> <ffprobe.exe>" >&2; exit 2; }
ffmpeg_exe=$(readlink -f "$1")
ffprobe_exe=$(readlink -f "$2")
[ -f "$ffmpeg_exe" ] || fail "no such file: $1"
[ -f "$ffprobe_exe" ] || fail "no such file: $2"
for tool in ffmpeg ffprobe vcdimager python3 x86_64-w64-mingw32-objdump x86_64-w64-mingw32-gcc-posix; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

# Imports: Windows' own DLLs only, found in the system folder before the
# current folder and PATH are searched. No folder of the build machine.
for exe in "$ffmpeg_exe" "$ffprobe_exe"; do
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
  [ -n "$imports" ] || fail "$(basename "$exe"): no imports read"
  for dll in $imports; do
    case $dll in
      kernel32.dll | msvcrt.dll | shell32.dll | bcrypt.dll | user32.dll | advapi32.dll | ole32.dll | psapi.dll) ;;
      *) fail "$(basename "$exe") imports $dll, which is not part of Windows" ;;
    esac
  done
  echo "check-ffmpeg: $(basename "$exe") imports ${imports//$'\n'/ }"
  # (ffmpeg's own /tmp/%sXXXXXX is a template for temporary files, only
  # used where Windows gives no temporary folder.)
  if strings -a "$exe" | grep -E '(^|[^A-Za-z0-9_])/(work|home|root|build|usr/(src|include|lib|share)|tmp/[^%])'; then
    fail "$(basename "$exe") holds a folder of the build machine"
  fi
  # Nothing is looked up by name at run time but Windows' own DLLs that
  # always come from the system folder (KnownDLLs). The one LoadLibrary the
  # programs hold is the C runtime's rand_s fallback, linked in with the
  # C++ runtime that zimg brings: LoadLibraryW(L"advapi32.dll"), reached
  # only through std::random_device, which nothing here uses. Every DLL
  # name in the program (ASCII or UTF-16) must be one of these.
  if grep -qE '\bLoadLibrary(Ex)?[AW]\b' <<<"$(x86_64-w64-mingw32-objdump -p "$exe")"; then
    named=$({ strings -a "$exe"; strings -a -el "$exe"; } | grep -oiE '[a-z0-9_.-]+\.dll' | tr '[:upper:]' '[:lower:]' | sort -u)
    for dll in $named; do
      case $dll in
        kernel32.dll | msvcrt.dll | advapi32.dll | shell32.dll | user32.dll | ole32.dll | psapi.dll | ntdll.dll | bcrypt.dll) ;;
        *) fail "$(basename "$exe") calls LoadLibrary and names $dll, which is no DLL of Windows' own" ;;
      esac
    done
    echo "check-ffmpeg: $(basename "$exe") calls LoadLibrary; the DLLs it names: ${named//$'\n'/ }"
  fi
done

wine_check_start ffmpeg
drive=$WINEPREFIX/drive_c
dir=$drive/check
mkdir -p "$dir" "$work/linux"
cp "$ffmpeg_exe" "$dir/ffmpeg.exe"
cp "$ffprobe_exe" "$dir/ffprobe.exe"

# The clips, made by the host's ffmpeg: 3 s each.
make_clip() {
  local name=$1
  shift
  ffmpeg -hide_banner -loglevel error -nostdin -y "$@" "$work/linux/$name" ||
    fail "the host's ffmpeg cannot make $name"
  cp "$work/linux/$name" "$dir/$name"
}
make_clip phone.mp4 -f lavfi -i testsrc2=size=1280x720:rate=30 -f lavfi -i sine=frequency=440:sample_rate=48000 \
  -t 3 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2
# Stored as landscape with a rotation, as phones record portrait video (the
# rotation is kept only when copying the streams).
ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i testsrc2=size=1280x720:rate=30 \
  -f lavfi -i sine=frequency=660:sample_rate=44100 -t 3 -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
  -c:a aac "$work/landscape.mp4" || fail "the host's ffmpeg cannot make landscape.mp4"
make_clip portrait.mp4 -i "$work/landscape.mp4" -c copy -metadata:s:v:0 rotate=90
ffprobe -v error -select_streams v -show_entries stream_side_data=rotation -of csv=p=0 "$dir/portrait.mp4" |
  grep -qx 90 || fail "portrait.mp4 has no rotation"
make_clip camera.mkv -f lavfi -i testsrc2=size=720x576:rate=25 -f lavfi -i sine=frequency=550:sample_rate=48000 \
  -t 3 -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 1M -c:a libopus -ac 2
make_clip silent.avi -f lavfi -i testsrc2=size=640x480:rate=30 -t 3 -c:v mpeg4 -q:v 4

# convert <clip> <target> <output>: the conversion's arguments, the same for
# both programs, with the paths as each system writes them.
conversion_args() {
  local clip=$1 target=$2 input=$3 output=$4 w h
  case $target in
    ntsc-vcd) w=352 h=240 ;;
    pal-vcd) w=352 h=288 ;;
    ntsc-svcd) w=480 h=480 ;;
    pal-svcd) w=480 h=576 ;;
  esac
  args=(-hide_banner -nostdin -y -loglevel error -i "$input")
  case $clip in
    silent.*) args+=(-f lavfi -i anullsrc=channel_layout=stereo:sample_rate=44100 -map 0:v:0 -map 1:a:0 -shortest) ;;
    *) args+=(-map 0:v:0 -map 0:a:0) ;;
  esac
  # Scaled into the 4:3 frame keeping the picture's shape (the frame's
  # pixels are not square), black bars around it. Stereo always: -target
  # svcd keeps the source's channel count.
  args+=(-vf "scale='if(gt(dar,4/3),$w,trunc($w*dar*3/4/2)*2)':'if(gt(dar,4/3),trunc($h*4/3/dar/2)*2,$h)',pad=$w:$h:(ow-iw)/2:(oh-ih)/2,setdar=4/3"
    -af aresample=async=1 -target "$target" -ac 2 -progress pipe:1 -nostats "$output")
}

probe_entries=format=format_name,duration,bit_rate:stream=codec_type,codec_name,width,height,display_aspect_ratio,r_frame_rate,bit_rate,sample_rate,channels,nb_read_frames
# props <ffprobe command...>: the properties compared, as JSON.
props() {
  "$@" -v error -of json -count_frames -show_entries "$probe_entries"
}

# compare_results <what> <linux.json> <windows.json> <target>: the same properties,
# within the format's limits.
compare_results() {
  python3 - "$@" <<'PY'
import json, sys
what, lin, win, target = sys.argv[1], json.load(open(sys.argv[2])), json.load(open(sys.argv[3])), sys.argv[4]
def fail(msg):
    print("check-ffmpeg: FAILED: %s: %s" % (what, msg), file=sys.stderr); sys.exit(1)
def streams(j):
    return {s["codec_type"]: s for s in j["streams"]}
ls, ws = streams(lin), streams(win)
if sorted(ls) != sorted(ws) or sorted(ls) != ["audio", "video"]:
    fail("streams %s on Linux, %s on Windows" % (sorted(ls), sorted(ws)))
if lin["format"]["format_name"] != win["format"]["format_name"] or win["format"]["format_name"] != "mpeg":
    fail("format %s / %s" % (lin["format"]["format_name"], win["format"]["format_name"]))
vcd = target.endswith("-vcd")
pal = target.startswith("pal")
expect = {
    "video": {"codec_name": "mpeg1video" if vcd else "mpeg2video",
              "width": 352 if vcd else 480,
              "height": (288 if vcd else 576) if pal else (240 if vcd else 480),
              "r_frame_rate": "25/1" if pal else "30000/1001"},
    "audio": {"codec_name": "mp2", "sample_rate": "44100", "channels": 2},
}
for kind, fields in expect.items():
    for key, value in fields.items():
        if ls[kind].get(key) != value or ws[kind].get(key) != value:
            fail("%s %s: %r on Linux, %r on Windows, %r expected" % (kind, key, ls[kind].get(key), ws[kind].get(key), value))
    if kind == "video":
        # 4:3 on the screen, as near as MPEG-1's aspect codes get.
        ld, wd = ls[kind].get("display_aspect_ratio", ""), ws[kind].get("display_aspect_ratio", "")
        n, _, d = wd.partition(":")
        if ld != wd or not d or abs(int(n) / int(d) - 4 / 3) > 0.01:
            fail("display aspect ratio %s on Linux, %s on Windows, 4:3 expected" % (ld, wd))
    if ls[kind].get("nb_read_frames") != ws[kind].get("nb_read_frames"):
        fail("%s frames: %s on Linux, %s on Windows" % (kind, ls[kind].get("nb_read_frames"), ws[kind].get("nb_read_frames")))
    # The header's rate: MPEG-2 video may leave it out (variable rate).
    if ls[kind].get("bit_rate") != ws[kind].get("bit_rate"):
        fail("%s bit rate %s on Linux, %s on Windows" % (kind, ls[kind].get("bit_rate"), ws[kind].get("bit_rate")))
def rate(value):
    return int(value) if value and value.isdigit() else 0
vb, ab = rate(ws["video"].get("bit_rate")), rate(ws["audio"].get("bit_rate"))
if vcd and not 0 < vb <= 1152000:
    fail("video bit rate %d, at most 1152000 expected" % vb)
if not vcd and vb > 2600000:
    fail("video bit rate %d, at most 2600000 expected" % vb)
# What the whole file takes: within 5 % of Linux's.
lb, wb = rate(lin["format"].get("bit_rate")), rate(win["format"].get("bit_rate"))
if not lb or abs(lb - wb) > lb * 0.05:
    fail("file bit rate %d on Linux, %d on Windows" % (lb, wb))
if ab != 224000:
    fail("audio bit rate %d, 224000 expected" % ab)
ld, wd = float(lin["format"]["duration"]), float(win["format"]["duration"])
if abs(ld - wd) > 0.05 or not 2.8 <= wd <= 3.3:
    fail("length %.3f s on Linux, %.3f s on Windows" % (ld, wd))
print("check-ffmpeg: %s: %s %sx%s %s, mp2 44100 Hz 2 ch %d bit/s, %s video frames, %.2f s, %d bit/s in all, as on Linux"
      % (what, ws["video"]["codec_name"], ws["video"]["width"], ws["video"]["height"],
         ws["video"]["r_frame_rate"], ab, ws["video"]["nb_read_frames"], wd, wb))
PY
}

# The same picture: the two results' mean PSNR (inf when identical).
same_picture() {
  local what=$1 a=$2 b=$3 psnr
  psnr=$(ffmpeg -hide_banner -nostdin -i "$a" -i "$b" -lavfi '[0:v][1:v]psnr' -f null - 2>&1 |
    sed -n 's/.*PSNR .* average:\([0-9.inf]*\).*/\1/p' | tail -n 1)
  [ -n "$psnr" ] || fail "$what: no PSNR between the Linux and the Windows result"
  case $psnr in
    inf) ;;
    *) python3 -c "import sys; sys.exit(0 if float('$psnr') >= 40 else 1)" ||
      fail "$what: the pictures differ (PSNR $psnr dB)" ;;
  esac
  echo "check-ffmpeg: $what: the same picture as Linux's (PSNR $psnr dB)"
}

# ffprobe.exe reads a file as Linux's ffprobe does.
same_probe() {
  local name=$1 linux_path=$2 win_name=$3
  props ffprobe "$linux_path" >"$work/probe.linux.json" || fail "ffprobe cannot read $name"
  (cd "$dir" && props /usr/lib/wine/wine64 'C:\check\ffprobe.exe' "C:\\check\\$win_name") \
    >"$work/probe.win.json" 2>"$work/probe.err" || { cat "$work/probe.err" >&2; fail "ffprobe.exe cannot read $name"; }
  python3 - "$name" "$work/probe.linux.json" "$work/probe.win.json" <<'PY' || fail "ffprobe.exe reads $name differently"
import json, sys
name, a, b = sys.argv[1], json.load(open(sys.argv[2])), json.load(open(sys.argv[3]))
if a != b:
    print("Linux:   ", json.dumps(a, sort_keys=True), "\nWindows: ", json.dumps(b, sort_keys=True), file=sys.stderr)
    sys.exit(1)
print("check-ffmpeg: ffprobe.exe reads %s as Linux's ffprobe: %s" % (name, ", ".join(
    "%s %s" % (s["codec_type"], s["codec_name"]) for s in a["streams"])))
PY
}

for clip in phone.mp4 portrait.mp4 camera.mkv silent.avi; do
  same_probe "$clip" "$work/linux/$clip" "$clip"
  for target in ntsc-vcd pal-vcd ntsc-svcd pal-svcd; do
    out=${clip%.*}.$target.mpg
    conversion_args "$clip" "$target" "$work/linux/$clip" "$work/linux/$out"
    ffmpeg "${args[@]}" >"$work/progress.linux" 2>"$work/err.linux" ||
      { cat "$work/err.linux" >&2; fail "$clip -> $target: Linux's ffmpeg failed"; }
    conversion_args "$clip" "$target" "C:\\check\\$clip" "C:\\check\\$out"
    rc=0
    (cd "$dir" && /usr/lib/wine/wine64 'C:\check\ffmpeg.exe' "${args[@]}") >"$work/progress.win" 2>"$work/err.win" || rc=$?
    [ "$rc" -eq 0 ] || { cat "$work/err.win" >&2; fail "$clip -> $target: ffmpeg.exe exited with $rc"; }
    [ -s "$work/err.win" ] && { cat "$work/err.win" >&2; fail "$clip -> $target: ffmpeg.exe wrote errors"; }
    tail -n 1 "$work/progress.win" | tr -d "\r" | grep -qx 'progress=end' ||
      fail "$clip -> $target: ffmpeg.exe's progress does not end with progress=end"
    props ffprobe "$work/linux/$out" >"$work/linux.json"
    props ffprobe "$dir/$out" >"$work/win.json"
    compare_results "$clip -> $target" "$work/linux.json" "$work/win.json" "$target"
    same_picture "$clip -> $target" "$work/linux/$out" "$dir/$out"
  done
done
same_probe phone.ntsc-vcd.mpg "$dir/phone.ntsc-vcd.mpg" phone.ntsc-vcd.mpg

# Linux's vcdimager takes the Windows results without a warning.
image() {
  local name=$1 type=$2
  shift 2
  (cd "$dir" && vcdimager --type="$type" --cue-file="$name.cue" --bin-file="$name.bin" "$@") >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; fail "vcdimager --type=$type: failed on ffmpeg.exe's files"; }
  if grep -E 'WARN|ERROR' "$work/$name.log"; then
    fail "vcdimager --type=$type warns about ffmpeg.exe's files"
  fi
  echo "check-ffmpeg: vcdimager --type=$type: $* without a warning"
}
image ntsc-vcd vcd2 phone.ntsc-vcd.mpg silent.ntsc-vcd.mpg
image pal-vcd vcd2 camera.pal-vcd.mpg portrait.pal-vcd.mpg
image ntsc-svcd svcd phone.ntsc-svcd.mpg silent.ntsc-svcd.mpg
image pal-svcd svcd camera.pal-svcd.mpg portrait.pal-svcd.mpg

# The videos people still hold, one short clip of each family, made here by
# the host's ffmpeg from test patterns (small frames, 1.5 s, so that the
# decodes under wine stay quick). Families the host's ffmpeg cannot write
# are not here: WMV 9/VC-1, RealVideo 4 and Cook, and AMR (Debian's ffmpeg
# has no encoder for them).
export SVT_LOG=1   # SVT-AV1: errors only
qcif=(-f lavfi -i testsrc2=size=176x144:rate=25)
qvga=(-f lavfi -i testsrc2=size=320x240:rate=25)
tone() { echo "-f lavfi -i sine=frequency=440:sample_rate=$1"; }
corpus=()
add_clip() {
  corpus+=("$1")
  make_clip "$@"
}
# shellcheck disable=SC2046 # tone gives words
{
  add_clip wmv8.wmv "${qcif[@]}" $(tone 44100) -t 1.5 -c:v wmv2 -c:a wmav2 -f asf
  add_clip divx3.avi "${qcif[@]}" $(tone 44100) -t 1.5 -c:v msmpeg4 -c:a libmp3lame
  add_clip dv-pal.avi -f lavfi -i testsrc2=size=720x576:rate=25 $(tone 48000) -t 1 -c:v dvvideo -pix_fmt yuv420p -c:a pcm_s16le
  add_clip mjpeg.avi "${qvga[@]}" $(tone 44100) -t 1.5 -c:v mjpeg -pix_fmt yuvj420p -c:a adpcm_ima_wav
  add_clip flash.flv "${qcif[@]}" $(tone 22050) -t 1.5 -c:v flv -c:a libmp3lame
  add_clip real.rm "${qcif[@]}" $(tone 8000) -t 1.5 -c:v rv20 -c:a real_144 -ac 1
  add_clip av1.webm "${qvga[@]}" $(tone 48000) -t 1.5 -c:v libsvtav1 -preset 12 -c:a libopus
  add_clip theora.ogv "${qcif[@]}" $(tone 44100) -t 1.5 -c:v libtheora -c:a libvorbis
  add_clip prores.mov "${qcif[@]}" $(tone 48000) -t 1.5 -c:v prores_ks -c:a pcm_s24le
  add_clip h263.3gp "${qcif[@]}" $(tone 22050) -t 1.5 -c:v h263 -c:a aac -ac 1
  add_clip asp.mp4 "${qvga[@]}" $(tone 44100) -t 1.5 -c:v mpeg4 -bf 2 -flags +qpel+mv4 -c:a aac
  # An iPhone's HDR: HEVC 10-bit, HLG transfer, BT.2020 colours.
  add_clip hlg.mov "${qvga[@]}" $(tone 44100) -t 1.5 \
    -vf zscale=tin=bt709:min=bt709:pin=bt709:rin=tv:t=arib-std-b67:p=bt2020:m=bt2020nc:r=tv,format=yuv420p10le \
    -c:v libx265 -preset ultrafast -x265-params log-level=error \
    -color_primaries bt2020 -color_trc arib-std-b67 -colorspace bt2020nc -tag:v hvc1 -c:a aac
}

# decoded <log>: "<stream> <type> <frames>" for each input stream, from the
# end of a decode at -v verbose.
decoded() {
  tr -d '\r' <"$1" |
    sed -n 's/^ *Input stream #\([0-9:]*\) (\([a-z]*\)): .*; \([0-9]*\) frames decoded.*/\1 \2 \3/p'
}
# Lines that say something went wrong.
error_lines() {
  tr -d '\r' <"$1" | grep -iE 'error|invalid|not found|unsupported|no decoder|could not' || true
}

# Each clip: ffprobe.exe reads it as Linux's ffprobe does (streams, codecs,
# frame counts), and ffmpeg.exe decodes every stream of it with as many
# frames as Linux's ffmpeg, with no error that Linux's does not give.
for clip in "${corpus[@]}"; do
  same_probe "$clip" "$work/linux/$clip" "$clip"
  ffmpeg -hide_banner -nostdin -v verbose -i "$work/linux/$clip" -map 0 -f null - >/dev/null 2>"$work/dec.linux" ||
    { tail -n 20 "$work/dec.linux" >&2; fail "$clip: Linux's ffmpeg cannot decode it"; }
  rc=0
  (cd "$dir" && /usr/lib/wine/wine64 'C:\check\ffmpeg.exe' -hide_banner -nostdin -v verbose \
    -i "C:\\check\\$clip" -map 0 -f null -) >/dev/null 2>"$work/dec.win" || rc=$?
  [ "$rc" -eq 0 ] || { tail -n 20 "$work/dec.win" >&2; fail "$clip: ffmpeg.exe cannot decode it (exit $rc)"; }
  linux=$(decoded "$work/dec.linux")
  win=$(decoded "$work/dec.win")
  [ "$(wc -l <<<"$linux")" -ge 2 ] && ! grep -q ' 0$' <<<"$linux" ||
    fail "$clip: Linux's ffmpeg decoded no picture or no sound: $linux"
  [ "$linux" = "$win" ] ||
    fail "$clip: decoded frames: Linux ${linux//$'\n'/, }; Windows ${win//$'\n'/, }"
  if [ "$(error_lines "$work/dec.win" | wc -l)" -gt "$(error_lines "$work/dec.linux" | wc -l)" ]; then
    error_lines "$work/dec.win" >&2
    fail "$clip: ffmpeg.exe reports errors that Linux's ffmpeg does not"
  fi
  echo "check-ffmpeg: ffmpeg.exe decodes $clip as Linux's ffmpeg: ${win//$'\n'/, } frames"
done

# The conversion's colour and field filters on the clips that need them,
# the same on both systems: the HLG clip tone-mapped to SDR (zimg's zscale
# and tonemap) and the DV clip's fields deinterlaced (bwdif), each then
# scaled with the BT.601 matrix into a PAL VCD.
filter_args() {  # filter_args <input> <filters> <output>: sets args
  args=(-hide_banner -nostdin -y -loglevel error -i "$1" -map 0:v:0 -map 0:a:0
    -vf "$2,scale=352:288:in_color_matrix=auto:out_color_matrix=bt601,setdar=4/3"
    -af aresample=async=1 -target pal-vcd -ac 2 "$3")
}
filtered() {  # filtered <clip> <filters> <output>
  local clip=$1 vf=$2 output=$3 rc=0
  filter_args "$work/linux/$clip" "$vf" "$work/linux/$output"
  ffmpeg "${args[@]}" 2>"$work/err.linux" ||
    { cat "$work/err.linux" >&2; fail "$clip -> $output: Linux's ffmpeg failed"; }
  filter_args "C:\\check\\$clip" "$vf" "C:\\check\\$output"
  (cd "$dir" && /usr/lib/wine/wine64 'C:\check\ffmpeg.exe' "${args[@]}") 2>"$work/err.win" || rc=$?
  [ "$rc" -eq 0 ] && [ ! -s "$work/err.win" ] || { cat "$work/err.win" >&2; fail "$clip -> $output: ffmpeg.exe failed ($rc)"; }
  props ffprobe "$work/linux/$output" >"$work/linux.json"
  props ffprobe "$dir/$output" >"$work/win.json"
  python3 - "$clip" "$work/linux.json" "$work/win.json" <<'PY2' || fail "$clip -> $output differs from Linux's"
import json, sys
clip, a, b = sys.argv[1], json.load(open(sys.argv[2])), json.load(open(sys.argv[3]))
for s, t in zip(a["streams"], b["streams"]):
    if s != t:
        print("Linux:   ", s, "\nWindows: ", t, file=sys.stderr); sys.exit(1)
if len(a["streams"]) != 2 or len(b["streams"]) != 2:
    sys.exit(1)
PY2
  same_picture "$clip -> $output" "$work/linux/$output" "$dir/$output"
}
filtered hlg.mov "zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0,zscale=t=bt709:m=bt709:r=tv,format=yuv420p" hlg.sdr.mpg
filtered dv-pal.avi "bwdif=mode=send_frame:parity=auto:deint=interlaced" dv-pal.bwdif.mpg
filtered dv-pal.avi "yadif=mode=send_frame:parity=auto:deint=interlaced" dv-pal.yadif.mpg
filtered asp.mp4 "idet,setfield=prog,setparams=color_primaries=bt709:color_trc=bt709:colorspace=bt709,colorspace=all=bt601-6-625:iall=bt709" asp.601.mpg

# A menu's pictures, with the arguments of Torvane's (discmenu's thumbnail
# and still lines): a thumbnail taken a second into a clip (the thumbnail
# filter, a PNG picture), then that picture as a VCD still (MPEG-1,
# 352x288) and an SVCD one (MPEG-2 with scan information, 704x576).
menu_picture() {  # menu_picture <output> <size> <ffmpeg.exe's arguments...>
  local output=$1 size=$2 rc=0 got
  shift 2
  (cd "$dir" && /usr/lib/wine/wine64 'C:\check\ffmpeg.exe' "$@") 2>"$work/err.win" || rc=$?
  [ "$rc" -eq 0 ] && [ ! -s "$work/err.win" ] ||
    { tr -d '\r' <"$work/err.win" >&2; fail "$output: ffmpeg.exe failed ($rc)"; }
  got=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=width,height,nb_read_frames \
    -of csv=p=0 "$dir/$output" | head -n 1 | sed 's/,*$//') || fail "$output: Linux's ffprobe cannot read it"
  [ "$got" = "$size,1" ] || fail "$output: '$got', not one picture of $size"
  echo "check-ffmpeg: ffmpeg.exe makes a menu's $output, one picture of ${size/,/x}"
}
menu_picture thumb.png 208,156 -nostdin -hide_banner -v error -nostats -y -ss 1 -i 'file:C:\check\phone.mp4' \
  -map 0:v:0 -vf thumbnail=25,scale=208:156 -frames:v 1 -c:v png -f image2 'file:C:\check\thumb.png'
menu_picture still.vcd.mpg 352,288 -nostdin -hide_banner -v error -nostats -y -i 'file:C:\check\thumb.png' \
  -vf scale=352:288,format=yuv420p -frames:v 1 -c:v mpeg1video -q:v 2 -f vcd 'file:C:\check\still.vcd.mpg'
menu_picture still.svcd.mpg 704,576 -nostdin -hide_banner -v error -nostats -y -i 'file:C:\check\thumb.png' \
  -vf scale=704:576,format=yuv420p -frames:v 1 -c:v mpeg2video -q:v 2 -scan_offset 1 -f svcd \
  'file:C:\check\still.svcd.mpg'

# What ffmpeg.exe reads against what Linux's ffmpeg reads: the decoders and
# demuxers Windows lacks, each with the reason it may lack it. Anything
# else missing fails.
names() {  # names <list output>: the second column after the "--" line
  tr -d '\r' | awk 'f && NF >= 2 { print $2 } /^ *-+ *$/ { f = 1 }' | tr ',' '\n' | sort -u
}
lacking_reason() {  # lacking_reason <kind> <name>: why Windows may lack it, or nothing
  case $2 in
    lib* | *_libopencore_* | avisynth | vapoursynth) echo "outside library" ;;
    *_cuvid | *_qsv | *_v4l2m2m | *_mediacodec | *_mmal | *_rkmpp | *_crystalhd | *_vaapi | *_vdpau | *_amf)
      echo "hardware" ;;
    # libxml2: an outside library that --disable-autodetect keeps out (what
    # needs it, by configure's *_deps). zlib is linked in: PNG and the rest
    # that need it must be there.
    dash | imf) echo "outside library (libxml2)" ;;
    # Demuxers that need the network (--disable-network).
    rtp | rtsp | sap | sdp | hls | mpjpeg_protocol) echo "network" ;;
    *) grep -qx "$2" "$work/devices" && echo "device" ;;
  esac
}
ffmpeg -hide_banner -devices 2>/dev/null | names >"$work/devices"
for kind in decoders demuxers; do
  ffmpeg -hide_banner "-$kind" 2>/dev/null | names >"$work/$kind.linux"
  (cd "$dir" && /usr/lib/wine/wine64 'C:\check\ffmpeg.exe' -hide_banner "-$kind") 2>/dev/null | names >"$work/$kind.win"
  [ -s "$work/$kind.win" ] || fail "ffmpeg.exe lists no $kind"
  unexplained=()
  echo "check-ffmpeg: $(wc -l <"$work/$kind.win") $kind on Windows, $(wc -l <"$work/$kind.linux") on Linux; Windows lacks:"
  while read -r name; do
    reason=$(lacking_reason "$kind" "$name" || true)
    echo "check-ffmpeg:   $name (${reason:-NO REASON})"
    [ -n "$reason" ] || unexplained+=("$name")
  done < <(comm -23 "$work/$kind.linux" "$work/$kind.win")
  extra=$(comm -13 "$work/$kind.linux" "$work/$kind.win" | tr '\n' ' ')
  [ -z "$extra" ] || echo "check-ffmpeg: $kind on Windows only: $extra"
  [ ${#unexplained[@]} -eq 0 ] || fail "ffmpeg.exe lacks $kind that Linux's ffmpeg has: ${unexplained[*]}"
done

# Planted DLLs: the DLLs that Windows builds of ffmpeg load at run time
# when hardware decoding, AviSynth or Media Foundation is built in. None of
# them may be loaded from the folder the tools run in or from PATH
# (check-planted-dlls.sh: a conversion and a look at its source).
planted=(d3d11.dll dxgi.dll dxva2.dll nvcuda.dll mfplat.dll avisynth.dll vulkan-1.dll opencl.dll)
conversion_args phone.mp4 pal-vcd 'C:\disc\phone.mp4' 'C:\disc\planted.mpg'
"$here/check-planted-dlls.sh" --with "$dir/phone.mp4" "$ffmpeg_exe" "${planted[@]}" -- "${args[@]}" |
  grep '^check-planted-dlls:' || fail "ffmpeg.exe: the planted DLLs' check failed"
"$here/check-planted-dlls.sh" --with "$dir/phone.mp4" "$ffprobe_exe" "${planted[@]}" \
  -- -v error -show_streams 'C:\disc\phone.mp4' |
  grep '^check-planted-dlls:' || fail "ffprobe.exe: the planted DLLs' check failed"
echo "check-ffmpeg: $ffmpeg_exe and $ffprobe_exe passed"
