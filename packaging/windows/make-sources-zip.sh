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
  # The packages; a build's copy of its own scripts (a folder there) is the
  # same as build/ below, whose content keys the build.
  find "$prefix/source" -maxdepth 1 -type f -exec cp -p -t "$top/debian-source/" {} +
  for dsc in "${dscs[@]}"; do
    versions+=("$(sed -n 's/^Source: //p' "$dsc") $(sed -n 's/^Version: //p' "$dsc")")
  done
done

# Each source package whole: the files its .dsc lists, with their checksums.
for dsc in "$top"/debian-source/*.dsc; do
  sums=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{ print $1 "  " $3 }')
  if [ -z "$sums" ] || ! (cd "$top/debian-source" && sha256sum --check --quiet <<<"$sums"); then
    echo "sources zip: $(basename "$dsc") is not whole" >&2
    exit 1
  fi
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
} >"$top/README.txt"

rm -f "$out"
(cd "$work" && find "$name" -type f | LC_ALL=C sort | zip -q -X -n .xz:.gz:.bz2:.zst -@ "$out")
echo "$out: $(printf '%s, ' "${versions[@]}" | sed 's/, $//')"
