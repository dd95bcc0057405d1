# shellcheck shell=bash
# The emulated recorder (tests/recorder, libtest-recorder.so) as drive D: of
# a wine prefix, for cdrecord.exe under wine. Sourced by check-recorder.sh
# (cdrecord.exe alone) and burn-window-test.sh (Torvane.exe's burn window).
#
# wine turns the SCSI pass-through (SPTI) that cdrecord.exe sends to a CD-ROM
# drive into Linux SG_IO on the drive's device (dlls/ntdll/unix/cdrom.c).
# So D: is made a CD-ROM drive (HKLM\Software\Wine\Drives, d: = cdrom) whose
# device (dosdevices/d::) is a plain file, the recorder's node, and the
# recorder, preloaded into wine, answers the ioctls on any descriptor of that
# file (TEST_RECORDER_NODE). It keeps its disc in a state file from one run
# of cdrecord.exe to the next, and every sector written in another file.

# recorder_drive <work folder>: makes D: of $WINEPREFIX the recorder's drive,
# its node <work folder>/recorder.node. The wine server must be up.
recorder_drive() {
  local work=$1
  : >"$work/recorder.node"
  mkdir -p "$WINEPREFIX/drive_c/cd"
  ln -sfn ../drive_c/cd "$WINEPREFIX/dosdevices/d:"
  ln -sfn "$work/recorder.node" "$WINEPREFIX/dosdevices/d::"
  if ! /usr/lib/wine/wine64 reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f >"$work/reg.log" 2>&1; then
    cat "$work/reg.log" >&2
    echo "cannot make D: a CD-ROM drive" >&2
    return 1
  fi
}

# recorder_env <libtest-recorder.so> <work folder> <disc>: sets RECORDER_ENV,
# the environment (for env) of a wine program that is to find the recorder
# in D:, with <disc> in it when there is no state file yet (cdr74, cdrw,
# cdrw-written, ...). Its disc state, its sectors and its log are kept in the
# work folder: disc.state, sectors.raw, recorder.log. The recorder answers no
# /dev node of its own: only D:'s file is a recorder.
recorder_env() {
  # shellcheck disable=SC2034 # for the script that sources this file
  RECORDER_ENV=(LD_PRELOAD="$1" TEST_RECORDER_DISC="$3" TEST_RECORDER_NODE="$2/recorder.node"
    TEST_RECORDER_DEVICE=/nonexistent TEST_RECORDER_STATE="$2/disc.state" TEST_RECORDER_SECTORS="$2/sectors.raw"
    TEST_RECORDER_LOG="$2/recorder.log")
}

# recorder_image <folder>: a VCD 2.0 image of Debian's vcdimager in the
# folder, disc.cue and disc.bin, of two small clips of Debian's ffmpeg (a
# test pattern with a 1 kHz tone for 2 s, colour bars with a 2 kHz tone for
# 4 s), one.mpg and two.mpg.
recorder_image() {
  mkdir -p "$1"
  (cd "$1" &&
    ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=352x288:rate=25:duration=2 \
      -f lavfi -i sine=frequency=1000:duration=2 -target pal-vcd one.mpg &&
    ffmpeg -nostdin -v error -y -f lavfi -i smptebars=size=352x288:rate=25:duration=4 \
      -f lavfi -i sine=frequency=2000:duration=4 -target pal-vcd two.mpg &&
    vcdimager -t vcd2 -c disc.cue -b disc.bin one.mpg two.mpg >/dev/null)
}

# recorder_disc_state <work folder>: the disc's state (blank, complete, ...).
recorder_disc_state() {
  sed -n 's/^state //p' "$1/disc.state" 2>/dev/null
}

# recorder_holds_image <work folder> <cue sheet>: the disc is closed and holds
# the 150 sectors of the pause and then every byte of the cue sheet's .bin,
# with the cue sheet's tracks and the lead-out right after the .bin; prints
# what differs and fails otherwise.
recorder_holds_image() {
  local work=$1 cue=$2 bin sectors pause=$((150 * 2352)) tracks leadout state
  bin=$(dirname "$cue")/$(sed -n 's/^FILE "\(.*\)" BINARY.*/\1/p' "$cue" | head -n 1)
  [ -f "$bin" ] || { echo "the cue sheet $cue names no .bin beside it"; return 1; }
  [ -f "$work/sectors.raw" ] || { echo "nothing was written to the disc"; return 1; }
  sectors=$(stat -c %s "$work/sectors.raw")
  if [ "$sectors" -ne $((pause + $(stat -c %s "$bin"))) ]; then
    echo "the disc holds $sectors bytes from the pause on, the pause and the .bin are $((pause + $(stat -c %s "$bin")))"
    return 1
  fi
  cmp -s <(tail -c +$((pause + 1)) "$work/sectors.raw") "$bin" ||
    { echo "the disc's sectors after the pause differ from the .bin"; return 1; }
  state=$(recorder_disc_state "$work")
  [ "$state" = complete ] || { echo "the disc is left '$state', not closed"; return 1; }
  tracks=$(grep -c '^track ' "$work/disc.state" || true)
  [ "$tracks" -eq "$(grep -c '^ *TRACK ' "$cue")" ] ||
    { echo "the disc has $tracks tracks, the cue sheet $(grep -c '^ *TRACK ' "$cue")"; return 1; }
  leadout=$(sed -n 's/^leadout //p' "$work/disc.state")
  [ "$leadout" -eq $(($(stat -c %s "$bin") / 2352)) ] ||
    { echo "the lead-out is at sector $leadout, the .bin ends at $(($(stat -c %s "$bin") / 2352))"; return 1; }
  echo "the pause and the $(($(stat -c %s "$bin") / 2352)) sectors of the .bin, $tracks tracks, closed"
}
