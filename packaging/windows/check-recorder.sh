#!/usr/bin/env bash
# The bundled cdrecord.exe under wine against the emulated recorder
# (tests/recorder, libtest-recorder.so), in a throwaway headless prefix, with
# the recorder as drive D: (recorder-drive.sh):
#   - "cdrecord.exe -scanbus" lists the recorder with its vendor and model;
#   - the burn window's burn line, with that address and a VCD 2.0 image that
#     Debian's vcdimager makes from two small clips, writes the disc: the
#     pause, then every byte of the .bin, closed;
#   - the burn window's erase line blanks a written CD-RW;
#   - 90- and 99-minute blanks: an image up to the disc's reported size
#     burns with the burn window's line as it is; one sector more is refused
#     with wodim's notices unless -overburn (the Overburn box) is given.
# Run by dev.sh's Windows tools stage after cdrecord.exe's own check; the
# same burn through Torvane.exe's burn window is burn-window-test.sh's.
#   packaging/windows/check-recorder.sh <cdrecord.exe> <libtest-recorder.so>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
exe=$(readlink -f "$1")
lib=$(readlink -f "$2")
if [ ! -f "$exe" ] || [ ! -f "$lib" ]; then
  echo "check-recorder: usage: $0 <cdrecord.exe> <libtest-recorder.so>" >&2
  exit 2
fi

# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=recorder-drive.sh
source "$here/recorder-drive.sh"
wine_check_start recorder "${WINEDEBUG:--all}"

# Drive D: is the recorder; cdrecord.exe in Torvane's folder.
recorder_drive "$work" || exit 1
mkdir -p "$WINEPREFIX/drive_c/Program Files/Torvane" "$WINEPREFIX/drive_c/work"
cp "$exe" "$WINEPREFIX/drive_c/Program Files/Torvane/cdrecord.exe"

failed=0 fail_later=1

# recorder <name> <arguments...>: cdrecord.exe run with the recorder
# preloaded, its disc $disc when it has none yet; output in $work/<name>.log,
# exit status in $rc.
disc=cdr74
extra_env=()  # more of the recorder's variables, after its own
recorder() {
  local name=$1
  shift
  rc=0
  recorder_env "$lib" "$work" "$disc"
  RECORDER_ENV+=("${extra_env[@]}")
  (cd "$WINEPREFIX/drive_c/work" &&
    env "${RECORDER_ENV[@]}" timeout 120 /usr/lib/wine/wine64 'C:\Program Files\Torvane\cdrecord.exe' "$@") \
    >"$work/$name.log" 2>&1 || rc=$?
  echo "---- cdrecord.exe $* (exit $rc)"
  sed 's/^/  | /' "$work/$name.log"
}

recorder scan -scanbus
line=$(grep -E "'TORVANE ' 'TEST RECORDER   ' '1.00' Removable CD-ROM" "$work/scan.log" || true)
[ -n "$line" ] || fail "-scanbus does not list the recorder"
address=$(sed -E 's/^[[:space:]]*([0-9]+,[0-9]+,[0-9]+).*/\1/' <<<"$line")

if [ -n "$line" ]; then
  # The image: two clips, a VCD 2.0 image of Debian's vcdimager.
  recorder_image "$WINEPREFIX/drive_c/work" || fail "the image could not be made"
  recorder burn "dev=$address" -v -dao driveropts=burnfree 'cuefile=C:\work\disc.cue'
  [ "$rc" -eq 0 ] || fail "the burn exits $rc"
  if disc_now=$(recorder_holds_image "$work" "$WINEPREFIX/drive_c/work/disc.cue"); then
    echo "check-recorder: the disc holds $disc_now"
  else
    fail "$disc_now"
  fi
  grep -q 'Fixating\.\.\.' "$work/burn.log" || fail "the burn did not reach fixating"
fi

if [ -n "$line" ]; then
  # Erase the CD: a written CD-RW comes out blank.
  rm -f "$work/disc.state"
  disc=cdrw-written
  recorder erase "dev=$address" blank=fast
  [ "$rc" -eq 0 ] || fail "the erase exits $rc"
  [ "$(recorder_disc_state "$work")" = blank ] || fail "the erase left the CD-RW $(recorder_disc_state "$work")"
fi

if [ -n "$line" ]; then
  # Long blanks, with a sparse .bin of one mode 2 track; the sectors written
  # are not kept (TEST_RECORDER_SECTORS empty).
  long() {  # long <name> <disc> <sectors> <slack> [-overburn]
    local name=$1 sectors=$3 slack=$4
    disc=$2
    rm -f "$work/disc.state"
    rm -f "$WINEPREFIX/drive_c/work/long.bin"
    truncate -s $((sectors * 2352)) "$WINEPREFIX/drive_c/work/long.bin"
    printf 'FILE "long.bin" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n' \
      >"$WINEPREFIX/drive_c/work/long.cue"
    extra_env=(TEST_RECORDER_SLACK="$slack" TEST_RECORDER_SECTORS=)
    recorder "$name" "dev=$address" -v -dao driveropts=burnfree "${@:5}" 'cuefile=C:\work\long.cue'
    extra_env=()
  }
  long at90 cdr90 404849 0
  [ "$rc" -eq 0 ] && [ "$(recorder_disc_state "$work")" = complete ] ||
    fail "an image of a 90-minute disc's size: exit $rc, disc $(recorder_disc_state "$work")"
  long at99 cdr99 449849 0
  [ "$rc" -eq 0 ] && [ "$(recorder_disc_state "$work")" = complete ] ||
    fail "an image of a 99-minute disc's size: exit $rc, disc $(recorder_disc_state "$work")"
  long over90 cdr90 404850 0
  [ "$rc" -ne 0 ] && [ "$(recorder_disc_state "$work")" = blank ] ||
    fail "one sector over a 90-minute disc without -overburn: exit $rc, disc $(recorder_disc_state "$work")"
  grep -q 'Notice: Use -overburn option to write more than the official disk capacity' "$work/over90.log" ||
    fail "no notice of -overburn for an image over the disc"
  long over90-overburn cdr90 404850 300 -overburn
  [ "$rc" -eq 0 ] && [ "$(recorder_disc_state "$work")" = complete ] ||
    fail "one sector over a 90-minute disc with -overburn: exit $rc, disc $(recorder_disc_state "$work")"
  rm -f "$WINEPREFIX/drive_c/work/long.bin"
fi

echo "---- the recorder's log"
sed 's/^/  | /' "$work/recorder.log" 2>/dev/null | head -200 || true
[ "$failed" -eq 0 ] || { echo "check-recorder: FAILED" >&2; exit 1; }
echo "check-recorder: passed"
