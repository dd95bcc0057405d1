#!/usr/bin/env bash
# Checks a cdrecord.exe for 64-bit Windows under wine, in a throwaway headless
# prefix, from "C:\Program Files\Torvane\" with nothing beside it (so a DLL
# that it needs and the system lacks fails the check):
#   - "cdrecord.exe -version" prints wodim's banner and exits 0;
#   - the recorder scan, run the way Torvane's burn window runs it
#     ("<program folder>cdrecord.exe --scanbus", the program quoted since the
#     folder holds a blank), and the short form -scanbus, each run to their
#     end by themselves and exit 0, with the scan's own closing words: a
#     "scsibus" listing, or "No target found." where there is no recorder
#     (wine has none);
#   - the erase and burn command lines of the burn window against a recorder
#     that is not there end by themselves with wodim's failure exit (255),
#     not a crash; the burn reads its cue sheet first.
# Nothing may crash or hang (each run has 120 s).
#   packaging/windows/check-cdrecord.sh <cdrecord.exe>
set -euo pipefail
exe=$(readlink -f "$1")
[ -f "$exe" ] || { echo "check-cdrecord: no file $1" >&2; exit 2; }

work=$(mktemp -d /tmp/torvane-cdrecord.XXXXXX)
# shellcheck source=wine-prefix.sh
source "$(dirname "$(readlink -f "$0")")/wine-prefix.sh"
export WINEDEBUG=-all,err+module DISPLAY='' WAYLAND_DISPLAY=''
trap 'wine_prefix_stop; rm -rf "$work"' EXIT
wine_prefix_start "$work/prefix"
# shellcheck disable=SC1003 # a Windows folder, its trailing backslash included
folder='C:\Program Files\Torvane\'
target="$WINEPREFIX/drive_c/Program Files/Torvane"
mkdir -p "$target" "$WINEPREFIX/drive_c/work"
cp "$exe" "$target/cdrecord.exe"

failed=0
fail() {
  echo "check-cdrecord: $*" >&2
  failed=1
}

# run <name> <arguments...>: output (stdout and stderr) in $work/<name>.log,
# exit status in $rc.
run() {
  local name=$1
  shift
  rc=0
  (cd "$WINEPREFIX/drive_c/work" && timeout 120 /usr/lib/wine/wine64 "${folder}cdrecord.exe" "$@") \
    >"$work/$name.log" 2>&1 || rc=$?
  echo "---- cdrecord.exe $* (exit $rc)"
  sed 's/^/  | /' "$work/$name.log"
  if [ "$rc" -eq 124 ]; then
    fail "cdrecord.exe $* did not end within 120 s"
  fi
  if grep -Eq 'Unhandled (exception|page fault)|import_dll|could not load|not found\.$' <(grep -v 'No target found\.' "$work/$name.log"); then
    fail "cdrecord.exe $* crashed or misses a DLL"
  fi
}

run version -version
[ "$rc" -eq 0 ] || fail "-version exits $rc"
grep -Eq '^Wodim [0-9]+\.[0-9]+' "$work/version.log" || fail "-version prints no 'Wodim <version>' banner"
grep -q '^Cdrecord-yelling-line-to-tell-frontends-to-use-it-like-version ' "$work/version.log" ||
  fail "-version prints no cdrecord compatibility line"

for option in --scanbus -scanbus; do
  run "scan$option" "$option"
  [ "$rc" -eq 0 ] || fail "$option exits $rc"
  grep -Eq 'scsibus|No target found\.' "$work/scan$option.log" ||
    fail "$option does not end with a bus listing or 'No target found.'"
done

run erase dev=0,1,0 blank=fast
[ "$rc" -eq 255 ] || fail "the erase without a recorder exits $rc, not wodim's failure exit 255"
grep -q 'Cannot open SCSI driver' "$work/erase.log" || fail "the erase without a recorder does not say so"

# The burn line reads a cue sheet as vcdimager writes it (CRLF line ends
# here), by its Windows path, before it looks for the recorder.
printf 'FILE "videocd.bin" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n  TRACK 02 MODE2/2352\r\n    INDEX 01 00:04:00\r\n' \
  >"$WINEPREFIX/drive_c/work/videocd.cue"
head -c $((2352 * 600)) /dev/zero >"$WINEPREFIX/drive_c/work/videocd.bin"
run burn dev=0,1,0 -v -dao driveropts=burnfree 'cuefile=C:\work\videocd.cue'
[ "$rc" -eq 255 ] || fail "the burn without a recorder exits $rc, not wodim's failure exit 255"
grep -q '^TOC Type: 1 = CD-ROM' "$work/burn.log" || fail "the burn did not read the cue sheet"
grep -q 'Cannot open SCSI driver' "$work/burn.log" || fail "the burn without a recorder does not say so"

if [ "$failed" -ne 0 ]; then
  echo "check-cdrecord: FAILED" >&2
  exit 1
fi
echo "check-cdrecord: $(basename "$exe") passed (-version, --scanbus, -scanbus, erase and burn without a recorder)"
