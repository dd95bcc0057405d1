#!/usr/bin/env bash
# Builds ffmpeg.exe and ffprobe.exe for 64-bit Windows (mingw-w64) from
# Debian's own ffmpeg source package, the version the host has installed,
# and installs them into a cache outside the tree. Prints the install folder
# on its last line:
#
#   <prefix>/bin/ffmpeg.exe      the converter: every library linked in, the
#   <prefix>/bin/ffprobe.exe     C runtime and the system DLLs of Windows only
#   <prefix>/licenses/           the LGPL, ffmpeg's LICENSE.md, the credits
#                                it asks for, Debian's copyright file, in
#                                dav1d/, zimg/ and zlib/ those of the
#                                libraries linked in, and in mingw-w64/ the
#                                runtime
#                                parts linked in
#   <prefix>/source/             Debian's source packages of ffmpeg, dav1d,
#                                zimg and zlib (.dsc and tarballs) and the
#                                build's files, the four recipes with their
#                                patches
#                                (torvane/)
#   <prefix>/versions            the exact source versions and configuration
#
#   cmake/build-ffmpeg-mingw.sh        build once, reuse the cache after
#
# LGPL 2.1 or later only: no --enable-gpl, no --enable-nonfree, no
# --enable-version3. ffmpeg.exe reads what Debian's ffmpeg reads: every
# decoder, demuxer, parser and bitstream filter of ffmpeg's own, as whole
# classes, with AV1 through dav1d and the HDR colour conversions (zscale)
# through zimg and PNG through zlib, each cross-built from Debian's source
# packages by build-dav1d-mingw.sh, build-zimg-mingw.sh and
# build-zlib-mingw.sh and linked in statically.
# --disable-autodetect keeps every other outside library and all hardware
# decoding out (those are the only decoders Debian's ffmpeg has beyond
# these). It writes only what Torvane's conversion writes: the MPEG-1/2
# video and MP2 encoders, the VCD/SVCD/MPEG muxers, and null for test
# decodes; a menu's thumbnails as PNG pictures (image2); the file and pipe
# protocols; the filters of the conversion and the thumbnail's. Our
# changes to the sources are the patches under cmake/patches/ffmpeg/,
# applied after Debian's own. The build's sequence is mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

# e.g. 7:5.1.9-0+deb12u1, pinned to the host's ffmpeg (the Linux ffmpeg
# that the check compares with).
sources=(ffmpeg=ffmpeg)
# The two libraries, each built by its own recipe; the sources zip's
# build/ffmpeg/ holds their recipes too and rebuilds all three.
with=(dav1d zimg zlib)
tools=(nasm:nasm)
ccache=1

# What goes in; each list is a configure switch. Decoders, demuxers,
# parsers and bitstream filters are switched on as whole classes below.
# Encoders: the VCD/SVCD streams, what -f null takes by default, and a
# menu's thumbnails (PNG, read back by Torvane, whose pages ffmpeg reads).
encoders=(mpeg1video mpeg2video mp2 wrapped_avframe pcm_s16le png)
muxers=(mpeg1vcd mpeg2svcd mpeg1system null image2)
protocols=(file pipe)
# The conversion's filters (scaled into the frame with black bars and the
# BT.601 matrix, the display shape set, a constant rate, the sound
# resampled, a silent track from anullsrc; HDR and BT.2020 sources tone
# mapped with zscale and tonemap, interlaced ones deinterlaced with bwdif or
# yadif, field order and colour tags set with setfield and setparams,
# looked at with idet) and those ffmpeg inserts itself (the recorded
# rotation with transpose/hflip/vflip, format conversions with scale and
# aresample, trims for -t/-ss), and thumbnail, which picks a menu's
# thumbnail.
filters=(scale pad crop setdar setsar fps setpts asetpts aresample aformat format null anull
  transpose hflip vflip trim atrim apad anullsrc
  zscale tonemap bwdif yadif colorspace setparams setfield idet thumbnail)
indevs=(lavfi)   # -f lavfi -i anullsrc

join() { local IFS=,; echo "$*"; }
options=(
  --target-os=mingw32 --arch=x86_64 --enable-cross-compile
  --cross-prefix="$host-" --cc="$mingw_cc"
  --disable-everything --disable-autodetect --enable-w32threads --disable-network
  --enable-static --disable-shared --disable-doc --disable-debug
  --disable-ffplay --enable-ffmpeg --enable-ffprobe
  --disable-postproc
  --x86asmexe=nasm
  # The libraries are found with the host's pkg-config in their prefixes
  # alone (PKG_CONFIG_LIBDIR), linked statically.
  --pkg-config=pkg-config --pkg-config-flags=--static
  --enable-libdav1d --enable-libzimg --enable-zlib
  --enable-decoders --enable-demuxers --enable-parsers --enable-bsfs
  --enable-encoder="$(join "${encoders[@]}")"
  --enable-muxer="$(join "${muxers[@]}")"
  --enable-protocol="$(join "${protocols[@]}")"
  --enable-filter="$(join "${filters[@]}")"
  --enable-indev="$(join "${indevs[@]}")"
  # Static C runtime parts; no time stamp in the PE header, so the same
  # input gives the same file.
  --extra-ldflags="-static -Wl,--no-insert-timestamp"
)
key_inputs() {
  nasm -v
}

build() {
  local dav1d=${with_prefix[dav1d]} zimg=${with_prefix[zimg]} zlib=${with_prefix[zlib]} lib exe
  mkdir -p "$out/bin"
  # Configured and built inside the source folder, with no folder of ours
  # among the options: ffmpeg keeps its configure line in the programs
  # (-buildconf), and compiles with paths relative to the source folder, so
  # no build path ends up in the programs.
  echo "== configuring ffmpeg" >&2
  (cd "$src" && PKG_CONFIG_LIBDIR=$dav1d/lib/pkgconfig:$zimg/lib/pkgconfig:$zlib/lib/pkgconfig PKG_CONFIG_PATH='' \
    ./configure "${options[@]}" >"$work/configure.log" 2>&1) ||
    { tail -n 60 "$work/configure.log" >&2; tail -n 60 "$src/ffbuild/config.log" >&2; exit 1; }
  # LGPL 2.1 or later, as the packaging says.
  grep -qx '#define FFMPEG_LICENSE "LGPL version 2.1 or later"' "$src/config.h" ||
    { grep '^#define FFMPEG_LICENSE' "$src/config.h" >&2; echo "ffmpeg is not configured as LGPL 2.1 or later" >&2; exit 1; }
  for lib in libdav1d libzimg zlib; do
    grep -qx "#define CONFIG_${lib^^} 1" "$src/config.h" || { echo "configure left $lib out" >&2; exit 1; }
  done
  echo "== building ffmpeg.exe and ffprobe.exe" >&2
  run_logged make.log make -C "$src" -j "$jobs" ffmpeg.exe ffprobe.exe
  for exe in ffmpeg ffprobe; do
    "${host}-strip" -o "$out/bin/$exe.exe" "$src/$exe.exe"
    windows_imports_only "$out/bin/$exe.exe" kernel32.dll msvcrt.dll shell32.dll bcrypt.dll user32.dll \
      advapi32.dll ole32.dll psapi.dll
    holds_no_build_folder "$out/bin/$exe.exe" "$cache"
  done
  echo "== ffmpeg.exe and ffprobe.exe: $(stat -c %s "$out/bin/ffmpeg.exe") and" \
    "$(stat -c %s "$out/bin/ffprobe.exe") bytes" >&2
}

notes() {
  local dep
  echo "ffmpeg $version"
  sed -n 's/^#define FFMPEG_CONFIGURATION "\(.*\)"$/configuration: \1/p' "$src/config.h"
  echo "compiler: $("$mingw_cc" --version | head -n 1)"
  echo "nasm: $(nasm -v)"
  for dep in "${with_prefix[dav1d]}" "${with_prefix[zimg]}" "${with_prefix[zlib]}"; do
    echo "linked in: $(basename "$dep")"
    sed 's/^/  /' "$dep/versions"
  done
}

# Licence texts (those of dav1d, zimg and zlib come with their builds): the LGPL
# (the licence of this build, no GPL part being switched on), ffmpeg's own
# LICENSE.md and the credit to the Independent JPEG Group that it asks for
# (the MPEG encoders use their DCT), Debian's copyright file, and those of
# the mingw-w64 runtime and libgcc parts.
licences() {
  cp "$src/COPYING.LGPLv2.1" "$out/licenses/COPYING.LGPLv2.1.txt"
  cp "$src/LICENSE.md" "$out/licenses/LICENSE.md"
  cat >"$out/licenses/CREDITS.txt" <<CREDITS
ffmpeg.exe and ffprobe.exe are FFmpeg $upstream (Debian's source package
ffmpeg $version), licensed under the GNU Lesser General Public License,
version 2.1 or later (COPYING.LGPLv2.1.txt). No GPL or non-free part is
switched on. Linked in: dav1d $(sed -n '1s/^dav1d //p' "${with_prefix[dav1d]}/versions") (BSD 2-clause,
dav1d/COPYING.txt, with the Alliance for Open Media patent licence,
dav1d/PATENTS.txt), zimg $(sed -n '1s/^zimg //p' "${with_prefix[zimg]}/versions") (WTFPL, zimg/COPYING.txt) and
zlib $(sed -n '1s/^zlib //p' "${with_prefix[zlib]}/versions") (the zlib licence, zlib/LICENSE.txt).
The exact sources and the scripts that built these programs are in
Torvane's sources zip.

This software is based in part on the work of the Independent JPEG Group.
CREDITS
  mingw_runtime_licences "$out/licenses/mingw-w64"
  [ ! -f "$src/debian/copyright" ] || copy_licence "$src/debian/copyright" "$out/licenses" debian-copyright
}

mingw_build
