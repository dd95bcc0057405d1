#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (mingw-w64, posix threads) from Debian's own
# qt6-base source package, the same version as the host's Qt, and installs it
# into a cache outside the tree. Prints the install folder on its last line.
#
#   cmake/build-qt-mingw.sh            build once, reuse the cache after
#
# The source comes through a deb-src list and a lists folder of our own
# (cache-lib.sh); the system's apt configuration is only read (for Debian's
# mirrors), never changed. Two builds with the same key do not collide: the
# second waits for the first and uses its result.
# Only what Torvane and its tests use is built: Core, Gui, Widgets, Test, the
# windows and offscreen platform plugins, the Windows styles, and the bundled
# zlib, pcre2, freetype, harfbuzz and libpng. The build's sequence is
# mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

sources=(qt6-base=qt6-base-dev)   # e.g. 6.4.2+dfsg-10
files=(mingw-w64-qt.cmake)
# The configure options; their hash keys the cache, so a change rebuilds.
# Every feature switched off is one that Torvane's windows, its dialogs and its
# tests never reach; each group says why.
options=(
  -DCMAKE_BUILD_TYPE=Release
  # Optimised for size (-Os) instead of speed (-O2, and -O3 for Qt Core and
  # Gui): smaller DLLs to download, and a shorter build; the windows' own
  # work is small and the media work is the tools'.
  -DFEATURE_optimize_size=ON
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  # Modules: no network, database, D-Bus, XML DOM, OpenGL, Vulkan, printing,
  # QtConcurrent or ICU (QString's own Unicode tables are enough for file names).
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql_sqlite=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
  -DINPUT_openssl=no
  # Platform plugins: the Windows one (and the offscreen one the window tests
  # use). Not the Direct2D one: a second build of the Windows plugin's
  # sources that paints through Direct2D, chosen only with -platform
  # direct2d. (Its feature alone: switching off direct2d itself changes the
  # DirectWrite font code in Qt Gui.)
  -DFEATURE_direct2d1_1=OFF
)

# The whole source package with Debian's changes, as apt-get source takes it.
unpack() {
  local p patches
  echo "== fetching qt6-base $version source" >&2
  fetch_sources "qt6-base=$version"
  (cd "$work/src" && dpkg-source --no-check -x ./qt6-base_*.dsc qtbase >&2)
  mapfile -t patches < <(patches_of qt6-base)
  for p in "${patches[@]}"; do
    echo "== qt6-base: applying $(basename "$p")" >&2
    patch -d "$work/src/qtbase" -p1 --batch --forward --quiet <"$p" >&2
  done
  # The Debian source package this Qt was built from, for the sources zip.
  cp "$work/src/"qt6-base_* "$out/source/"
}

build() {
  echo "== configuring Qt $short for mingw-w64" >&2
  run_logged configure.log cmake -G Ninja -S "$work/src/qtbase" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$cmake_dir/mingw-w64-qt.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
  echo "== building Qt (about 30 minutes on 2 cores)" >&2
  run_logged build.log cmake --build "$work/build" -j "$jobs"
  run_logged install.log env DESTDIR="$stage" cmake --install "$work/build"
}

# Qt's licence texts and those of the bundled libraries travel with the DLLs.
licences() {
  local lic=$out/licenses lib f
  mkdir -p "$lic/3rdparty"
  cp "$work/src/qtbase/LICENSES/"*.txt "$lic/"
  for lib in zlib pcre2 freetype harfbuzz-ng libpng md4c double-conversion tinycbor forkfd; do
    for f in "$work/src/qtbase/src/3rdparty/$lib/"{LICENSE,COPYING,LICENCE,LICENSE.txt,COPYING.txt,docs/FTL.TXT,qt_attribution.json}; do
      [ -f "$f" ] && mkdir -p "$lic/3rdparty/$lib" && cp "$f" "$lic/3rdparty/$lib/"
    done
  done
  cp "$work/src/qtbase/debian/copyright" "$lic/debian-copyright.txt"
}

mingw_build
