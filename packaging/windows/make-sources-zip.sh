#!/usr/bin/env bash
# The corresponding source of what the Windows download ships built from
# others' source: the Debian source packages (.dsc, orig and debian tarballs)
# of Qt and of each tool, as kept in their cache folders' source/, and the
# scripts and patches that built them.
#   packaging/windows/make-sources-zip.sh <out.zip> <version> <prefix>...
# Every file that a .dsc names must be there with its SHA-256, or nothing is
# made.
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
repo=$(cd "$here/../.." && pwd)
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
  # The packages: each .dsc and the files it names. A build's copy of its
  # own scripts there is the same as build/ below, whose content keys the
  # build.
  for dsc in "${dscs[@]}"; do
    cp -p "$dsc" "$top/debian-source/"
    sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{ print $3 }' | while read -r file; do
      [ ! -f "$prefix/source/$file" ] || cp -p "$prefix/source/$file" "$top/debian-source/"
    done
    versions+=("$(sed -n 's/^Source: //p' "$dsc") $(sed -n 's/^Version: //p' "$dsc")")
  done
done

# Each source package as the build used it: every file of its .dsc that is
# here matches its SHA-256, and the upstream tarball is here. A build that
# applied only the upstream tarball and its own patches may leave out the
# debian tarball: the README lists what is left out.
missing=()
for dsc in "$top"/debian-source/*.dsc; do
  sums=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{ print $1 "  " $3 }')
  [ -n "$sums" ] || { echo "sources zip: $(basename "$dsc") lists no files" >&2; exit 1; }
  upstream=0
  while read -r sum file; do
    if [ ! -f "$top/debian-source/$file" ]; then
      [[ $file == *.debian.tar.* ]] || { echo "sources zip: $file of $(basename "$dsc") is missing" >&2; exit 1; }
      missing+=("$file")
      continue
    fi
    echo "$sum  $top/debian-source/$file" | sha256sum --check --quiet ||
      { echo "sources zip: $file does not match $(basename "$dsc")" >&2; exit 1; }
    [[ $file == *.debian.tar.* ]] || upstream=1
  done <<<"$sums"
  [ "$upstream" -eq 1 ] || { echo "sources zip: no upstream source of $(basename "$dsc")" >&2; exit 1; }
done

# The build scripts, the toolchain files they use, and every patch.
(cd "$repo" && find cmake packaging \( -name 'build-*-mingw.sh' -o -name cache-lib.sh -o -name 'mingw-w64*.cmake' \
  -o -name '*.patch' -o -name '*.diff' -o -path '*/patches/*' \) -type f -print0 |
  xargs -0 cp --parents -t "$top/build/")

{
  echo "Sources of Torvane $version for Windows (64-bit)"
  echo
  echo "Torvane-$version-win64.zip and Torvane-$version-win64.msi carry Qt and the"
  echo "tools built from these Debian source packages (debian-source/):"
  echo
  printf '  %s\n' "${versions[@]}"
  echo
  echo "Unpack one with dpkg-source -x <name>.dsc. build/ holds the scripts that"
  echo "built them with Debian's mingw-w64 cross compilers (build/cmake/build-*-mingw.sh,"
  echo "sourcing cache-lib.sh, with the toolchain files mingw-w64*.cmake) and the"
  echo "patches they apply."
  if [ ${#missing[@]} -gt 0 ]; then
    echo
    echo "Not here, as the builds did not use them (they applied the upstream"
    echo "tarball and their own patches only; see each build's notes below):"
    printf '  %s\n' "${missing[@]}"
  fi
  for prefix in "$@"; do
    for notes in "$prefix/versions" "$prefix/versions.txt"; do
      [ -f "$notes" ] || continue
      echo
      echo "Notes of the build $(basename "$prefix"):"
      sed 's/^/  /' "$notes"
    done
  done
} >"$top/README.txt"

rm -f "$out"
(cd "$work" && find "$name" -type f | LC_ALL=C sort | zip -q -X -n .xz:.gz:.bz2:.zst -@ "$out")
echo "$out: $(printf '%s, ' "${versions[@]}" | sed 's/, $//')"
