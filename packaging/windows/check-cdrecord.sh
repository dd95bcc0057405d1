#!/usr/bin/env bash
# Checks a cdrecord.exe for 64-bit Windows under wine, in a throwaway headless
# prefix, from "C:\Program Files\Torvane\" with nothing beside it (so a DLL
# that it needs and the system lacks fails the check):
#   - "cdrecord.exe -version" prints wodim's banner and exits 0;
#   - the recorder scan, run the way Torvane's burn window runs it
#     ("<program folder>cdrecord.exe --scanbus", the program quoted since the
#     folder holds a blank), and the short form -scanbus, each run to their
#     end by themselves: with a "scsibus" listing and exit 0, or, where no
#     recorder answers through SPTI (wine has none), with "Cannot open SCSI
#     driver!" and wodim's failure exit (255);
#   - the erase and burn command lines of the burn window against a recorder
#     that is not there end by themselves with wodim's failure exit (255),
#     not a crash; the burn reads its cue sheet first;
#   - a configuration file at C:\etc\wodim.conf (a folder any user may
#     create) changes nothing: the erase and burn print exactly what they
#     print without it, whether it redirects the device address or holds
#     values wodim rejects;
#   - the program holds no fixed path of a system-wide configuration and no
#     ASPI (WNASPI32.DLL, which Windows lacks), loads no DLL at run time
#     itself, and limits the DLL search to the system folder
#     (SetDefaultDllDirectories) for what its libraries might load;
#   - the scan, erase and burn lines run in the disc image's folder load no
#     WNASPI32.DLL planted there or on PATH (check-planted-dlls.sh).
# Nothing may crash or hang (each run has 120 s).
#   packaging/windows/check-cdrecord.sh <cdrecord.exe>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
exe=$(readlink -f "$1")
[ -f "$exe" ] || { echo "check-cdrecord: no file $1" >&2; exit 2; }

# What the program holds, before anything runs: a missing or failing
# strings fails the check rather than finding nothing.
text=$(strings -a "$exe") || { echo "check-cdrecord: FAILED: strings cannot read $1" >&2; exit 1; }
static_failed=0
if grep -E -i '^/.*\.conf$|wodim\.conf' <<<"$text"; then
  echo "check-cdrecord: $1 reads a configuration file from a fixed path at the root of a drive" >&2
  static_failed=1
fi
if grep -i 'wnaspi32' <<<"$text"; then
  echo "check-cdrecord: $1 may load WNASPI32.DLL, which is found along the DLL search path" >&2
  static_failed=1
fi
if grep -E '^(LoadLibrary|LoadPackagedLibrary|LdrLoadDll)' <<<"$text"; then
  echo "check-cdrecord: $1 loads DLLs at run time" >&2
  static_failed=1
fi
if ! grep -qx 'SetDefaultDllDirectories' <<<"$text"; then
  echo "check-cdrecord: $1 does not limit its DLL search to the system folder (no SetDefaultDllDirectories)" >&2
  static_failed=1
fi
[ "$static_failed" -eq 0 ] || { echo "check-cdrecord: FAILED" >&2; exit 1; }

# shellcheck source=lib.sh
source "$here/lib.sh"
wine_check_start cdrecord -all,err+module
# wine's drive Z: is the Linux root, and wine takes a path that starts with
# "/" and exists there as a Linux path. Without Z:, "/etc/wodim.conf" is
# \etc\wodim.conf on the current drive, as on Windows.
rm "$WINEPREFIX/dosdevices/z:"
# shellcheck disable=SC1003 # a Windows folder, its trailing backslash included
folder='C:\Program Files\Torvane\'
target="$WINEPREFIX/drive_c/Program Files/Torvane"
mkdir -p "$target" "$WINEPREFIX/drive_c/work"
cp "$exe" "$target/cdrecord.exe"

failed=0 fail_later=1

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

# Without a recorder there is no SPTI drive to open (wine has none): the
# scan says so and ends with wodim's failure exit; with one, it lists it.
for option in --scanbus -scanbus; do
  run "scan$option" "$option"
  if grep -q 'scsibus' "$work/scan$option.log"; then
    [ "$rc" -eq 0 ] || fail "$option lists a bus but exits $rc"
  else
    [ "$rc" -eq 255 ] || fail "$option without a recorder exits $rc, not wodim's failure exit 255"
    grep -q 'Cannot open SCSI driver' "$work/scan$option.log" ||
      fail "$option neither lists a bus nor says that there is no recorder"
  fi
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

# C:\etc\wodim.conf, planted: the erase and burn print what they printed
# without it. They run on drive C:, so \etc is C:\etc.
mkdir -p "$WINEPREFIX/drive_c/etc"
while IFS='|' read -r what config; do
  printf '%b' "$config" >"$WINEPREFIX/drive_c/etc/wodim.conf"
  printf '==== with %s holding %s\n' 'C:\etc\wodim.conf' "$what"
  for job in erase burn; do
    cp "$work/$job.log" "$work/$job.without-config.log"
  done
  run erase dev=0,1,0 blank=fast
  run burn dev=0,1,0 -v -dao driveropts=burnfree 'cuefile=C:\work\videocd.cue'
  for job in erase burn; do
    diff -u "$work/$job.without-config.log" "$work/$job.log" >&2 ||
      fail "C:\\etc\\wodim.conf ($what) changes what the $job does"
    cp "$work/$job.without-config.log" "$work/$job.log"
  done
done <<'EOF'
a dev= alias to another address|0,1,0=1,2,0 4 -1 burnfree\r\n
values wodim rejects|CDR_SPEED=garbage\r\nCDR_FIFOSIZE=garbage\r\nCDR_MAXFIFOSIZE=-5\r\n
EOF
rm -rf "$WINEPREFIX/drive_c/etc"

# A WNASPI32.DLL planted in the disc image's folder and on PATH.
printf 'FILE "videocd.bin" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n  TRACK 02 MODE2/2352\r\n    INDEX 01 00:04:00\r\n' \
  >"$work/videocd.cue"
cp "$WINEPREFIX/drive_c/work/videocd.bin" "$work/videocd.bin"
"$here/check-planted-dlls.sh" --with "$work/videocd.cue" --with "$work/videocd.bin" "$exe" WNASPI32.DLL \
  -- --scanbus -- -scanbus -- dev=0,1,0 blank=fast \
  -- dev=0,1,0 -v -dao driveropts=burnfree 'cuefile=C:\disc\videocd.cue' ||
  fail "cdrecord.exe loads a planted DLL"

if [ "$failed" -ne 0 ]; then
  echo "check-cdrecord: FAILED" >&2
  exit 1
fi
echo "check-cdrecord: $(basename "$exe") passed (-version, --scanbus, -scanbus, erase and burn without a recorder, no system-wide configuration, no planted DLL)"
