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
#   <prefix>/source/                 Debian's source package and this script
#                                    (torvane/)
#   <prefix>/versions                the exact source version and options
#
#   cmake/build-zimg-mingw.sh      build once, reuse the cache after
#
# A library, not a tool: build-ffmpeg-mingw.sh runs this script first and
# links the result in. Autotools (the source comes without configure, as in
# Debian's own build, which runs autoreconf too); no test program, no
# examples. Our changes to the sources would be the patches under
# cmake/patches/zimg/, after Debian's.
set -euo pipefail

here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
# shellcheck source=cache-lib.sh
. "$here/cache-lib.sh"

# e.g. 3.0.4+ds1-1, pinned to the host's libzimg2 (installed with Debian's
# ffmpeg, which the Windows ffmpeg.exe is checked against).
version=$(debian_version libzimg2 zimg)
upstream=${version#*:}; upstream=${upstream%-*}    # 3.0.4+ds1
short=${upstream%%+*}                              # 3.0.4
build_triplet=$(gcc -dumpmachine)
host=x86_64-w64-mingw32

options=(--build="$build_triplet" --host="$host" --disable-shared --enable-static
  --disable-dependency-tracking --disable-testapp --disable-example --disable-unit-test)
# GCC for 64-bit Windows keeps the stack 16-byte aligned but may still spill
# AVX registers with aligned moves (GCC bug 54412); the assembler makes
# every aligned vector move an unaligned one, which costs nothing on an
# aligned address. zimg's AVX and AVX-512 paths run wherever the processor
# has them.
cxxflags="-O2 -Wa,-muse-unaligned-vector-move"
patches=()
for f in "$here/patches/zimg/"*.patch; do [ -f "$f" ] && patches+=("$f"); done

key_inputs() {
  echo "zimg $version"
  printf '%s\n' "${options[@]}" "$cxxflags"
  autoreconf --version | head -n 1
  automake --version | head -n 1
  libtoolize --version | head -n 1
}
for tool in autoreconf automake libtoolize; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages autoconf, automake, libtool)" >&2; exit 1; }
done
build_files "$here/build-zimg-mingw.sh" "$here/cache-lib.sh"
for f in "${patches[@]}"; do build_files "$f"; done
cache_begin "zimg-$short-mingw64" < <(key_inputs) || exit 0

started=$(date +%s)
out=$stage$prefix
src=$work/src/zimg
mkdir -p "$out/licenses" "$out/source"

unpack_debian_source zimg "$version" "zimg_$upstream.orig.tar.xz" "$src" "${patches[@]}"
use_ccache

echo "== building zimg (the static library)" >&2
# Configured and built inside the source folder: the objects are compiled
# with paths relative to it.
(cd "$src" && autoreconf --install --force >"$work/autoreconf.log" 2>&1) ||
  { tail -n 60 "$work/autoreconf.log" >&2; exit 1; }
(cd "$src" && ./configure "${options[@]}" --prefix="$prefix" \
  CC="$mingw_cc" CXX="$mingw_cxx" CXXFLAGS="$cxxflags" >"$work/configure.log" 2>&1) ||
  { tail -n 60 "$work/configure.log" >&2; exit 1; }
(make -C "$src" -j "$jobs" libzimg.la >"$work/make.log" 2>&1 &&
  make -C "$src" install-libLTLIBRARIES install-pkgconfigDATA install-includeHEADERS \
    DESTDIR="$stage" >>"$work/make.log" 2>&1) ||
  { tail -n 60 "$work/make.log" >&2; exit 1; }
[ -f "$out/lib/libzimg.a" ] || { echo "zimg installed no lib/libzimg.a" >&2; exit 1; }
# libtool's .la names the build's folders; pkg-config is what ffmpeg reads.
rm -f "$out/lib/"*.la
sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$out/lib/pkgconfig/zimg.pc"
if grep -aq -- "$work" "$out/lib/libzimg.a"; then
  echo "libzimg.a holds the build folder $work" >&2
  exit 1
fi

{
  echo "zimg $version"
  echo "configure options: ${options[*]} CXXFLAGS=$cxxflags"
  echo "compiler: $("$mingw_cxx" --version | head -n 1)"
  echo "autotools: $(autoreconf --version | head -n 1), $(automake --version | head -n 1), $(libtoolize --version | head -n 1)"
} >"$out/versions"

cp "$src/COPYING" "$out/licenses/COPYING.txt"
if [ -f "$src/debian/copyright" ]; then
  copy_licence "$src/debian/copyright" "$out/licenses" debian-copyright
else
  copy_licence /usr/share/doc/libzimg2/copyright "$out/licenses" debian-copyright
fi

echo "== zimg built in $(($(date +%s) - started)) s: libzimg.a $(stat -c %s "$out/lib/libzimg.a") bytes" >&2
cache_finish
