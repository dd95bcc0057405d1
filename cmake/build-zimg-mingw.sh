#!/usr/bin/env bash
# Builds zimg, the scaling and colour space library behind ffmpeg's zscale
# filter (HDR transfer functions, BT.2020), for 64-bit Windows (mingw-w64)
# from Debian's own zimg source package, the version of the host's libzimg2
# (the library Debian's ffmpeg uses), as a static library for ffmpeg.exe,
# and installs it into a cache outside the tree. Prints the install folder
# on its last line:
#
#   <prefix>/lib/libzimg.a           the library, linked into ffmpeg.exe
#   <prefix>/include/                zimg.h, zimg++.hpp
#   <prefix>/lib/pkgconfig/zimg.pc   found with PKG_CONFIG_LIBDIR; it names
#                                    its folders relative to itself, so the
#                                    prefix may move
#   <prefix>/licenses/               zimg's licence (WTFPL) and Debian's
#                                    copyright file
#   <prefix>/source/                 Debian's source package and the build's
#                                    files (torvane/)
#   <prefix>/versions                the exact source version and options
#
#   cmake/build-zimg-mingw.sh      build once, reuse the cache after
#
# A library, not a tool: build-ffmpeg-mingw.sh builds it first and links the
# result in. Autotools (the source comes without configure, as in Debian's
# own build, which runs autoreconf too); no test program, no examples. Our
# changes to the sources would be the patches under cmake/patches/zimg/,
# after Debian's. The build's sequence is mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

# e.g. 3.0.4+ds1-1, pinned to the host's libzimg2 (installed with Debian's
# ffmpeg, which the Windows ffmpeg.exe is checked against).
sources=(zimg=libzimg2)
options=(--build="$build_triplet" --host="$host" --disable-shared --enable-static
  --disable-dependency-tracking --disable-testapp --disable-example --disable-unit-test)
# GCC for 64-bit Windows keeps the stack 16-byte aligned but may still spill
# AVX registers with aligned moves (GCC bug 54412); the assembler makes
# every aligned vector move an unaligned one, which costs nothing on an
# aligned address. zimg's AVX and AVX-512 paths run wherever the processor
# has them.
cxxflags="-O2 -Wa,-muse-unaligned-vector-move"
tools=(autoreconf:autoconf automake:automake libtoolize:libtool)
ccache=1

key_inputs() {
  echo "$cxxflags"
  autoreconf --version | head -n 1
  automake --version | head -n 1
  libtoolize --version | head -n 1
}

build() {
  echo "== building zimg (the static library)" >&2
  # Configured and built inside the source folder: the objects are compiled
  # with paths relative to it.
  (cd "$src" && run_logged autoreconf.log autoreconf --install --force)
  (cd "$src" && run_logged configure.log ./configure "${options[@]}" --prefix="$prefix" \
    CC="$mingw_cc" CXX="$mingw_cxx" CXXFLAGS="$cxxflags")
  run_logged make.log make -C "$src" -j "$jobs" libzimg.la
  run_logged make.log make -C "$src" install-libLTLIBRARIES install-pkgconfigDATA install-includeHEADERS \
    DESTDIR="$stage"
  [ -f "$out/lib/libzimg.a" ] || { echo "zimg installed no lib/libzimg.a" >&2; exit 1; }
  # libtool's .la names the build's folders; pkg-config is what ffmpeg reads.
  rm -f "$out/lib/"*.la
  # shellcheck disable=SC2016 # pkg-config's variable
  sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$out/lib/pkgconfig/zimg.pc"
  holds_no_build_folder "$out/lib/libzimg.a"
  echo "== libzimg.a $(stat -c %s "$out/lib/libzimg.a") bytes" >&2
}

notes() {
  echo "zimg $version"
  echo "configure options: ${options[*]} CXXFLAGS=$cxxflags"
  echo "compiler: $("$mingw_cxx" --version | head -n 1)"
  echo "autotools: $(autoreconf --version | head -n 1), $(automake --version | head -n 1), $(libtoolize --version | head -n 1)"
}

licences() {
  cp "$src/COPYING" "$out/licenses/COPYING.txt"
  debian_copyright "$src" "${binaries[zimg]}" "$out/licenses"
}

mingw_build
