#!/usr/bin/env bash
# Builds vcdimager.exe for 64-bit Windows (mingw-w64, posix threads) from
# Debian's own source packages of vcdimager, libcdio and popt, the versions
# that the host has installed, and installs it into a cache outside the tree.
# Prints the install folder on its last line:
#
#   <prefix>/bin/vcdimager.exe   one program, libcdio, libiso9660 and popt
#                                linked in, the C runtime of Windows only
#   <prefix>/licenses/           the tools' licence texts
#   <prefix>/source/             the Debian source packages used, and this
#                                script with its patches (torvane/)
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
  version[$p]=$(dpkg-query -W -f='${source:Version}' "${binary[$p]}")
done

build_triplet=$(gcc -dumpmachine)
host=x86_64-w64-mingw32
# mingw's GCC lays out bit-fields the Microsoft way by default; vcdimager's
# on-disc structures (INFO.VCD, PSD, scan data) are packed bit-fields written
# as they lie in memory and need the GCC layout they were written for. The
# same for all three, so that the structures they share agree.
cflags="-O2 -mno-ms-bitfields"
ldflags="-static"
common=(--build="$build_triplet" --host="$host" --disable-shared --enable-static
  --disable-dependency-tracking --disable-rpath)
declare -A options=(
  [popt]="--disable-nls --sysconfdir=/etc"
  [libcdio]="--disable-cxx --disable-example-progs --disable-joliet --disable-cddb --disable-vcd-info
    --without-cd-drive --without-cd-info --without-cdda-player --without-cd-read
    --without-iso-info --without-iso-read --without-versioned-libs"
  [vcdimager]="--without-xml-frontend --without-versioned-libs"
)

# The key: versions, options, our patches and this script.
key_inputs() {
  local p f
  for p in "${packages[@]}"; do
    echo "$p ${version[$p]} ${options[$p]}"
    for f in "$here/patches/$p/"*.patch; do
      [ -f "$f" ] && { basename "$f"; cat "$f"; }
    done
  done
  printf '%s\n' "${common[@]}" "$cflags" "$ldflags"
  cat "$0"
}
upstream=${version[vcdimager]%%+*}; upstream=${upstream%%-*}   # 2.0.1
cache_begin "vcdimager-$upstream-mingw64" < <(key_inputs) || exit 0

started=$(date +%s)
deps=$work/deps     # the static libraries, only for the link
out=$stage$prefix
mkdir -p "$deps" "$out/bin" "$out/licenses" "$out/source/torvane"
: >"$out/versions"

# fetch_package <name>: the Debian source package into $work/src, unpacked as
# $work/src/<name> with Debian's changes applied. Where the archive serves the
# .dsc and the upstream tarball but not Debian's part, the upstream tarball is
# built as it is (checked against the .dsc's checksums), and the versions file
# says so.
fetch_package() {
  local name=$1 v=${version[$1]} dsc orig note=""
  echo "== fetching $name $v source" >&2
  if fetch_sources "$name=$v"; then
    dsc=$(ls "$work/src/${name}_${v#*:}.dsc")
    (cd "$work/src" && dpkg-source --no-check -x "$dsc" "$name" >&2)
  else
    echo "== $name $v: Debian's part of the source package cannot be fetched;" \
      "building its upstream tarball without Debian's changes" >&2
    fetch_sources --dsc-only "$name=$v"
    fetch_sources --tar-only "$name=$v"
    dsc=$(ls "$work/src/${name}_${v#*:}.dsc")
    # Every file that came is checked against the .dsc's checksums.
    local f sum files
    files=$(awk '/^Checksums-Sha256:/ { s = 1; next } /^[^ ]/ { s = 0 } s && NF == 3 { print $1, $3 }' "$dsc")
    while read -r sum f; do
      [ -f "$work/src/$f" ] || continue
      [ "$(sha256sum <"$work/src/$f" | cut -d' ' -f1)" = "$sum" ] ||
        { echo "$f does not match $dsc" >&2; return 1; }
      case $f in *.asc) ;; *.orig.tar.*) orig=$f ;; esac
    done <<<"$files"
    [ -n "${orig:-}" ] || { echo "no upstream tarball of $name $v" >&2; return 1; }
    mkdir "$work/src/$name"
    tar -xf "$work/src/$orig" -C "$work/src/$name" --strip-components=1
    note=" (upstream tarball $orig only; Debian's changes not applied, its debian tarball was not to be had)"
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
"${host}-strip" -o "$out/bin/vcdimager.exe" "$work/src/vcdimager/frontends/cli/vcdimager.exe"

# One program: nothing but Windows' own DLLs may be imported.
imports=$("${host}-objdump" -p "$out/bin/vcdimager.exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
for dll in $imports; do
  case $dll in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | winmm.dll | ws2_32.dll) ;;
    *) echo "vcdimager.exe imports $dll, which is not part of Windows" >&2; exit 1 ;;
  esac
done

# Licence texts: the three sources' own and Debian's copyright files, and
# those of the mingw-w64 runtime and libgcc parts linked in.
for p in "${packages[@]}"; do
  mkdir -p "$out/licenses/$p"
  cp "$work/src/$p/COPYING" "$out/licenses/$p/COPYING.txt"
  # Debian's copyright file: from the source package, or else the host's
  # copy from the binary package built from the same source version.
  copyright=$work/src/$p/debian/copyright
  [ -f "$copyright" ] || copyright=/usr/share/doc/${binary[$p]}/copyright
  cp "$copyright" "$out/licenses/$p/debian-copyright.txt"
done
mkdir -p "$out/licenses/mingw-w64"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$out/licenses/mingw-w64/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$out/licenses/mingw-w64/mingw-w64-runtime.txt"

# How the sources above were made into vcdimager.exe: this script, what it
# sources, and our patches.
cp "$0" "$here/cache-lib.sh" "$out/source/torvane/"
for p in "${packages[@]}"; do
  if compgen -G "$here/patches/$p/*.patch" >/dev/null; then
    mkdir -p "$out/source/torvane/patches/$p"
    cp "$here/patches/$p/"*.patch "$out/source/torvane/patches/$p/"
  fi
done

echo "== vcdimager.exe built in $(($(date +%s) - started)) s," \
  "$(stat -c %s "$out/bin/vcdimager.exe") bytes" >&2
cache_finish
