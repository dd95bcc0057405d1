#!/usr/bin/env bash
# Builds vcdimager.exe and vcdxbuild.exe for 64-bit Windows (mingw-w64,
# posix threads) from Debian's own source packages of vcdimager, libcdio,
# popt and libxml2, the versions that the host has installed, and installs
# them into a cache outside the tree. Prints the install folder on its last
# line:
#
#   <prefix>/bin/vcdimager.exe   one program, libcdio, libiso9660 and popt
#                                linked in, the C runtime of Windows only
#   <prefix>/bin/vcdxbuild.exe   the image from an XML description (menus,
#                                play lists, chapters): the same, with
#                                libxml2 linked in too
#   <prefix>/licenses/           the tools' licence texts
#   <prefix>/source/             the Debian source packages used, what was
#                                taken of each (packages), and the build's
#                                files with the patches (torvane/)
#   <prefix>/versions            the exact source versions, one per line
#
#   cmake/build-vcdimager-mingw.sh     build once, reuse the cache after
#
# Sources come as with build-qt-mingw.sh (cache-lib.sh): Debian's archive only,
# through a deb-src list of our own. Our changes to the sources are the
# patches under cmake/patches/<package>/, applied after Debian's own. The
# build's sequence is mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

# Source versions, pinned to the host's binary packages (vcdimager also gives
# the Linux vcd-info, vcdimager and vcdxbuild that check the result): e.g.
# 2.0.1+dfsg-6, 2.1.0-4, 1.19+dfsg-1, 2.9.14+dfsg-1.3~deb12u6.
sources=(vcdimager=vcdimager libcdio=libcdio19 popt=libpopt0 libxml2=libxml2)

# mingw's GCC lays out bit-fields the Microsoft way by default; vcdimager's
# on-disc structures (INFO.VCD, PSD, scan data) are packed bit-fields written
# as they lie in memory and need the GCC layout they were written for. The
# same for all of them, so that the structures they share agree.
cflags="-O2 -mno-ms-bitfields"
# Stripped by the linker, with no time stamp in the PE header: the same
# sources give the same file (strip would stamp it again).
ldflags="-static -s -Wl,--no-insert-timestamp"
common=(--build="$build_triplet" --host="$host" --disable-shared --enable-static
  --disable-dependency-tracking --disable-rpath)
options=("${common[@]}" "$cflags" "$ldflags")
declare -A package_options=(
  [popt]="--disable-nls --sysconfdir=/etc"
  [libcdio]="--disable-cxx --disable-example-progs --disable-joliet --disable-cddb --disable-vcd-info
    --without-cd-drive --without-cd-info --without-cdda-player --without-cd-read
    --without-iso-info --without-iso-read --without-versioned-libs"
  [vcdimager]="--with-xml-frontend --without-versioned-libs"
  [libxml2]="--disable-maintainer-mode --with-minimum --with-tree --with-valid --with-regexps --with-output --with-iso8859x
    --without-python --without-zlib --without-lzma --without-iconv --without-icu --without-threads
    --without-http --without-ftp --without-modules --without-catalog"
)
# libxml2: only what vcdxbuild needs. The DOM tree and DTD validation (it
# validates the description against its built-in DTD), with the content
# models compiled to automata as in Debian's own build (the older way of
# validating without them crashes on vcdxbuild's descriptions), and the
# encoders out of UTF-8 (without them --filename-encoding does nothing).
# Files are read as they are (no zlib or lzma); nothing from the network, no
# modules, no catalogues, no threads. Encodings without iconv: libxml2's own
# (UTF-8, UTF-16, ISO-8859-1 to -16, ASCII), for the descriptions and for
# --filename-encoding. Built from the configure and Makefile.in it ships:
# Debian's change to Makefile.am only adds a test program.

key_inputs() {
  local p
  for p in "${sources[@]%%=*}"; do echo "$p ${package_options[$p]}"; done
}

# configure_package <name>: configure in its source folder for mingw-w64,
# finding only the libraries built here ($deps, only for the link).
configure_package() {
  local name=$1
  # shellcheck disable=SC2086 # the options are words
  (cd "$work/src/$name" &&
    PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig PKG_CONFIG_PATH='' \
    ./configure "${common[@]}" ${package_options[$name]} --prefix="$deps" \
      CC="$mingw_cc" CXX="$mingw_cxx" CFLAGS="$cflags" LDFLAGS="$ldflags" \
      >"$work/$name-configure.log" 2>&1) ||
    { tail -n 60 "$work/$name-configure.log" >&2; return 1; }
}

# make_in <name> <make arguments>: logged; the log's end shown on failure.
make_in() {
  local name=$1
  shift
  run_logged "$name-make.log" make -C "$work/src/$name" -j "$jobs" "$@"
}

build() {
  deps=$work/deps
  mkdir -p "$deps" "$out/bin"
  echo "== building popt (the library only)" >&2
  configure_package popt
  make_in popt -C src libpopt.la
  make_in popt -C src install
  make_in popt install-pkgconfigDATA

  echo "== building libcdio and libiso9660 (the libraries only)" >&2
  configure_package libcdio
  make_in libcdio -C lib
  make_in libcdio -C lib install
  make_in libcdio -C include install
  make_in libcdio install-pkgconfigDATA

  echo "== building libxml2 (the static library only)" >&2
  configure_package libxml2
  make_in libxml2 libxml2.la
  make_in libxml2 install-libLTLIBRARIES install-pkgconfigDATA
  make_in libxml2 -C include install

  echo "== building vcdimager.exe and vcdxbuild.exe" >&2
  configure_package vcdimager
  grep -q '^[[:space:]]*Build XML FE:[[:space:]]*yes' "$work/vcdimager-configure.log" ||
    { tail -n 30 "$work/vcdimager-configure.log" >&2; echo "vcdimager's configure left out vcdxbuild" >&2; return 1; }
  make_in vcdimager -C lib
  make_in vcdimager -C frontends/cli vcdimager.exe
  make_in vcdimager -C frontends/xml vcdxbuild.exe
  cp "$work/src/vcdimager/frontends/cli/vcdimager.exe" "$out/bin/vcdimager.exe"
  cp "$work/src/vcdimager/frontends/xml/vcdxbuild.exe" "$out/bin/vcdxbuild.exe"
  local exe
  for exe in vcdimager vcdxbuild; do
    windows_imports_only "$out/bin/$exe.exe" kernel32.dll msvcrt.dll user32.dll advapi32.dll winmm.dll ws2_32.dll
    holds_no_build_folder "$out/bin/$exe.exe"
    echo "== $exe.exe $(stat -c %s "$out/bin/$exe.exe") bytes" >&2
  done
}

# The versions, one per line. Where the archive answered 404 for Debian's
# part of a package (the .dsc and the upstream tarball came), its upstream
# tarball was built as it is, and the line says so.
notes() {
  local p orig
  for p in "${sources[@]%%=*}"; do
    if [ "${taken[$p]}" = debian ]; then
      echo "$p ${versions[$p]}"
    else
      for orig in "$work/src/${p}_"*.orig.tar.*; do [[ $orig == *.asc ]] || break; done
      echo "$p ${versions[$p]} (upstream tarball $(basename "$orig") only; Debian's changes not applied:" \
        "Debian's archive answered 404 for its debian tarball)"
    fi
  done
}

# Licence texts: the sources' own and Debian's copyright files (with
# the texts of the licences they name), and those of the mingw-w64 runtime
# and libgcc parts linked in.
licences() {
  local p
  for p in "${sources[@]%%=*}"; do
    mkdir -p "$out/licenses/$p"
    cp "$work/src/$p/COPYING" "$out/licenses/$p/COPYING.txt"
    debian_copyright "$work/src/$p" "${binaries[$p]}" "$out/licenses/$p"
  done
  mingw_runtime_licences "$out/licenses/mingw-w64"
}

mingw_build
