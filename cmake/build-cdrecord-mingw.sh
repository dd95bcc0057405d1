#!/usr/bin/env bash
# Builds cdrecord.exe for 64-bit Windows: wodim from cdrkit, the source of the
# host's wodim package, cross-built with mingw-w64 and named cdrecord.exe,
# the name Torvane runs. Installs it into a cache outside the tree and prints
# the install folder on its last line:
#
#   <prefix>/bin/cdrecord.exe     the recorder tool (no DLLs of its own)
#   <prefix>/licenses/            cdrkit's licence (GPL 2) and the mingw-w64
#                                 runtime's, whose start-up code is linked in
#   <prefix>/source/              what it was built from: Debian's .dsc and
#                                 orig tarball, the patches, this script and
#                                 the files it uses
#   <prefix>/versions.txt         the exact versions, checksums and compiler
#
#   cmake/build-cdrecord-mingw.sh      build once, reuse the cache after
#
# Only wodim is built, with libusal's Windows NT SCSI transport (SPTI only:
# no ASPI, whose DLL Windows lacks); the patches in patches/cdrkit/
# say what each changes and why.
#
# The orig tarball comes from Debian's archive through a deb-src list and a
# lists folder of our own (cache-lib.sh), checked against the SHA-256 of
# the signed source index. Debian's own packaging tarball is not used: its
# patches are for Debian's Linux build.
set -euo pipefail

here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
# shellcheck source=cache-lib.sh
. "$here/cache-lib.sh"

version=$(dpkg-query -W -f='${source:Version}' wodim)   # e.g. 9:1.1.11-3.4
source_package=$(dpkg-query -W -f='${source:Package}' wodim)  # cdrkit
upstream=${version#*:}; upstream=${upstream%-*}             # 1.1.11
patches=("$here"/patches/cdrkit/*.patch)
toolchain=$here/mingw-w64-qt.cmake
layout_check=$here/cdrkit-spti-layout.c

# The configure options; with the patches' content they key the cache.
options=(
  -DCMAKE_BUILD_TYPE=Release
  # cdrkit runs a test program for the bit-field order, which a
  # cross-build cannot; x86-64 fills bit-fields from the low bits.
  -DBITFIELDS_HTOL=0 -DBITFIELDS_HTOL__TRYRUN_OUTPUT=
  # Stripped by the linker, with no time stamp in the PE header, so the same
  # input gives the same file (strip would stamp it again).
  "-DCMAKE_EXE_LINKER_FLAGS=-s -Wl,--no-insert-timestamp"
)
cache_begin "cdrecord-$upstream-mingw64" < <(
  printf '%s\n' "$source_package $version" "${options[@]}"
  cat "$toolchain" "$layout_check" "${patches[@]}"
) || exit 0

# fetch_orig <package=version>: the .dsc and the orig tarball only, into
# $work/src, each checked against the checksum in the signed source index.
fetch_orig() {
  local apt uri name hash
  apt=$(mktemp -d /tmp/torvane-apt.XXXXXX)
  chmod 755 "$apt"
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d" "$apt/dl"
  debian_src_list >"$apt/sources.list"
  if [ ! -s "$apt/sources.list" ]; then
    echo "no Debian archive among the system's apt sources; cannot fetch $1" >&2
    rm -rf "$apt"
    return 1
  fi
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown -R _apt "$apt/lists" "$apt/dl"
  fi
  local opts=(
    -o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  )
  apt-get "${opts[@]}" update -qq >&2 || { rm -rf "$apt"; return 1; }
  local found=0
  while read -r uri name _ hash; do
    uri=${uri//\'/}
    case $name in
      *.dsc | *.orig.tar.*) ;;
      *) continue ;;
    esac
    /usr/lib/apt/apt-helper "${opts[@]}" download-file "$uri" "$apt/dl/$name" "$hash" >&2 ||
      { rm -rf "$apt"; return 1; }
    found=$((found + 1))
  done < <(apt-get "${opts[@]}" source --print-uris "$1" | grep "^'")
  if [ "$found" -ne 2 ]; then
    echo "the source index of $1 lists no .dsc and orig tarball" >&2
    rm -rf "$apt"
    return 1
  fi
  cp "$apt/dl"/* "$work/src/"
  rm -rf "$apt"
}

echo "== fetching $source_package $version source (orig tarball)" >&2
fetch_orig "$source_package=$version"
tar -xf "$work/src/${source_package}_$upstream.orig.tar."* -C "$work"
src=$work/$source_package-$upstream
for p in "${patches[@]}"; do
  patch -d "$src" -p1 --no-backup-if-mismatch -s <"$p" >&2 ||
    { echo "patch $(basename "$p") does not apply" >&2; exit 1; }
done

# The SCSI pass-through structures that go to Windows must have the
# system's layout: checked against mingw-w64's ntddscsi.h and then against
# libusal's header as patched.
if ! "$mingw_cc" -fsyntax-only -DSYSTEM_HEADER "$layout_check" ||
   ! "$mingw_cc" -fsyntax-only -w -I "$src/libusal" "$layout_check"; then
  echo "libusal's SCSI pass-through structures differ from ntddscsi.h" >&2
  exit 1
fi

echo "== building wodim $upstream for mingw-w64" >&2
started=$(date +%s)
cmake -G Ninja -S "$src" -B "$work/build" -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${options[@]}" >"$work/configure.log" 2>&1 ||
  { tail -n 60 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "$jobs" --target wodim >"$work/build.log" 2>&1 ||
  { tail -n 60 "$work/build.log" >&2; exit 1; }
echo "== wodim built in $(($(date +%s) - started)) s" >&2

mkdir -p "$stage/bin" "$stage/licenses" "$stage/source/patches"
cp "$work/build/wodim/wodim.exe" "$stage/bin/cdrecord.exe"
cp "$src/COPYING" "$stage/licenses/cdrkit-COPYING.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64-runtime.txt"
cp "$work/src/"* "$stage/source/"
cp "${patches[@]}" "$stage/source/patches/"
cp "$here/build-cdrecord-mingw.sh" "$here/cache-lib.sh" "$toolchain" "$layout_check" "$stage/source/"
{
  echo "cdrecord.exe: wodim $upstream from cdrkit, built for 64-bit Windows with mingw-w64"
  echo "Source: Debian source package $source_package $version, its upstream tarball"
  echo "  (Debian's packaging patches are not applied; the patches in source/patches are)"
  (cd "$stage/source" && sha256sum ./*.dsc ./*.orig.tar.* patches/*.patch)
  echo "Compiler: $("$mingw_cc" --version | head -n 1)"
  dpkg-query -W -f='  ${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev 2>/dev/null || true
  echo "Configured with: ${options[*]}"
} >"$stage/versions.txt"
cache_finish
