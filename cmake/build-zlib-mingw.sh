#!/usr/bin/env bash
# Builds zlib, the deflate library behind ffmpeg's PNG decoder and encoder
# (the menu's thumbnails and pages), for 64-bit Windows (mingw-w64) from
# Debian's own zlib source package, the version of the host's zlib1g, as a
# static library for ffmpeg.exe, and installs it into a cache outside the
# tree. Prints the install folder on its last line:
#
#   <prefix>/lib/libz.a              the library, linked into ffmpeg.exe
#   <prefix>/include/                zlib.h, zconf.h
#   <prefix>/lib/pkgconfig/zlib.pc   found with PKG_CONFIG_LIBDIR; it names
#                                    its folders relative to itself, so the
#                                    prefix may move
#   <prefix>/licenses/               zlib's licence and Debian's copyright
#                                    file
#   <prefix>/source/                 Debian's source package and the build's
#                                    files (torvane/)
#   <prefix>/versions                the exact source version and options
#
#   cmake/build-zlib-mingw.sh      build once, reuse the cache after
#
# A library, not a tool: build-ffmpeg-mingw.sh builds it first and links the
# result in. Debian's source has no makefile for mingw (its tarball leaves
# win32/ out), so the library's objects are compiled here, as zlib's own
# makefiles list them, and archived. Our changes to the sources would be the patches under
# cmake/patches/zlib/, after Debian's. The build's sequence is
# mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

# e.g. 1:1.2.13.dfsg-1, pinned to the host's zlib1g.
sources=(zlib=zlib1g)
cflags="-O2"
# The objects of libz.a (zlib's Makefile.in, OBJZ and OBJG).
objects=(adler32 crc32 deflate infback inffast inflate inftrees trees zutil compress uncompr
  gzclose gzlib gzread gzwrite)
options=("CFLAGS=$cflags" "${objects[@]}")
tools=()
ccache=1

key_inputs() {
  echo "$cflags"
}

build() {
  echo "== building zlib (the static library)" >&2
  # Built inside the source folder: the objects are compiled with paths
  # relative to it.
  local o
  for o in "${objects[@]}"; do
    (cd "$src" && run_logged build.log "$mingw_cc" "$cflags" -c "$o.c" -o "$o.o")
  done
  (cd "$src" && rm -f libz.a && run_logged build.log "$host-ar" rcsD libz.a "${objects[@]/%/.o}")
  mkdir -p "$out/lib/pkgconfig" "$out/include"
  cp "$src/libz.a" "$out/lib/"
  cp "$src/zlib.h" "$src/zconf.h" "$out/include/"
  cat >"$out/lib/pkgconfig/zlib.pc" <<PC
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library
Version: $upstream
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC
  holds_no_build_folder "$out/lib/libz.a"
  echo "== libz.a $(stat -c %s "$out/lib/libz.a") bytes" >&2
}

notes() {
  echo "zlib $version"
  echo "compiled: ${objects[*]} with CFLAGS=$cflags"
  echo "compiler: $("$mingw_cc" --version | head -n 1)"
}

licences() {
  # zlib's licence is the notice at the head of zlib.h, also in its README.
  sed -n '/^  Copyright (C)/,/^\*\//p' "$src/zlib.h" >"$out/licenses/LICENSE.txt"
  [ -s "$out/licenses/LICENSE.txt" ] || { echo "zlib.h holds no licence notice" >&2; exit 1; }
  debian_copyright "$src" "${binaries[zlib]}" "$out/licenses"
}

mingw_build
