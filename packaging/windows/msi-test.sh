#!/usr/bin/env bash
# The installer under wine, in a fresh prefix on Xvfb, used as an
# administrator and a user use it:
#  1. msiexec /i … /qn installs into C:\Program Files\Torvane exactly the
#     files of the zip; the Start menu has the shortcut "Torvane" to the
#     installed Torvane.exe with Torvane's icon; the installed programs list
#     has one Torvane entry with its version, publisher, icon and size.
#  2. Torvane started through its shortcut: a Make bin of the test clip
#     (picked through Add's file dialog, output name and label typed) runs the
#     installed vcdimager.exe, the log ends with "Finish" and Linux's vcd-info
#     reads the image. The burn window's scan runs the installed cdrecord.exe
#     (seen in wine's trace of the processes Torvane starts: the scan's output
#     reaches no log) or, where the installer has none, shows "A required
#     Program doesn't exist.".
#  3. msiexec /x … /qn leaves nothing of Torvane in Program Files, the Start
#     menu, the installed programs list or the installer's registration.
#  4. Upgrades, with the same files made into installers of the next version:
#     the next version replaces the installed one, installing the same .msi
#     again or a rebuild of the same version keeps one entry, an older
#     version does not install over a newer one; uninstalling leaves nothing.
#   packaging/windows/msi-test.sh <Torvane-<v>-win64.msi> <Torvane-<v>-win64.zip>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
msi=$(readlink -f "$1")
zip=$(readlink -f "$2")
version=$(basename "$msi" | sed -n 's/^Torvane-\(.*\)-win64\.msi$/\1/p')
name="windows installer"

work=$(mktemp -d /tmp/torvane-msi.XXXXXX)
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"
trap 'wine_session_stop; rm -rf "$work"' EXIT
[ -n "$version" ] || fail "cannot read the version from $(basename "$msi")"

wine_session_start
drive_c=$WINEPREFIX/drive_c
target="$drive_c/Program Files/Torvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
uninstall_key32='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
user_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
products_key='HKLM\Software\Classes\Installer\Products'
user_products_key='HKCU\Software\Microsoft\Installer\Products'
userdata_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UserData'
# Where a shortcut of the Start menu may be: all users' (where Windows puts a
# per-machine install's) and the user's (where wine 8 puts it, as its
# installer takes ProgramMenuFolder from the user whatever ALLUSERS says).
menus=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
  "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")

# msiexec <action> <package> [properties...]: silent, logged; prints the
# exit code.
msiexec() {
  local action=$1 package=$2 rc=0
  shift 2
  cp "$package" "$drive_c/package.msi"
  wine msiexec "$action" 'C:\package.msi' /qn /l*v 'C:\msiexec.log' "$@" >>"$work/msiexec.out" 2>&1 || rc=$?
  echo "$rc"
}

# reg_query <key>: the key with its values and subkeys, as reg prints them;
# nothing when there is no such key. Any other failure of the query fails the
# test: "nothing found" must never come from a query that did not run.
reg_query() {
  local out rc=0
  out=$(wine reg query "$1" /s 2>"$work/reg.err" | tr -d '\r') || rc=$?
  if [ "$rc" -ne 0 ]; then
    tr -d '\r' <"$work/reg.err" | grep -qx 'reg: Unable to find the specified registry key' ||
      grep -qx 'reg: Unable to find the specified registry key' <<<"$out" ||
      fail "wine reg query $1 failed (exit $rc): $out $(cat "$work/reg.err")"
    return 0
  fi
  printf '%s\n' "$out"
}

# The Torvane entries of an installed programs list (default: the machine's,
# both registry views), one per line as "key<TAB>name=value<TAB>…".
torvane_entries() {  # torvane_entries [key...]
  local keys=("$@") k out=""
  [ ${#keys[@]} -gt 0 ] || keys=("$uninstall_key" "$uninstall_key32")
  for k in "${keys[@]}"; do
    out+=$(reg_query "$k") || return 1
    out+=$'\n'
  done
  python3 -c '
import re, sys
entries, key = {}, None
for line in sys.stdin:
    line = line.rstrip("\n")
    if line.startswith("HKEY_"):
        key = line; entries[key] = {}
    else:
        m = re.match(r"^    (.*?)    (REG_\w+)    ?(.*)$", line)
        if m and key:
            entries[key][m.group(1)] = m.group(3)
for key, values in entries.items():
    if values.get("DisplayName") == "Torvane":
        print("\t".join([key] + ["%s=%s" % kv for kv in sorted(values.items())]))
' <<<"$out"
}

# The installer's product codes (packed, as the registry keeps them) under
# which Torvane is registered in a Products key.
torvane_products() {  # torvane_products <Products key>
  local out
  out=$(reg_query "$1") || return 1
  awk '/^HKEY_/ { key = $0 } /^    ProductName    REG_SZ    Torvane$/ { n = split(key, p, "\\"); print p[n] }' <<<"$out"
}

# The folders of UserData (a user's SID, or S-1-5-18 for the machine) that
# hold one of the given packed product codes.
userdata_holders() {  # userdata_holders <packed code>...
  local out code
  out=$(reg_query "$userdata_key") || return 1
  for code in "$@"; do
    sed -n 's/^HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\\([^\\]*\)\\Products\\'"$code"'$/\1/p' <<<"$out"
  done
}

# Installed for the machine, not for the user: Windows Installer registers a
# per-machine product under HKLM's Installer\Products and the system's
# UserData\S-1-5-18, a per-user one under HKCU's Installer\Products and the
# user's UserData\<SID> (and its installed programs entry in HKCU). Wine 8
# puts the Start menu shortcut and the installed programs entry of either in
# the same places, so those do not tell them apart.
check_per_machine() {  # check_per_machine <version>
  local machine user holders
  machine=$(torvane_products "$products_key") || return 1
  user=$(torvane_products "$user_products_key") || return 1
  [ "$(grep -c . <<<"$machine")" -eq 1 ] || fail "$1: Torvane is not registered once for the machine (HKLM Installer\\Products: '$machine')"
  [ -z "$user" ] || fail "$1: Torvane is registered for the user (HKCU Installer\\Products: $user)"
  holders=$(userdata_holders "$machine") || return 1
  [ "$holders" = S-1-5-18 ] || fail "$1: the installer's data of Torvane is under UserData '$holders', not the machine's S-1-5-18"
  user=$(torvane_entries "$user_uninstall_key") || return 1
  [ -z "$user" ] || fail "$1: an installed programs entry of Torvane for the user: $user"
  echo "$name: $1: installed for the machine (HKLM Installer\\Products and UserData\\S-1-5-18, nothing for the user)"
}

entry_value() {  # entry_value <entry line> <name>
  tr '\t' '\n' <<<"$1" | sed -n "s/^$2=//p"
}

# The Start menu shortcuts named Torvane.lnk, wherever they are.
shortcuts() {
  local m
  for m in "${menus[@]}"; do
    [ -f "$m/Torvane.lnk" ] && printf '%s\n' "$m/Torvane.lnk"
  done
  return 0
}

# A shell link's target, working folder and icon, as name=value lines.
link_info() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
u16 = lambda o: int.from_bytes(data[o:o + 2], "little")
u32 = lambda o: int.from_bytes(data[o:o + 4], "little")
if u32(0) != 0x4C:
    sys.exit("not a shell link")
flags, pos, out = u32(0x14), 0x4C, {}
if flags & 0x1:  # an item id list
    pos += 2 + u16(pos)
if flags & 0x2:  # link info: the local path, in Unicode where its header has it
    size, header, info = u32(pos), u32(pos + 4), u32(pos + 8)
    if info & 1:
        if header >= 0x24:
            start = end = pos + u32(pos + 28)
            while data[end:end + 2] != b"\0\0":
                end += 2
            out["target"] = data[start:end].decode("utf-16-le")
        else:
            start = pos + u32(pos + 16)
            out["target"] = data[start:data.index(b"\0", start)].decode("latin-1")
    pos += size
for bit, key in ((0x4, "description"), (0x8, "relative"), (0x10, "workdir"), (0x20, "arguments"), (0x40, "icon")):
    if flags & bit:
        n = u16(pos)
        pos += 2
        if flags & 0x80:
            out[key], pos = data[pos:pos + 2 * n].decode("utf-16-le"), pos + 2 * n
        else:
            out[key], pos = data[pos:pos + n].decode("latin-1"), pos + n
for key, value in out.items():
    print("%s=%s" % (key, value.rstrip("\0")))
PY
}

# Every check of an installed version: the files, the shortcut, one entry.
check_installed() {  # check_installed <version> <unpacked zip>
  local v=$1 tree=$2 entries lnk info icon
  [ -d "$target" ] || fail "$v: nothing in C:\\Program Files\\Torvane"
  diff -r "$tree" "$target" >"$work/diff" || { cat "$work/diff" >&2; fail "$v: the installed files are not the zip's"; }
  echo "$name: $v: the $(find "$target" -type f | wc -l) files of the zip are in C:\\Program Files\\Torvane"

  mapfile -t lnk < <(shortcuts)
  [ ${#lnk[@]} -eq 1 ] || fail "$v: ${#lnk[@]} Start menu shortcuts named Torvane"
  info=$(link_info "${lnk[0]}")
  [ "$(sed -n 's/^target=//p' <<<"$info")" = 'C:\Program Files\Torvane\Torvane.exe' ] ||
    fail "$v: the shortcut does not point at the installed Torvane.exe: $info"
  icon=$(sed -n 's/^icon=//p' <<<"$info")
  [ -n "$icon" ] && cmp -s "$(c_path "$icon")" "$here/../../data/icons/Torvane.ico" ||
    fail "$v: the shortcut's icon '$icon' is not Torvane's"
  echo "$name: $v: Start menu shortcut ${lnk[0]#"$drive_c"/} -> Torvane.exe, icon $icon"

  entries=$(torvane_entries) || fail "$v: the installed programs cannot be read"
  [ "$(grep -c . <<<"$entries")" -eq 1 ] || { echo "$entries" >&2; fail "$v: not one Torvane entry among the installed programs"; }
  local size files_kb display_icon
  [ "$(entry_value "$entries" DisplayVersion)" = "$v" ] || fail "$v: the entry's version is $(entry_value "$entries" DisplayVersion)"
  [ "$(entry_value "$entries" Publisher)" = "The Torvane developers" ] || fail "$v: the entry names no publisher"
  display_icon=$(entry_value "$entries" DisplayIcon)
  [ "$display_icon" = 'C:\Program Files\Torvane\Torvane.exe,0' ] || fail "$v: the entry's icon is '$display_icon'"
  size=$(($(entry_value "$entries" EstimatedSize)))
  files_kb=$(find "$target" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%d", s / 1024 }')
  [ "$size" -gt 0 ] && [ "$size" -ge "$files_kb" ] && [ "$size" -le $((files_kb + 64)) ] ||
    fail "$v: the entry's size is $size KiB, the files take $files_kb KiB"
  grep -q "^MsiExec.exe /X{" <<<"$(entry_value "$entries" UninstallString)" || fail "$v: the entry cannot be removed"
  echo "$name: $v: one entry in the installed programs: Torvane $v, The Torvane developers, icon, $size KiB"
  check_per_machine "$v"
  torvane_packed=$(torvane_products "$products_key")
}

check_removed() {  # check_removed <when>
  local left
  [ ! -e "$target" ] || { find "$target" >&2; fail "$1: files left in C:\\Program Files\\Torvane"; }
  left=$(shortcuts)
  [ -z "$left" ] || fail "$1: shortcut left: $left"
  left=$(torvane_entries "$uninstall_key" "$uninstall_key32" "$user_uninstall_key") ||
    fail "$1: the installed programs cannot be read"
  [ -z "$left" ] || fail "$1: entry left in the installed programs: $left"
  left=$(torvane_products "$products_key") && left+=$(torvane_products "$user_products_key") ||
    fail "$1: the installer's registrations cannot be read"
  [ -z "$left" ] || fail "$1: the installer still has Torvane registered: $left"
  # The last code, as the machine's UserData would hold it.
  if [ -n "${torvane_packed:-}" ]; then
    left=$(userdata_holders "$torvane_packed") || fail "$1: the installer's data cannot be read"
    [ -z "$left" ] || fail "$1: the installer still keeps Torvane's data under UserData\\$left"
  fi
  echo "$name: $1: nothing of Torvane left in Program Files, the Start menu or the installed programs"
}

tree=$work/zip
unzip -q "$zip" -d "$tree"

# 1. Install.
started=$(date +%s)
rc=$(msiexec /i "$msi")
[ "$rc" -eq 0 ] || { tr -d '\0\r' <"$drive_c/msiexec.log" | tail -n 40 >&2; fail "msiexec /i ended with $rc"; }
echo "$name: msiexec /i /qn took $(($(date +%s) - started)) s"
check_installed "$version" "$tree"

# 2. Used as a user: started through the Start menu.
mapfile -t lnk < <(shortcuts)
mkdir -p "$drive_c/clips"
cp "$here/../../tests/unit1/fixtures/vcd-short.mpg" "$drive_c/clips/clip.mpg"
# Wine's trace of process creation shows what Torvane starts.
WINEDEBUG=$WINEDEBUG,trace+process wine start /unix "${lnk[0]}" >"$work/wine.log" 2>&1
main=$(main_window "$version")
log=$(make_bin "$main" 'C:\clips\clip.mpg' 'C:\disc' 'TORVANE MSI')
check_log "$log" "vcdimager.exe"
check_image "$drive_c/disc.cue" 'TORVANE MSI'

# The burn window: from the log, Tab reaches Close, the second check box and
# Burn the bin. Its scan starts as it opens. The scan's output reaches no log
# and its end adds no line (only the recorder list shows what it found, and
# wine has no recorder), so the scan is seen where wine traces the processes
# that Torvane creates: the installed cdrecord.exe with "--scanbus".
keys Tab Tab Tab space
burn=$(find_window '^Burn CUE/BIN$' 30) || fail "the burn window did not open"
if [ -f "$target/cdrecord.exe" ]; then
  created='NtCreateUserProcess L"\\??\\C:\\Program Files\\Torvane\\cdrecord.exe" pid '
  deadline=$((SECONDS + 60))
  until grep -qF "$created" "$work/wine.log"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the burn window's scan did not start the installed cdrecord.exe"
    sleep 1
  done
  grep -F 'trace:process:NtCreateUserProcess' "$work/wine.log" | grep -F 'cdrecord.exe' | grep -F ' cmdline ' |
    sed 's/^[0-9a-f]*:trace:process:NtCreateUserProcess .* cmdline /  started: /' | head -n 3
  grep -F 'trace:process:NtCreateUserProcess' "$work/wine.log" | grep -F 'Torvane\\cdrecord.exe' |
    grep -qF -- '--scanbus' || fail "cdrecord.exe was started without --scanbus"
  # A failed start would show a message box named after the program.
  sleep 3
  if box=$(find_window '^Torvane$' 2); then
    xdotool windowfocus "$box" 2>/dev/null || true
    fail "a message box after the scan: $(copy_focused)"
  fi
  echo "$name: the burn window's scan ran the installed cdrecord.exe"
else
  box=$(find_window '^Torvane$' 30) || fail "no message box after the scan without cdrecord.exe"
  xdotool windowfocus "$box" 2>/dev/null || true
  text=$(copy_focused)
  printf '%s\n' "$text" | sed 's/^/  message box: /'
  grep -qF "A required Program doesn't exist." <<<"$text" || fail "the message box does not say that the program is missing"
  keys Return
  echo "$name: no cdrecord.exe installed: the scan showed \"A required Program doesn't exist.\""
fi
# Close the burn window with its Close button (Escape does not close it),
# then the main window (back on Burn the bin: the second check box, Close).
xdotool mousemove --window "$burn" 341 203 click 1
sleep 1
xdotool windowfocus "$main" 2>/dev/null || true
keys shift+Tab shift+Tab space
main_window_gone "$version"

# A phone's video and an old Windows Media one (WMV 8 with WMA 2 sound in
# ASF), picked together: Make bin asks once, the installed ffmpeg.exe
# converts both (ffprobe.exe having looked at them), the installed
# vcdimager.exe makes an image of them, and Linux's vcd-info reads it.
if [ -f "$target/ffmpeg.exe" ]; then
  ffmpeg -v error -f lavfi -i testsrc2=size=1280x720:rate=30 -f lavfi -i sine=frequency=440:sample_rate=48000 \
    -t 3 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$drive_c/clips/phone.mp4"
  ffmpeg -v error -f lavfi -i testsrc2=size=320x240:rate=30 -f lavfi -i sine=frequency=660:sample_rate=44100 \
    -t 2 -c:v wmv2 -c:a wmav2 -f asf "$drive_c/clips/old.wmv"
  wine start /unix "${lnk[0]}" >/dev/null 2>&1
  main=$(main_window "$version")
  log=$(make_bin "$main" '"C:\clips\phone.mp4" "C:\clips\old.wmv"' 'C:\disc2' 'TORVANE MP4' '^Convert videos$')
  check_log "$log" "ffmpeg.exe and vcdimager.exe"
  grep -qF 'Converted C:\disc2\..\' <<<"$log" && fail "odd converted path in the log"
  for converted in phone old; do
    grep -q "^Converted .*$converted\\.vcd\\.mpg\$" <<<"$log" || fail "the log does not say that $converted was converted"
    [ -f "$drive_c/$converted.vcd.mpg" ] || fail "no converted $converted.vcd.mpg beside the image"
  done
  grep -q '^Disc time: ' <<<"$log" || fail "the log does not give the disc time"
  check_image "$drive_c/disc2.cue" 'TORVANE MP4'
  # The data track, then one track for each video.
  [ "$(grep -c '^ *TRACK ' "$drive_c/disc2.cue")" -eq 3 ] || fail "the image does not hold both videos: $(cat "$drive_c/disc2.cue")"
  ls "$drive_c"/*.part >/dev/null 2>&1 && fail "a temporary file was left: $(ls "$drive_c"/*.part)"
  echo "$name: the installed Torvane converted an MP4 and a WMV with ffmpeg.exe and made a VCD of them"
  xdotool windowfocus "$main" 2>/dev/null || true
  keys Tab space
  main_window_gone "$version"
fi

# 3. Uninstall.
started=$(date +%s)
rc=$(msiexec /x "$msi")
[ "$rc" -eq 0 ] || fail "msiexec /x ended with $rc"
echo "$name: msiexec /x /qn took $(($(date +%s) - started)) s"
check_removed "uninstalled"

# 4. Upgrades: the next version, made from the same files.
IFS=. read -r major minor build <<<"$version"
[ -z "$build" ] || fail "the upgrade check takes a version major.minor, not $version"
next=$major.$(printf "%0${#minor}d" $((10#$minor + 1)))
"$here/make-msi.sh" "$tree" "$next" "$work/next.msi" >/dev/null
"$here/make-msi.sh" "$tree" "$next" "$work/next-rebuilt.msi" >/dev/null
[ "$(msiexec /i "$msi")" -eq 0 ] || fail "reinstalling $version failed"
check_installed "$version" "$tree" >/dev/null
[ "$(msiexec /i "$work/next.msi")" -eq 0 ] || fail "$next over $version failed"
check_installed "$next" "$tree"
[ "$(msiexec /i "$work/next.msi")" -eq 0 ] || fail "$next again over itself failed"
check_installed "$next" "$tree" >/dev/null
echo "$name: the same $next installer again: still one entry"
[ "$(msiexec /i "$work/next-rebuilt.msi")" -eq 0 ] || fail "a rebuilt $next over $next failed"
check_installed "$next" "$tree" >/dev/null
echo "$name: a rebuilt $next installer over $next: still one entry"
rc=$(msiexec /i "$msi")
[ "$rc" -ne 0 ] || fail "$version installed over the newer $next"
check_installed "$next" "$tree" >/dev/null
echo "$name: $version over $next refused (exit $rc), $next kept"
[ "$(msiexec /x "$work/next-rebuilt.msi")" -eq 0 ] || fail "uninstalling $next failed"
check_removed "$next uninstalled"
