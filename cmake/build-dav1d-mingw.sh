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
#   <prefix>/source/                 Debian's source package and the build's
#                                    files (torvane/)
#   <prefix>/versions                the exact source version and options
#
#   cmake/build-dav1d-mingw.sh     build once, reuse the cache after
#
# A library, not a tool: build-ffmpeg-mingw.sh builds it first and links the
# result in. Meson with a cross file of its own, the x86 assembly with
# Debian's nasm; no tools, tests or examples. Our changes to the sources
# would be the patches under cmake/patches/dav1d/, after Debian's. The
# build's sequence is mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

# e.g. 1.0.0-2+deb12u1, pinned to the host's libdav1d6 (installed with
# Debian's ffmpeg, which the Windows ffmpeg.exe is checked against).
sources=(dav1d=libdav1d6)
# shellcheck disable=SC2054 # -Dbitdepths takes a comma-separated list
options=(--buildtype=release --default-library=static -Db_ndebug=true -Denable_asm=true
  -Denable_tools=false -Denable_tests=false -Denable_examples=false -Denable_docs=false
  -Dbitdepths=8,16 -Dxxhash_muxer=disabled --wrap-mode=nodownload)
tools=(meson:meson ninja:ninja-build nasm:nasm)
ccache=1

# The cross file: the compilers and tools of mingw-w64 (posix threads, as
# for the other tools; dav1d uses Windows' own threads there).
cross_file() {
  cat <<CROSS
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
CROSS
}

key_inputs() {
  cross_file
  meson --version
  nasm -v
}

build() {
  echo "== building dav1d (the static library)" >&2
  cross_file >"$work/cross.txt"
  # Configured from inside the source folder with relative paths, so no
  # folder of ours is compiled into the objects.
  (cd "$src" && run_logged meson.log meson setup --cross-file "$work/cross.txt" --prefix="$prefix" --libdir=lib \
    "${options[@]}" build)
  (cd "$src" && run_logged ninja.log ninja -C build -j "$jobs" &&
    run_logged ninja.log env DESTDIR="$stage" meson install -C build --no-rebuild)
  [ -f "$out/lib/libdav1d.a" ] || { echo "dav1d installed no lib/libdav1d.a" >&2; exit 1; }
  # The .pc file names its folders relative to itself.
  # shellcheck disable=SC2016 # pkg-config's variable
  sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$out/lib/pkgconfig/dav1d.pc"
  holds_no_build_folder "$out/lib/libdav1d.a"
  echo "== libdav1d.a $(stat -c %s "$out/lib/libdav1d.a") bytes" >&2
}

notes() {
  echo "dav1d $version"
  echo "meson options: ${options[*]}"
  echo "compiler: $("$mingw_cc" --version | head -n 1)"
  echo "meson: $(meson --version)"
  echo "nasm: $(nasm -v)"
}

# dav1d's licence, the patent licence it comes with (which asks to be
# passed on with it), and Debian's copyright file.
licences() {
  cp "$src/COPYING" "$out/licenses/COPYING.txt"
  cp "$src/doc/PATENTS" "$out/licenses/PATENTS.txt"
  debian_copyright "$src" "${binaries[dav1d]}" "$out/licenses"
}

mingw_build
