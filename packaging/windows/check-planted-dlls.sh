#!/usr/bin/env bash
# Checks under wine that a Windows program does not load a DLL that someone
# put into the folder it runs in or into a folder on PATH:
#
#   packaging/windows/check-planted-dlls.sh [--with FILE]... <exe> <dll-names...> \
#       -- <arguments...> [-- <arguments...>]...
#
# For each DLL name (e.g. WNASPI32.DLL) the check cross-builds a DLL of that
# name whose DllMain writes a marker file, removes wine's own DLL of that
# name from the prefix's system folders (a Windows PC has none of them),
# tells wine to load only a file of that name (WINEDLLOVERRIDES name=n) and
# plants one copy in C:\disc and one in C:\path, a folder on PATH. The
# program is installed as Torvane installs it, in "C:\Program Files\Torvane",
# and each argument list after a "--" is one run of it in C:\disc (Torvane
# runs the tools in the disc image's folder); every --with FILE is copied
# into C:\disc first, so that a command line can name it (C:\disc\<name>).
#
# Before the program runs, a small loader that calls LoadLibrary(<name>)
# must load both planted copies (from C:\disc as its current folder, and
# from PATH elsewhere): so the set-up itself is proven to plant DLLs that a
# plain LoadLibrary finds. Then no run of the program may write a marker,
# and each must end by itself within 120 s. Fails loudly otherwise.
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)

usage() {
  echo "usage: $0 [--with FILE]... <exe> <dll-names...> -- <arguments...> [-- <arguments...>]..." >&2
  exit 2
}
# shellcheck source=lib.sh
source "$here/lib.sh"

with=()
while [ $# -gt 0 ] && [ "$1" = --with ]; do
  [ $# -ge 2 ] || usage
  [ -f "$2" ] || fail "no such file: $2"
  with+=("$(readlink -f "$2")")
  shift 2
done
[ $# -ge 1 ] || usage
exe=$(readlink -f "$1")
[ -f "$exe" ] || fail "no such file: $1"
name=$(basename "$exe")
shift
dlls=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    *[!A-Za-z0-9_.-]* | "") fail "not a DLL name: '$1'" ;;
    *.[dD][lL][lL]) dlls+=("$1") ;;
    *) fail "not a DLL name (no .dll): '$1'" ;;
  esac
  shift
done
if [ ${#dlls[@]} -eq 0 ] || [ $# -lt 2 ]; then usage; fi
cc=x86_64-w64-mingw32-gcc-posix   # the cross compiler the Windows builds use
command -v "$cc" >/dev/null || fail "$cc is missing (Debian package gcc-mingw-w64-x86-64-posix)"

wine_check_start planted
drive=$WINEPREFIX/drive_c
program="$drive/Program Files/Torvane"
mkdir -p "$program" "$drive/disc" "$drive/path" "$drive/planted" "$drive/elsewhere"
cp "$exe" "$program/$name"
for file in ${with[@]+"${with[@]}"}; do cp "$file" "$drive/disc/"; done

# The planted DLLs: the marker C:\planted\<name>.<folder> tells which copy ran.
cat >"$work/planted.c" <<'EOF'
#include <windows.h>
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        HANDLE file = CreateFileA(MARKER, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    return TRUE;
}
EOF
# The loader that proves the set-up: exit 0 when LoadLibraryA(argv[1]) worked.
cat >"$work/loader.c" <<'EOF'
#include <windows.h>
int main(int argc, char **argv)
{
    return argc == 2 && LoadLibraryA(argv[1]) != NULL ? 0 : 1;
}
EOF
"$cc" -O2 -s -o "$program/planted-dll-loader.exe" "$work/loader.c" ||
  fail "the loader does not build"

overrides=$WINEDLLOVERRIDES
for dll in "${dlls[@]}"; do
  module=$(tr '[:upper:]' '[:lower:]' <<<"${dll%.*}")
  for folder in disc path; do
    "$cc" -O2 -s -shared -DMARKER="\"C:\\\\planted\\\\$dll.$folder\"" \
      -o "$drive/$folder/$dll" "$work/planted.c" || fail "the planted $dll does not build"
  done
  find "$drive/windows/system32" "$drive/windows/syswow64" -maxdepth 1 -iname "$module.dll" -delete 2>/dev/null || true
  overrides="$overrides;$module=n"
done
export WINEDLLOVERRIDES=$overrides
export WINEPATH='C:\path'

# wine64 <folder under C:\> <program> <arguments...>: exit status in $rc.
wine64_in() {
  local folder=$1
  shift
  rc=0
  (cd "$drive/$folder" && timeout 120 /usr/lib/wine/wine64 "$@") >"$work/run.log" 2>&1 || rc=$?
}

# The set-up must work: a plain LoadLibrary finds each planted copy.
for dll in "${dlls[@]}"; do
  wine64_in disc 'C:\Program Files\Torvane\planted-dll-loader.exe' "$dll"
  if [ "$rc" -ne 0 ] || [ ! -e "$drive/planted/$dll.disc" ]; then
    cat "$work/run.log" >&2
    fail "the set-up is broken: LoadLibrary does not load $dll from the current folder"
  fi
  mv "$drive/disc/$dll" "$work/$dll.disc"
  wine64_in elsewhere 'C:\Program Files\Torvane\planted-dll-loader.exe' "$dll"
  mv "$work/$dll.disc" "$drive/disc/$dll"
  if [ "$rc" -ne 0 ] || [ ! -e "$drive/planted/$dll.path" ]; then
    cat "$work/run.log" >&2
    fail "the set-up is broken: LoadLibrary does not load $dll from PATH"
  fi
done
rm -f "$drive/planted"/*
echo "check-planted-dlls: a plain LoadLibrary loads the planted ${dlls[*]} from C:\\disc and from PATH"

# The program, each argument list in turn.
shift
runs=0
while [ $# -gt 0 ]; do
  args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    args+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  [ ${#args[@]} -gt 0 ] || usage
  wine64_in disc "C:\\Program Files\\Torvane\\$name" "${args[@]}"
  echo "---- $name ${args[*]} (exit $rc, in C:\\disc)"
  sed 's/^/  | /' "$work/run.log"
  [ "$rc" -ne 124 ] || fail "$name ${args[*]} did not end within 120 s"
  loaded=$(cd "$drive/planted" && ls)
  [ -z "$loaded" ] ||
    fail "$name ${args[*]} loaded a planted DLL (marker: $(tr '\n' ' ' <<<"$loaded"))"
  runs=$((runs + 1))
done
echo "check-planted-dlls: $name passed (no planted ${dlls[*]} loaded; runs in C:\\disc: $runs)"
