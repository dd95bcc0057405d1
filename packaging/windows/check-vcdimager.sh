#!/usr/bin/env bash
# Checks a vcdimager.exe for Windows under wine, in a throwaway prefix with no
# display: it must turn the test clips into a Video CD image that Linux's
# vcd-info reads as the format asked for, with the volume label given, and
# that image must be the one Linux's vcdimager (the same Debian source) makes
# from the same clips, sector by sector. The only sector allowed to differ is
# the primary volume descriptor (16), whose preparer id names the system the
# program was built for. Fails loudly otherwise.
# It must load no DLL at run time, none planted beside the clips or on PATH
# (check-planted-dlls.sh), and must not look for popt's system-wide
# configuration.
#   packaging/windows/check-vcdimager.sh <vcdimager.exe>
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
fixtures=$here/../../tests/unit1/fixtures

# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 1 ] || { echo "usage: $0 <vcdimager.exe>" >&2; exit 2; }
exe=$(readlink -f "$1")
[ -f "$exe" ] || fail "no such file: $1"
for tool in vcd-info vcdimager; do
  command -v "$tool" >/dev/null || fail "Linux's $tool is missing (Debian package vcdimager)"
done

# popt's system-wide configuration (aliases, "exec" entries) has no place on
# Windows that other users cannot create: the program must not look for one.
# The program's strings are read first, so that a missing or failing
# strings cannot pass for an exe without such a path.
command -v strings >/dev/null || fail "strings is missing (Debian package binutils)"
exe_strings=$(strings -a "$exe") || fail "strings cannot read $1"
grep -qx 'vcdimager' <<<"$exe_strings" || fail "strings finds not even the program's name in $1"
if grep -E '^/.*/popt(\.d)?(/\*)?$' <<<"$exe_strings"; then
  fail "$1 reads popt's configuration from a fixed path at the root of a drive"
fi
# It loads no DLL at run time (its imports are system DLLs, loaded before it
# starts). A program that does must limit the search to the system folder
# (SetDefaultDllDirectories, as cdrecord.exe does) and have the names it
# loads planted below.
if grep -E '^(LoadLibrary|LoadPackagedLibrary|LdrLoadDll)' <<<"$exe_strings"; then
  fail "$1 loads DLLs at run time"
fi

# Both programs write dates (fixed by --create-time=TESTING) in local time.
export TZ=UTC
wine_check_start vcdimager
dir=$WINEPREFIX/drive_c/check
mkdir -p "$dir" "$work/linux"
cp "$exe" "$dir/vcdimager.exe"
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

# Run in a folder that holds a WNASPI32.DLL, the ASPI DLL that CD libraries
# on Windows look for, and with one on PATH: neither may be loaded.
"$here/check-planted-dlls.sh" --with "$fixtures/vcd-long.mpg" --with "$fixtures/vcd-short.mpg" \
  "$exe" WNASPI32.DLL -- --type=vcd2 --iso-volume-label=VideoCD --cue-file=videocd.cue \
  --bin-file=videocd.bin 'C:\disc\vcd-long.mpg' 'C:\disc\vcd-short.mpg' ||
  fail "vcdimager.exe loads a planted DLL"
echo "check-vcdimager: $exe passed"
