#!/usr/bin/env bash
# Builds vcdimager.exe for 64-bit Windows (mingw-w64, posix threads) from
# Debian's own source packages of vcdimager, libcdio and popt, the versions
# that the host has installed, and installs it into a cache outside the tree.
# Prints the install folder on its last line:
#
#   <prefix>/bin/vcdimager.exe   one program, libcdio, libiso9660 and popt
#                                linked in, the C runtime of Windows only
#   <prefix>/licenses/           the tools' licence texts
#   <prefix>/source/             the Debian source packages used, what was
#                                taken of each (packages), and this script,
#                                cache-lib.sh and the patches (torvane/)
#   <prefix>/versions            the exact source versions, one per line
#
#   cmake/build-vcdimager-mingw.sh     build once, reuse the cache after
#
# Sources come as with build-qt-mingw.sh (cache-lib.sh): Debian's archive only,
# through a deb-src list of our own. Our changes to the sources are the
# patches under cmake/patches/<package>/, applied after Debian's own.
set -euo pipefail

here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
# shellcheck source=cache-lib.sh
. "$here/cache-lib.sh"

# Source versions, pinned to the host's binary packages (vcdimager also gives
# the Linux vcd-info and vcdimager that check the result).
packages=(vcdimager libcdio popt)
declare -A binary=([vcdimager]=vcdimager [libcdio]=libcdio19 [popt]=libpopt0)
declare -A version
for p in "${packages[@]}"; do
  # e.g. 2.0.1+dfsg-6, 2.1.0-4, 1.19+dfsg-1
  version[$p]=$(debian_version "${binary[$p]}" "$p")
done

build_triplet=$(gcc -dumpmachine)
host=x86_64-w64-mingw32
# mingw's GCC lays out bit-fields the Microsoft way by default; vcdimager's
# on-disc structures (INFO.VCD, PSD, scan data) are packed bit-fields written
# as they lie in memory and need the GCC layout they were written for. The
# same for all three, so that the structures they share agree.
cflags="-O2 -mno-ms-bitfields"
# Stripped by the linker, with no time stamp in the PE header: the same
# sources give the same file (strip would stamp it again).
ldflags="-static -s -Wl,--no-insert-timestamp"
common=(--build="$build_triplet" --host="$host" --disable-shared --enable-static
  --disable-dependency-tracking --disable-rpath)
declare -A options=(
  [popt]="--disable-nls --sysconfdir=/etc"
  [libcdio]="--disable-cxx --disable-example-progs --disable-joliet --disable-cddb --disable-vcd-info
    --without-cd-drive --without-cd-info --without-cdda-player --without-cd-read
    --without-iso-info --without-iso-read --without-versioned-libs"
  [vcdimager]="--without-xml-frontend --without-versioned-libs"
)

# The key: versions, options, and every file that goes into the build.
key_inputs() {
  local p
  for p in "${packages[@]}"; do
    echo "$p ${version[$p]} ${options[$p]}"
  done
  printf '%s\n' "${common[@]}" "$cflags" "$ldflags"
}
build_files "$here/build-vcdimager-mingw.sh" "$here/cache-lib.sh"
for p in "${packages[@]}"; do
  for f in "$here/patches/$p/"*.patch; do
    [ -f "$f" ] && build_files "$f"
  done
done
upstream=${version[vcdimager]%%+*}; upstream=${upstream%%-*}   # 2.0.1
cache_begin "vcdimager-$upstream-mingw64" < <(key_inputs) || exit 0

started=$(date +%s)
deps=$work/deps     # the static libraries, only for the link
out=$stage$prefix
mkdir -p "$deps" "$out/bin" "$out/licenses" "$out/source"
: >"$out/versions"

# fetch_package <name>: the Debian source package into $work/src, unpacked as
# $work/src/<name> with Debian's changes applied. Where the archive answers
# 404 for Debian's part (the .dsc and the upstream tarball come), the
# upstream tarball is built as it is, and the versions file says so.
fetch_package() {
  local name=$1 v=${version[$1]} note="" orig
  echo "== fetching $name $v source" >&2
  fetch_debian_source "$name" "$v"
  if [ "$fetched" = debian ]; then
    (cd "$work/src" && dpkg-source --no-check -x "${name}_${v#*:}.dsc" "$name" >&2)
  else
    for orig in "$work/src/${name}_"*.orig.tar.*; do
      [[ $orig == *.asc ]] || break
    done
    orig=$(basename "$orig")
    mkdir "$work/src/$name"
    tar --no-same-owner -xf "$work/src/$orig" -C "$work/src/$name" --strip-components=1
    note=" (upstream tarball $orig only; Debian's changes not applied: Debian's archive answered 404 for its debian tarball)"
  fi
  echo "$name $v$note" >>"$out/versions"
  cp "$work/src/${name}_"* "$out/source/"
  local patch
  for patch in "$here/patches/$name/"*.patch; do
    [ -f "$patch" ] || continue
    echo "== $name: applying $(basename "$patch")" >&2
    patch -d "$work/src/$name" -p1 --batch --forward --quiet <"$patch" >&2
  done
}

# configure_package <name>: configure in its source folder for mingw-w64,
# finding only the libraries built here.
configure_package() {
  local name=$1
  # shellcheck disable=SC2086 # the options are words
  (cd "$work/src/$name" &&
    PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig PKG_CONFIG_PATH='' \
    ./configure "${common[@]}" ${options[$name]} --prefix="$deps" \
      CC="$mingw_cc" CXX="$mingw_cxx" CFLAGS="$cflags" LDFLAGS="$ldflags" \
      >"$work/$name-configure.log" 2>&1) ||
    { tail -n 60 "$work/$name-configure.log" >&2; return 1; }
}

# make_in <name> <make arguments>: logged; the log's end shown on failure.
make_in() {
  local name=$1
  shift
  make -C "$work/src/$name" -j "$jobs" "$@" >>"$work/$name-make.log" 2>&1 ||
    { tail -n 60 "$work/$name-make.log" >&2; return 1; }
}

for p in "${packages[@]}"; do
  fetch_package "$p"
done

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

echo "== building vcdimager.exe" >&2
configure_package vcdimager
make_in vcdimager -C lib
make_in vcdimager -C frontends/cli vcdimager.exe
cp "$work/src/vcdimager/frontends/cli/vcdimager.exe" "$out/bin/vcdimager.exe"

# One program: nothing but Windows' own DLLs may be imported.
imports=$("${host}-objdump" -p "$out/bin/vcdimager.exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
for dll in $imports; do
  case $dll in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | winmm.dll | ws2_32.dll) ;;
    *) echo "vcdimager.exe imports $dll, which is not part of Windows" >&2; exit 1 ;;
  esac
done

# Licence texts: the three sources' own and Debian's copyright files (with
# the texts of the licences they name), and those of the mingw-w64 runtime
# and libgcc parts linked in.
for p in "${packages[@]}"; do
  mkdir -p "$out/licenses/$p"
  cp "$work/src/$p/COPYING" "$out/licenses/$p/COPYING.txt"
  # Debian's copyright file: from the source package, or else the host's
  # copy from the binary package built from the same source version.
  copyright=$work/src/$p/debian/copyright
  [ -f "$copyright" ] || copyright=/usr/share/doc/${binary[$p]}/copyright
  copy_licence "$copyright" "$out/licenses/$p" debian-copyright
done
copy_licence /usr/share/doc/gcc-mingw-w64-base/copyright "$out/licenses/mingw-w64" gcc-runtime
copy_licence /usr/share/doc/mingw-w64-common/copyright "$out/licenses/mingw-w64" mingw-w64-runtime

echo "== vcdimager.exe built in $(($(date +%s) - started)) s," \
  "$(stat -c %s "$out/bin/vcdimager.exe") bytes" >&2
cache_finish
