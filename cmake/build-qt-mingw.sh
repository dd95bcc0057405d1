#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (mingw-w64, posix threads) from Debian's own
# qt6-base source package, the same version as the host's Qt, and installs it
# into a cache outside the tree. Prints the install folder on its last line.
#
#   cmake/build-qt-mingw.sh            build once, reuse the cache after
#
# The source comes through a deb-src list and a lists folder of our own; the
# system's apt configuration is only read (for its mirrors), never changed.
# Only what Torvane and its tests use is built: Core, Gui, Widgets, Test, the
# windows and offscreen platform plugins, the Windows styles, and the bundled
# zlib, pcre2, freetype, harfbuzz and libpng.
set -euo pipefail

here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
cache=${TORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}
jobs=${JOBS:-$(nproc)}

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.4.2+dfsg-10
upstream=${version%%+*}; upstream=${upstream%%-*}         # 6.4.2

# The configure options; their hash keys the cache, so a change rebuilds.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql_sqlite=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
  -DINPUT_openssl=no
)
key=$(printf '%s\n' "$version" "${options[@]}" "$(cat "$here/mingw-w64-qt.cmake")" | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-mingw64-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"

# deb-src lines for the mirrors the system already uses for Debian itself.
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -e 's/^Types:.*/Types: deb-src/' "$f" && echo
  done
} >"$work/apt/sources.sources.tmp"
: >"$work/apt/sources.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$work/apt/sources.list"
fi
mkdir -p "$work/apt/sources.list.d"
# Only Debian's own sources: drop stanzas that are switched off or foreign.
awk 'BEGIN{RS=""; ORS="\n\n"} /debian/ && !/Enabled: *no/' "$work/apt/sources.sources.tmp" \
  >"$work/apt/sources.list.d/debian.sources"
apt_opts=(
  -o "Dir::Etc::SourceList=$work/apt/sources.list"
  -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache::Archives=$work/apt/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=root"
)
echo "== fetching qt6-base $version source" >&2
apt-get "${apt_opts[@]}" update -qq >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "qt6-base=$version" >&2)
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
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  { tail -n 40 "$work/install.log" >&2; exit 1; }
echo "== Qt for mingw-w64 built in $(($(date +%s) - started)) s" >&2
# Qt's licence texts and those of the bundled libraries travel with the DLLs.
mkdir -p "$prefix/licenses/3rdparty"
cp "$work/src/qtbase/LICENSES/"*.txt "$prefix/licenses/"
for lib in zlib pcre2 freetype harfbuzz-ng libpng md4c double-conversion tinycbor forkfd; do
  for f in "$work/src/qtbase/src/3rdparty/$lib/"{LICENSE,COPYING,LICENCE,LICENSE.txt,COPYING.txt,docs/FTL.TXT,qt_attribution.json}; do
    [ -f "$f" ] && mkdir -p "$prefix/licenses/3rdparty/$lib" && cp "$f" "$prefix/licenses/3rdparty/$lib/"
  done
done
cp "$work/src/qtbase/debian/copyright" "$prefix/licenses/debian-copyright.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
