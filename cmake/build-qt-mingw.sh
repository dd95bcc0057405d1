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
# zlib, pcre2, freetype, harfbuzz and libpng.
set -euo pipefail

here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
# shellcheck source=cache-lib.sh
. "$here/cache-lib.sh"

version=$(debian_version qt6-base-dev qt6-base)   # e.g. 6.4.2+dfsg-10
upstream=${version%%+*}; upstream=${upstream%%-*}         # 6.4.2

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
# The key covers everything that goes into the build: the package version,
# the options, and the files below (this script, cache-lib.sh and the
# toolchain file), which the prefix also keeps under source/torvane/.
build_files "$here/build-qt-mingw.sh" "$here/cache-lib.sh" "$here/mingw-w64-qt.cmake"
cache_begin "qt-$upstream-mingw64" < <(printf '%s\n' "$version" "${options[@]}") || exit 0

echo "== fetching qt6-base $version source" >&2
fetch_sources "qt6-base=$version"
(cd "$work/src" && dpkg-source --no-check -x ./qt6-base_*.dsc qtbase >&2)

echo "== configuring Qt $upstream for mingw-w64" >&2
started=$(date +%s)
cmake -G Ninja -S "$work/src/qtbase" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-qt.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
  { tail -n 80 "$work/configure.log" >&2; exit 1; }
echo "== building Qt (about 30 minutes on 2 cores)" >&2
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
  { tail -n 80 "$work/build.log" >&2; exit 1; }
DESTDIR=$stage cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  { tail -n 40 "$work/install.log" >&2; exit 1; }
echo "== Qt for mingw-w64 built in $(($(date +%s) - started)) s" >&2
# Qt's licence texts and those of the bundled libraries travel with the DLLs.
lic=$stage$prefix/licenses
mkdir -p "$lic/3rdparty"
cp "$work/src/qtbase/LICENSES/"*.txt "$lic/"
for lib in zlib pcre2 freetype harfbuzz-ng libpng md4c double-conversion tinycbor forkfd; do
  for f in "$work/src/qtbase/src/3rdparty/$lib/"{LICENSE,COPYING,LICENCE,LICENSE.txt,COPYING.txt,docs/FTL.TXT,qt_attribution.json}; do
    [ -f "$f" ] && mkdir -p "$lic/3rdparty/$lib" && cp "$f" "$lic/3rdparty/$lib/"
  done
done
cp "$work/src/qtbase/debian/copyright" "$lic/debian-copyright.txt"
# The Debian source package this Qt was built from, for the sources zip
# (cache_finish adds the files that built it).
mkdir -p "$stage$prefix/source"
cp "$work/src/"qt6-base_* "$stage$prefix/source/"
cache_finish
