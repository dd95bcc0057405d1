#!/usr/bin/env bash
# The zip's Torvane.exe burns a disc under wine, through its burn window, as a
# user burns one: the zip unpacked into "C:\Program Files\Torvane" of a fresh
# prefix on Xvfb, drive D: the emulated recorder (tests/recorder,
# libtest-recorder.so; recorder-drive.sh) with a blank CD-RW in it, the
# recorder preloaded into wine, so that the zip's own cdrecord.exe, started
# by Torvane.exe, reaches it through wine's SCSI pass-through. Driven with
# xdotool, read back through the clipboard (xclip):
#   - Burn the bin opens the burn window, and its scan lists the recorder
#     with its vendor and model (read from the list's own drop-down);
#   - Open and Burn, with the cue sheet of a VCD 2.0 image of Debian's
#     vcdimager (two small clips) typed into the window's own file dialog,
#     runs cdrecord.exe with the window's burn line; the log shows cdrecord's
#     progress and "Fixating...", ends with "Finish" and reports no failure,
#     and the disc holds the pause and then every byte of the .bin, closed;
#   - Erase the CD then blanks the CD-RW just written: the log ends with a
#     second "Finish", again without a failure, and the disc is blank.
# No message box may come up.
#   packaging/windows/burn-window-test.sh <Torvane-<version>-win64.zip> <libtest-recorder.so>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
zip=$(readlink -f "$1")
lib=$(readlink -f "$2")
version=$(basename "$zip" | sed -n 's/^Torvane-\(.*\)-win64\.zip$/\1/p')
name="burn window"

work=$(mktemp -d /tmp/torvane-burn.XXXXXX)
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"
# shellcheck source=recorder-drive.sh
source "$here/recorder-drive.sh"
trap 'wine_session_stop; rm -rf "$work"' EXIT

[ -n "$version" ] || fail "cannot read the version from $(basename "$zip")"
[ -f "$lib" ] || fail "no recorder library $2"
unzip -Z1 "$zip" | grep -x cdrecord.exe >/dev/null || fail "the zip has no cdrecord.exe beside Torvane.exe"

started=$SECONDS
wine_session_start
target="$WINEPREFIX/drive_c/Program Files/Torvane"
mkdir -p "$target"
unzip -q "$zip" -d "$target"
recorder_drive "$work" || fail "drive D: cannot be made the recorder"
recorder_image "$WINEPREFIX/drive_c/burn" || fail "the image could not be made"
cue=$WINEPREFIX/drive_c/burn/disc.cue
echo "$name: prefix, drive D: and the image ready after $((SECONDS - started)) s"

# Torvane.exe with the recorder preloaded, a blank CD-RW in the drive; wine's
# trace of the processes it creates shows the command lines of its tools.
recorder_env "$lib" "$work" cdrw
(cd "$target" && WINEDEBUG=$WINEDEBUG,trace+process exec env "${RECORDER_ENV[@]}" \
  /usr/lib/wine/wine64 'C:\Program Files\Torvane\Torvane.exe') >"$work/wine.log" 2>&1 &
main=$(main_window "$version")

# The command lines with which Torvane started cdrecord.exe, one a line, as
# wine traced them (its escapes, \\ and \", undone). The runner starts the
# program that the window's command line names with that name in double
# quotes.
recorder_commands() {
  sed -n 's/^.*trace:process:NtCreateUserProcess .* cmdline L"\(.*cdrecord\.exe.*\)".*$/\1/p' "$work/wine.log" |
    perl -pe 's/\\(.)/$1/g'
}

# new_window <seconds> <ids...>: waits up to <seconds> for a visible window
# of Torvane's that is none of <ids> (those there before), and prints its id.
# wine's own file dialog has no title to find it by.
new_window() {
  local seconds=$1 id i
  shift
  for ((i = 0; i < seconds * 5; i++)); do
    for id in $(xdotool search --onlyvisible --class torvane.exe 2>/dev/null); do
      [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# log_ends_with_finish <count>: waits up to three minutes until the burn
# window's log ends with its <count>th "Finish", then prints the log.
log_ends_with_finish() {
  local deadline=$((SECONDS + 180)) log=
  while [ "$SECONDS" -lt "$deadline" ]; do
    log=$(copy_log "$burn" 100 80)
    if [ "$(printf '%s\n' "$log" | tail -n 1)" = "$finish" ] &&
      [ "$(printf '%s\n' "$log" | grep -cx "$finish")" -ge "$1" ]; then
      break
    fi
    sleep 2
  done
  printf '%s\n' "$log"
}

# Burn the bin (168, 304; 75 × 25) opens the burn window; its scan starts.
xdotool mousemove --window "$main" 205 316 click 1
burn=$(find_window '^Burn CUE/BIN$' 30) || fail "the burn window did not open"
echo "$name: the burn window is open"

# The recorder list: its drop-down (the list at 56, 10; 313 × 21) opened with
# a click, its current entry copied, the drop-down closed again. Until the
# scan has ended no entry is current, and nothing is copied.
expected="0,0,0   0) 'TORVANE ' 'TEST RECORDER   ' '1.00' Removable CD-ROM"
entry=
deadline=$((SECONDS + 90))
while [ "$SECONDS" -lt "$deadline" ]; do
  xdotool mousemove --window "$burn" 200 20 click 1
  sleep 1
  entry=$(copy_focused)
  keys Escape
  [ -n "$entry" ] && break
  sleep 2
done
echo "$name: the recorder list shows: $entry"
[ "$entry" = "$expected" ] || fail "the recorder list does not show the recorder as '$expected'"
program='"C:\Program Files\Torvane\cdrecord.exe"'
recorder_commands | grep -qxF "$program --scanbus" ||
  fail "the scan did not run '$program --scanbus': $(recorder_commands)"

# Open and Burn (32, 191; 89 × 25): the cue sheet typed into the window's own
# file dialog (the system's, wine's), whose name box has the keyboard.
burn_started=$SECONDS
shown=$(xdotool search --onlyvisible --class torvane.exe | tr '\n' ' ')
xdotool mousemove --window "$burn" 76 203 click 1
# shellcheck disable=SC2086 # one id a word
dialog=$(new_window 30 $shown) || fail "Open and Burn showed no file dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
sleep 2
typed 'C:\burn\disc.cue'
keys Return
log=$(log_ends_with_finish 1)
check_log "$log" "the burn"
echo "$name: the burn's log ended with $finish after $((SECONDS - burn_started)) s"
printf '%s\n' "$log" | grep -q '^Track 0[1-3]: .* of .* MB written' || fail "the log shows no progress line of the burn"
printf '%s\n' "$log" | grep -q 'Fixating\.\.\.' || fail "the burn did not reach fixating"
command="$program"' dev=0,0,0 -v -dao driveropts=burnfree cuefile="C:\burn\disc.cue"'
recorder_commands | grep -qxF "$command" ||
  fail "cdrecord.exe was not started with the burn line '$command': $(recorder_commands)"
disc=$(recorder_holds_image "$work" "$cue") || fail "after the burn $disc"
echo "$name: the disc holds $disc"

# Erase the CD (176, 191; 75 × 25) blanks the CD-RW just written.
erase_started=$SECONDS
xdotool mousemove --window "$burn" 213 203 click 1
log=$(log_ends_with_finish 2)
erase_log=$(printf '%s\n' "$log" | sed -n "/^$finish\$/,\$p" | tail -n +2)
check_log "$erase_log" "the erase"
echo "$name: the erase's log ended with $finish after $((SECONDS - erase_started)) s"
recorder_commands | grep -qxF "$program dev=0,0,0 blank=fast" ||
  fail "cdrecord.exe was not started with the erase line: $(recorder_commands)"
[ "$(recorder_disc_state "$work")" = blank ] || fail "the erase left the CD-RW $(recorder_disc_state "$work")"
echo "$name: the CD-RW is blank again"

if box=$(find_window '^Torvane$' 2 2>/dev/null); then
  xdotool windowfocus "$box" 2>/dev/null || true
  fail "a message box came up: $(copy_focused)"
fi
echo "$name: passed in $((SECONDS - started)) s"
