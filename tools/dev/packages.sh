# shellcheck shell=bash
# The Debian packages each of dev.sh's commands needs, and install_missing.
# Sourced by dev.sh.

# qt6-tools-dev and qt6-l10n-tools build the translations (lupdate, lrelease);
# qt6-translations-l10n holds Qt's own texts in Chinese.
# shellcheck disable=SC2034 # used by dev.sh
RUN_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n vcdimager wodim ffmpeg)
# Qt for Windows is built from Debian's qt6-base source; the installer is made
# with wixl (msibuild, from msitools, adjusts it), the sources zip with zip;
# the zip and the installer are checked on Xvfb, driven with xdotool and read
# back with xclip, and the images they make are read with vcd-info (vcdimager).
WIN_PACKAGES=(qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n g++-mingw-w64-x86-64-posix wine64 ninja-build dpkg-dev
  xz-utils unzip zip wixl msitools vcdimager xvfb xauth xdotool xclip python3)
# vcdimager.exe and vcdxbuild.exe are built from the sources of the host's
# vcdimager, libcdio19, libpopt0 and libxml2, cdrecord.exe from that of wodim
# (their versions pin them); vcdimager.exe and vcdxbuild.exe are checked
# against the host's vcdimager, vcdxbuild and vcd-info, with clips made by
# the host's ffmpeg.
WIN_PACKAGES+=(vcdimager libcdio19 libpopt0 libxml2 wodim pkg-config patch bzip2 make)
# ffmpeg.exe and ffprobe.exe are built from the source of the host's ffmpeg
# (its version pins it), with x86 assembly by nasm, and checked against it;
# the libraries linked in, dav1d (AV1; meson), zimg (HDR colour;
# autotools) and zlib (PNG), from the sources of the host's libdav1d6,
# libzimg2 and zlib1g, the ones Debian's ffmpeg uses.
WIN_PACKAGES+=(ffmpeg nasm libdav1d6 libzimg2 zlib1g meson ninja-build autoconf automake libtool)
# ffmpeg.exe and its libraries compile through ccache (cmake/cache-lib.sh,
# use_ccache): their offline rebuild from the sources zip, checked byte for
# byte, then compiles only what its sources change.
WIN_PACKAGES+=(ccache)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14 cdrskin xvfb xauth
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus dbus-bin xdotool
  g++-mingw-w64-x86-64-posix wine64 "${WIN_PACKAGES[@]}")
# Building the Debian package; checking it and the installed program (CI).
PACKAGE_PACKAGES=(qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools cmake debhelper dpkg-dev)
# The windows in Chinese and Thai are drawn (and measured) with fonts that
# have their glyphs.
TEST_PACKAGES+=(fonts-noto-cjk fonts-thai-tlwg)
TEST_PACKAGES+=("${PACKAGE_PACKAGES[@]}" lintian desktop-file-utils appstream
  xdotool imagemagick librsvg2-bin)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

