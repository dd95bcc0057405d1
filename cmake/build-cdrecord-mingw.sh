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
#                                 orig tarball, and under torvane/ this
#                                 script with every file it uses (patches,
#                                 toolchain file, layout check, mingw-build.sh,
#                                 cache-lib.sh)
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
# patches are for Debian's Linux build. The build's sequence is
# mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

sources=(cdrkit=wodim)   # e.g. 9:1.1.11-3.4
files=(mingw-w64-qt.cmake cdrkit-spti-layout.c)
toolchain=$cmake_dir/mingw-w64-qt.cmake
layout_check=$cmake_dir/cdrkit-spti-layout.c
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
notes_file=versions.txt

# The orig tarball alone, with our patches.
unpack() {
  local p patches
  echo "== fetching cdrkit $version source (orig tarball)" >&2
  fetch_debian_source cdrkit "$version" upstream-only
  tar --no-same-owner -xf "$work/src/cdrkit_$upstream.orig.tar."* -C "$work"
  src=$work/cdrkit-$upstream
  mapfile -t patches < <(patches_of cdrkit)
  for p in "${patches[@]}"; do
    patch -d "$src" -p1 --no-backup-if-mismatch -s <"$p" >&2 ||
      { echo "patch $(basename "$p") does not apply" >&2; exit 1; }
  done
  cp "$work/src/"* "$out/source/"
}

build() {
  # The SCSI pass-through structures that go to Windows must have the
  # system's layout: checked against mingw-w64's ntddscsi.h and then against
  # libusal's header as patched.
  if ! "$mingw_cc" -fsyntax-only -DSYSTEM_HEADER "$layout_check" ||
     ! "$mingw_cc" -fsyntax-only -w -I "$src/libusal" "$layout_check"; then
    echo "libusal's SCSI pass-through structures differ from ntddscsi.h" >&2
    exit 1
  fi
  echo "== building wodim $upstream for mingw-w64" >&2
  run_logged configure.log cmake -G Ninja -S "$src" -B "$work/build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${options[@]}"
  run_logged build.log cmake --build "$work/build" -j "$jobs" --target wodim
  mkdir -p "$out/bin"
  cp "$work/build/wodim/wodim.exe" "$out/bin/cdrecord.exe"
}

licences() {
  cp "$src/COPYING" "$out/licenses/cdrkit-COPYING.txt"
  # Debian's copyright file of cdrkit: the Debian tarball is not used, so the
  # host's copy from the wodim package of the same source version.
  copy_licence "/usr/share/doc/wodim/copyright" "$out/licenses" cdrkit-debian-copyright
  copy_licence /usr/share/doc/mingw-w64-common/copyright "$out/licenses" mingw-w64-runtime
}

notes() {
  echo "cdrecord.exe: wodim $upstream from cdrkit, built for 64-bit Windows with mingw-w64"
  echo "Source: Debian source package cdrkit $version, its upstream tarball"
  echo "  (Debian's packaging tarball is not used, its patches are for Debian's Linux build;"
  echo "  the patches in source/torvane/cmake/patches/cdrkit are applied)"
  (cd "$out/source" && sha256sum ./*.dsc ./*.orig.tar.*)
  (cd "$cache_repo" && sha256sum "${cache_build_files[@]}")
  echo "Compiler: $("$mingw_cc" --version | head -n 1)"
  dpkg-query -W -f='  ${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev 2>/dev/null || true
  echo "Configured with: ${options[*]}"
}

mingw_build
