#!/usr/bin/env bash
# Builds dav1d, the AV1 decoder library, for 64-bit Windows (mingw-w64) from
# Debian's own dav1d source package, the version of the host's libdav1d6
# (the library Debian's ffmpeg decodes AV1 with), as a static library for
# ffmpeg.exe, and installs it into a cache outside the tree. Prints the
# install folder on its last line:
#
#   <prefix>/lib/libdav1d.a          the library, linked into ffmpeg.exe
#   <prefix>/include/dav1d/          its headers
#   <prefix>/lib/pkgconfig/dav1d.pc  found with PKG_CONFIG_LIBDIR; it names
#                                    its folders relative to itself, so the
#                                    prefix may move
#   <prefix>/licenses/               dav1d's licence (BSD 2-clause), the
#                                    AOM patent licence, Debian's copyright
#   <prefix>/source/                 Debian's source package and this script
#                                    (torvane/)
#   <prefix>/versions                the exact source version and options
#
#   cmake/build-dav1d-mingw.sh     build once, reuse the cache after
#
# A library, not a tool: build-ffmpeg-mingw.sh runs this script first and
# links the result in. Meson with a cross file of its own, the x86 assembly
# with Debian's nasm; no tools, tests or examples. Our changes to the
# sources would be the patches under cmake/patches/dav1d/, after Debian's.
set -euo pipefail

here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
# shellcheck source=cache-lib.sh
. "$here/cache-lib.sh"

# e.g. 1.0.0-2+deb12u1, pinned to the host's libdav1d6 (installed with
# Debian's ffmpeg, which the Windows ffmpeg.exe is checked against).
version=$(debian_version libdav1d6 dav1d)
upstream=${version#*:}; upstream=${upstream%%-*}   # 1.0.0
host=x86_64-w64-mingw32

options=(--buildtype=release --default-library=static -Db_ndebug=true -Denable_asm=true
  -Denable_tools=false -Denable_tests=false -Denable_examples=false -Denable_docs=false
  -Dbitdepths=8,16 -Dxxhash_muxer=disabled --wrap-mode=nodownload)
# The cross file: the compilers and tools of mingw-w64 (posix threads, as
# for the other tools; dav1d uses Windows' own threads there).
cross_file() {
  cat <<EOF
[binaries]
c = '$mingw_cc'
cpp = '$mingw_cxx'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
nasm = 'nasm'
pkgconfig = 'false'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
}
patches=()
for f in "$here/patches/dav1d/"*.patch; do [ -f "$f" ] && patches+=("$f"); done

key_inputs() {
  echo "dav1d $version"
  printf '%s\n' "${options[@]}"
  cross_file
  meson --version
  nasm -v
}
for tool in meson ninja nasm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian package $tool)" >&2; exit 1; }
done
build_files "$here/build-dav1d-mingw.sh" "$here/cache-lib.sh"
for f in "${patches[@]}"; do build_files "$f"; done
cache_begin "dav1d-$upstream-mingw64" < <(key_inputs) || exit 0

started=$(date +%s)
out=$stage$prefix
src=$work/src/dav1d
mkdir -p "$out/licenses" "$out/source"

unpack_debian_source dav1d "$version" "dav1d_$upstream.orig.tar.xz" "$src" "${patches[@]}"
use_ccache

echo "== building dav1d (the static library)" >&2
cross_file >"$work/cross.txt"
# Configured from inside the source folder with relative paths, so no folder
# of ours is compiled into the objects.
(cd "$src" && meson setup --cross-file "$work/cross.txt" --prefix="$prefix" --libdir=lib \
  "${options[@]}" build >"$work/meson.log" 2>&1) ||
  { tail -n 60 "$work/meson.log" >&2; exit 1; }
(cd "$src" && ninja -C build -j "$jobs" >"$work/ninja.log" 2>&1 &&
  DESTDIR=$stage meson install -C build --no-rebuild >>"$work/ninja.log" 2>&1) ||
  { tail -n 60 "$work/ninja.log" >&2; exit 1; }
[ -f "$out/lib/libdav1d.a" ] || { echo "dav1d installed no lib/libdav1d.a" >&2; exit 1; }
# The .pc file names its folders relative to itself.
sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$out/lib/pkgconfig/dav1d.pc"
if grep -aq -- "$work" "$out/lib/libdav1d.a"; then
  echo "libdav1d.a holds the build folder $work" >&2
  exit 1
fi

{
  echo "dav1d $version"
  echo "meson options: ${options[*]}"
  echo "compiler: $("$mingw_cc" --version | head -n 1)"
  echo "meson: $(meson --version)"
  echo "nasm: $(nasm -v)"
} >"$out/versions"

# dav1d's licence, the patent licence it comes with (which asks to be
# passed on with it), and Debian's copyright file.
cp "$src/COPYING" "$out/licenses/COPYING.txt"
cp "$src/doc/PATENTS" "$out/licenses/PATENTS.txt"
if [ -f "$src/debian/copyright" ]; then
  copy_licence "$src/debian/copyright" "$out/licenses" debian-copyright
else
  copy_licence /usr/share/doc/libdav1d6/copyright "$out/licenses" debian-copyright
fi

echo "== dav1d built in $(($(date +%s) - started)) s: libdav1d.a $(stat -c %s "$out/lib/libdav1d.a") bytes" >&2
cache_finish
