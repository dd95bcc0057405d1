#!/usr/bin/env bash
# The bundled cdrecord.exe under wine against the emulated recorder
# (tests/recorder, libtest-recorder.so), in a throwaway headless prefix:
#   - drive D: is a CD-ROM drive (HKLM\Software\Wine\Drives) whose device
#     (dosdevices/d::) is a plain file, the recorder's node; wine hands
#     cdrecord.exe's SCSI pass-through (SPTI) on D: to Linux SG_IO on that
#     file's descriptor, and the recorder, preloaded into wine, answers there
#     (TEST_RECORDER_NODE);
#   - "cdrecord.exe -scanbus" lists the recorder with its vendor and model;
#   - the burn window's erase line blanks a written CD-RW;
#   - the burn window's burn line, with that address and a VCD 2.0 image that
#     Debian's vcdimager makes from two small clips, writes the disc: the
#     pause, then every byte of the .bin, closed.
# Not part of the Windows stages of dev.sh: see docs/testing.md for what it
# finds.
#   packaging/windows/check-recorder.sh <cdrecord.exe> <libtest-recorder.so>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
exe=$(readlink -f "$1")
lib=$(readlink -f "$2")
if [ ! -f "$exe" ] || [ ! -f "$lib" ]; then
  echo "check-recorder: usage: $0 <cdrecord.exe> <libtest-recorder.so>" >&2
  exit 2
fi

work=$(mktemp -d /tmp/torvane-recorder.XXXXXX)
# shellcheck source=wine-prefix.sh
source "$here/wine-prefix.sh"
export WINEDEBUG=${WINEDEBUG:--all} DISPLAY='' WAYLAND_DISPLAY=''
trap 'wine_prefix_stop; rm -rf "$work"' EXIT
wine_prefix_start "$work/prefix"

# Drive D:, a CD-ROM drive whose device is the recorder's node.
: >"$work/recorder.node"
mkdir -p "$WINEPREFIX/drive_c/cd" "$WINEPREFIX/drive_c/Program Files/Torvane" "$WINEPREFIX/drive_c/work"
ln -sfn ../drive_c/cd "$WINEPREFIX/dosdevices/d:"
ln -sfn "$work/recorder.node" "$WINEPREFIX/dosdevices/d::"
/usr/lib/wine/wine64 reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f >"$work/reg.log" 2>&1 ||
  { cat "$work/reg.log" >&2; echo "check-recorder: cannot make D: a CD-ROM drive" >&2; exit 1; }
cp "$exe" "$WINEPREFIX/drive_c/Program Files/Torvane/cdrecord.exe"

failed=0
fail() {
  echo "check-recorder: $*" >&2
  failed=1
}

# recorder <name> <arguments...>: cdrecord.exe run with the recorder
# preloaded; output in $work/<name>.log, exit status in $rc.
recorder() {
  local name=$1
  shift
  rc=0
  (cd "$WINEPREFIX/drive_c/work" &&
    LD_PRELOAD=$lib TEST_RECORDER_DISC=${TEST_RECORDER_DISC:-cdr74} TEST_RECORDER_NODE=$work/recorder.node TEST_RECORDER_DEVICE=/nonexistent \
      TEST_RECORDER_STATE=$work/disc.state TEST_RECORDER_SECTORS=$work/sectors.raw \
      TEST_RECORDER_LOG=$work/recorder.log \
      timeout 120 /usr/lib/wine/wine64 'C:\Program Files\Torvane\cdrecord.exe' "$@") >"$work/$name.log" 2>&1 || rc=$?
  echo "---- cdrecord.exe $* (exit $rc)"
  sed 's/^/  | /' "$work/$name.log"
}

recorder scan -scanbus
line=$(grep -E "'TORVANE ' 'TEST RECORDER   ' '1.00' Removable CD-ROM" "$work/scan.log" || true)
[ -n "$line" ] || fail "-scanbus does not list the recorder"
address=$(sed -E 's/^[[:space:]]*([0-9]+,[0-9]+,[0-9]+).*/\1/' <<<"$line")

if [ -n "$line" ]; then
  # The image: two clips, a VCD 2.0 image of Debian's vcdimager.
  (cd "$WINEPREFIX/drive_c/work" &&
    ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=352x288:rate=25:duration=2 \
      -f lavfi -i sine=frequency=1000:duration=2 -target pal-vcd one.mpg &&
    ffmpeg -nostdin -v error -y -f lavfi -i smptebars=size=352x288:rate=25:duration=4 \
      -f lavfi -i sine=frequency=2000:duration=4 -target pal-vcd two.mpg &&
    vcdimager -t vcd2 -c disc.cue -b disc.bin one.mpg two.mpg >/dev/null)
  recorder burn "dev=$address" -v -dao driveropts=burnfree 'cuefile=C:\work\disc.cue'
  [ "$rc" -eq 0 ] || fail "the burn exits $rc"
  bin=$WINEPREFIX/drive_c/work/disc.bin
  if ! cmp -s <(tail -c +$((150 * 2352 + 1)) "$work/sectors.raw") "$bin"; then
    fail "the disc does not hold the .bin after the pause"
  fi
  grep -q '^state complete$' "$work/disc.state" || fail "the disc is not closed"
  grep -q 'Fixating\.\.\.' "$work/burn.log" || fail "the burn did not reach fixating"
fi

if [ -n "$line" ]; then
  # Erase the CD: a written CD-RW comes out blank.
  rm -f "$work/disc.state"
  TEST_RECORDER_DISC=cdrw-written recorder erase "dev=$address" blank=fast
  [ "$rc" -eq 0 ] || fail "the erase exits $rc"
  grep -q '^state blank$' "$work/disc.state" || fail "the erase left the CD-RW written"
fi

echo "---- the recorder's log"
sed 's/^/  | /' "$work/recorder.log" 2>/dev/null | head -200 || true
[ "$failed" -eq 0 ] || { echo "check-recorder: FAILED" >&2; exit 1; }
echo "check-recorder: passed"
