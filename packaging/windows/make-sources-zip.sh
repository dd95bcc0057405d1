#!/usr/bin/env bash
# The corresponding source of what the Windows download ships built from
# others' source: the Debian source packages (.dsc, orig and debian tarballs)
# of Qt and of each tool, as kept in their cache folders' source/, and the
# scripts, toolchain files and patches that built them, as each build
# recorded them in its source/torvane/.
#   packaging/windows/make-sources-zip.sh <out.zip> <version> <prefix>...
# Every file that a .dsc names must be there with its SHA-256, or nothing is
# made.
set -euo pipefail
out=$(readlink -f "$1")
version=$2
shift 2

name=Torvane-$version-win64-sources
work=$(mktemp -d /tmp/torvane-sources.XXXXXX)
trap 'rm -rf "$work"' EXIT
top=$work/$name
mkdir -p "$top/debian-source" "$top/build"

versions=()
for prefix in "$@"; do
  shopt -s nullglob
  dscs=("$prefix"/source/*.dsc)
  shopt -u nullglob
  if [ ${#dscs[@]} -eq 0 ]; then
    echo "sources zip: $prefix/source holds no .dsc" >&2
    exit 1
  fi
  # The packages: each .dsc and the files it names.
  for dsc in "${dscs[@]}"; do
    cp -p "$dsc" "$top/debian-source/"
    sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{ print $3 }' | while read -r file; do
      [ ! -f "$prefix/source/$file" ] || cp -p "$prefix/source/$file" "$top/debian-source/"
    done
    versions+=("$(sed -n 's/^Source: //p' "$dsc") $(sed -n 's/^Version: //p' "$dsc")")
  done
done

# Each source package as the build used it: every file of its .dsc that is
# here matches its SHA-256 and the upstream tarball is here. What each build
# took of a package is in its source/packages ("<package> <version> debian"
# or "... upstream-only"): the debian tarball must be here for every package
# whose Debian changes a build applied; only a build that applied the upstream
# tarball alone may leave it out, and the README lists what is left out.
declare -A applied=()
for prefix in "$@"; do
  [ -f "$prefix/source/packages" ] || { echo "sources zip: $prefix records no source/packages" >&2; exit 1; }
  while read -r package pversion kind; do
    case $kind in
      debian) applied["$package ${pversion#*:}"]=debian ;;
      upstream-only) [ -n "${applied["$package ${pversion#*:}"]:-}" ] || applied["$package ${pversion#*:}"]=upstream-only ;;
      *) echo "sources zip: $prefix/source/packages: '$package $pversion $kind'" >&2; exit 1 ;;
    esac
  done <"$prefix/source/packages"
done
missing=()
for dsc in "$top"/debian-source/*.dsc; do
  sums=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{ print $1 "  " $3 }')
  [ -n "$sums" ] || { echo "sources zip: $(basename "$dsc") lists no files" >&2; exit 1; }
  id="$(sed -n 's/^Source: //p' "$dsc") $(sed -n 's/^Version: //p' "$dsc" | sed 's/^[0-9]*://')"
  kind=${applied[$id]:-}
  [ -n "$kind" ] || { echo "sources zip: no build records what it took of $id" >&2; exit 1; }
  upstream=0
  while read -r sum file; do
    if [ ! -f "$top/debian-source/$file" ]; then
      [[ $file == *.debian.tar.* ]] && [ "$kind" = upstream-only ] ||
        { echo "sources zip: $file of $(basename "$dsc") is missing" >&2; exit 1; }
      missing+=("$file")
      continue
    fi
    echo "$sum  $top/debian-source/$file" | sha256sum --check --quiet ||
      { echo "sources zip: $file does not match $(basename "$dsc")" >&2; exit 1; }
    [[ $file == *.debian.tar.* ]] || upstream=1
  done <<<"$sums"
  [ "$upstream" -eq 1 ] || { echo "sources zip: no upstream source of $(basename "$dsc")" >&2; exit 1; }
done

# The files that built each prefix, as its build recorded them (not the
# repository's current ones): build/<name>/ is a tree of its own that
# rebuilds it (build/<name>/cmake/build-<name>-mingw.sh).
builds=()
for prefix in "$@"; do
  bname=$(basename "$prefix" | sed 's/-[0-9].*$//')
  [ -d "$prefix/source/torvane/cmake" ] || { echo "sources zip: $prefix records no build files (source/torvane/)" >&2; exit 1; }
  [ ! -e "$top/build/$bname" ] || { echo "sources zip: two builds named $bname" >&2; exit 1; }
  cp -rp "$prefix/source/torvane" "$top/build/$bname"
  builds+=("$bname")
done

{
  echo "Sources of Torvane $version for Windows (64-bit)"
  echo
  echo "Torvane-$version-win64.zip and Torvane-$version-win64.msi carry Qt and the"
  echo "tools built from these Debian source packages (debian-source/):"
  echo
  printf '  %s\n' "${versions[@]}"
  echo
  echo "Unpack one with dpkg-source -x <name>.dsc. build/<name>/ holds, for each of"
  echo "$(printf '%s, ' "${builds[@]}" | sed 's/, $//'), the files its build used, as it recorded them: the"
  echo "recipe (build/<name>/cmake/build-<name>-mingw.sh, with mingw-build.sh and"
  echo "cache-lib.sh), the toolchain files, helper sources and the patches it"
  echo "applied. On Debian 12 with the same mingw-w64 cross compilers, for example:"
  echo
  echo "  TORVANE_DEBIAN_SOURCES=\$PWD/debian-source bash build/vcdimager/cmake/build-vcdimager-mingw.sh"
  echo
  echo "builds from the packages here alone, without the network."
  if [ -f "$top/build/ffmpeg/cmake/build-dav1d-mingw.sh" ]; then
    echo "build/ffmpeg/cmake/build-ffmpeg-mingw.sh first builds the libraries linked"
    echo "into ffmpeg.exe with the scripts beside it (build-dav1d-mingw.sh,"
    echo "build-zimg-mingw.sh, build-zlib-mingw.sh), from the dav1d, zimg and zlib"
    echo "packages in debian-source/."
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo
    echo "Not here, as the builds did not use them (they applied the upstream"
    echo "tarball and their own patches only; see each build's notes below):"
    printf '  %s\n' "${missing[@]}"
  fi
  echo
  echo "The mingw-w64 runtime DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll,"
  echo "libwinpthread-1.dll) and the start-up code linked into each program are"
  echo "not built here: they come as built by Debian's packages gcc-mingw-w64"
  echo "($(dpkg-query -W -f='${Version}' gcc-mingw-w64-base 2>/dev/null || echo '?')) and mingw-w64 ($(dpkg-query -W -f='${Version}' mingw-w64-common 2>/dev/null || echo '?'))."
  echo "libstdc++ and libgcc are under the GPL version 3 with the"
  echo "GCC Runtime Library Exception, which allows shipping them with programs"
  echo "compiled by GCC without the duty to give their source; winpthreads and the mingw-w64"
  echo "runtime are under permissive (MIT/BSD-style and public domain) terms. Their"
  echo "licence texts are in the zip's licenses\\mingw-w64\\. Their sources are"
  echo "Debian's source packages gcc-mingw-w64 and mingw-w64 of those versions, at"
  echo "https://snapshot.debian.org/package/gcc-mingw-w64/ and"
  echo "https://snapshot.debian.org/package/mingw-w64/ (and from deb-src"
  echo "entries: apt-get source gcc-mingw-w64 mingw-w64)."
  for prefix in "$@"; do
    for notes in "$prefix/versions" "$prefix/versions.txt"; do
      [ -f "$notes" ] || continue
      echo
      echo "Notes of the build $(basename "$prefix"):"
      sed 's/^/  /' "$notes"
    done
    if [ -s "$prefix/source/fallback" ]; then
      echo
      echo "WARNING: $(basename "$prefix") is a FALLBACK build: Debian's archive did not"
      echo "have these files when it was built, so it was built without Debian's changes:"
      while read -r package pversion file; do echo "  $package $pversion: $file"; done <"$prefix/source/fallback"
    fi
    if grep -q ' upstream-only$' "$prefix/source/packages"; then
      echo
      echo "Built from the upstream tarball only by $(basename "$prefix"):"
      sed -n 's/ upstream-only$//p' "$prefix/source/packages" | sed 's/^/  /'
    fi
  done
} >"$top/README.txt"

rm -f "$out"
(cd "$work" && find "$name" -type f | LC_ALL=C sort | zip -q -X -n .xz:.gz:.bz2:.zst -@ "$out")
echo "$out: $(printf '%s, ' "${versions[@]}" | sed 's/, $//')"
