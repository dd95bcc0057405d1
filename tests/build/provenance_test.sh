#!/usr/bin/env bash
# packaging/windows/check-provenance.sh on stand-in downloads: every file not
# built from this repository needs its source package in the sources zip
# and its licence texts in licenses\; the runtime DLLs need their source
# packages named in the sources zip's README; a file of no known origin
# fails.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../packaging/windows" && pwd)/check-provenance.sh
tmp=$(mktemp -d /tmp/torvane-provenance.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A download as the packaging makes it, and its sources zip.
make_download() {
  rm -rf "$tmp/d" "$tmp/s"
  mkdir -p "$tmp/d" "$tmp/s/T-sources/debian-source" "$tmp/s/T-sources/build"
  local f
  for f in Torvane.exe README.txt LICENSE.txt Qt6Core.dll Qt6Gui.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll translations/qtbase_zh_CN.qm translations/qtbase_zh_TW.qm \
    vcdimager.exe vcdxbuild.exe cdrecord.exe ffmpeg.exe ffprobe.exe libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    licenses/Qt/LGPL-3.txt licenses/Qt-translations/debian-copyright.txt licenses/vcdimager/vcdimager/COPYING.txt \
    licenses/cdrecord/COPYING.txt licenses/ffmpeg/COPYING.LGPLv2.1.txt licenses/ffmpeg/dav1d/COPYING.txt \
    licenses/mingw-w64/gcc-runtime.txt; do
    mkdir -p "$tmp/d/$(dirname "$f")"
    echo "$f" >"$tmp/d/$f"
  done
  for f in qt6-base_6.4.2+dfsg-10 qt6-translations_6.4.2-1 vcdimager_2.0.1+dfsg-6 libcdio_2.1.0-4 popt_1.19+dfsg-1 \
    libxml2_2.9.14+dfsg-1.3~deb12u6 cdrkit_1.1.11-3.4 ffmpeg_5.1.9-0+deb12u1 dav1d_1.0.0-2+deb12u1 zimg_3.0.4+ds1-1 \
    zlib_1.2.13.dfsg-1; do
    echo "Source: ${f%%_*}" >"$tmp/s/T-sources/debian-source/$f.dsc"
  done
  echo "The runtime DLLs: Debian's source packages gcc-mingw-w64 and mingw-w64." >"$tmp/s/T-sources/README.txt"
}
zip_up() {
  rm -f "$tmp/d.zip" "$tmp/s.zip"
  (cd "$tmp/d" && zip -qr "$tmp/d.zip" .)
  (cd "$tmp/s" && zip -qr "$tmp/s.zip" .)
}

# case | what is changed in the stand-in (a shell command in $tmp) | expected | the complaint
while IFS='|' read -r what change expected complaint; do
  make_download
  (cd "$tmp" && eval "$change")
  zip_up
  if "$check" "$tmp/d.zip" "$tmp/s.zip" >"$tmp/log" 2>&1; then got=passed; else got=failed; fi
  if [ "$got" != "$expected" ]; then
    fail "$what: $got, expected $expected"
    cat "$tmp/log"
  elif [ -n "$complaint" ] && ! grep -qF -- "$complaint" "$tmp/log"; then
    fail "$what: no complaint '$complaint'"
    cat "$tmp/log"
  fi
done <<'T'
all there|true|passed|
Qt's catalogues without their source package|rm s/T-sources/debian-source/qt6-translations_*.dsc|failed|translations/qtbase_zh_CN.qm: its source package qt6-translations is not in the sources zip
Qt's catalogues without their licence|rm -r d/licenses/Qt-translations|failed|translations/qtbase_zh_TW.qm: no licence texts in licenses\Qt-translations\
ffmpeg.exe without dav1d's source package|rm s/T-sources/debian-source/dav1d_*.dsc|failed|ffmpeg.exe: its source package dav1d is not in the sources zip
vcdimager.exe without popt's source package|rm s/T-sources/debian-source/popt_*.dsc|failed|vcdimager.exe: its source package popt is not in the sources zip
vcdxbuild.exe without libxml2's source package|rm s/T-sources/debian-source/libxml2_*.dsc|failed|vcdxbuild.exe: its source package libxml2 is not in the sources zip
cdrecord.exe without licence|rm -r d/licenses/cdrecord|failed|cdrecord.exe: no licence texts in licenses\cdrecord\
the runtime DLLs' sources not named|echo nothing >s/T-sources/README.txt|failed|libwinpthread-1.dll: its source package mingw-w64 is not named
a DLL of no known origin|echo x >d/avcodec-59.dll|failed|avcodec-59.dll: of no known origin
a catalogue of no known origin|echo x >d/translations/qt_zh_CN.qm|failed|translations/qt_zh_CN.qm: of no known origin
T

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "provenance: all checks passed"
