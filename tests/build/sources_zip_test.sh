#!/usr/bin/env bash
# The sources zip (packaging/windows/make-sources-zip.sh) from stand-in
# build prefixes: each source package as its build took it, and the build's
# files as the build recorded them.
set -uo pipefail
make_zip=$(cd "$(dirname "$0")/../../packaging/windows" && pwd)/make-sources-zip.sh
tmp=$(mktemp -d /tmp/torvane-sourceszip.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# prefix <folder> <what the build took: debian|upstream-only|none>: a tool
# build of the stand-in package p 1-1, with its .dsc and both tarballs.
prefix() {
  local d=$1/source orig deb
  rm -rf "$1"
  mkdir -p "$d/torvane/cmake/patches/p" "$1/bin"
  echo orig >"$d/p_1.orig.tar.xz"
  echo debian >"$d/p_1-1.debian.tar.xz"
  orig=$(sha256sum <"$d/p_1.orig.tar.xz" | cut -d' ' -f1)
  deb=$(sha256sum <"$d/p_1-1.debian.tar.xz" | cut -d' ' -f1)
  printf 'Format: 3.0 (quilt)\nSource: p\nVersion: 1-1\nChecksums-Sha256:\n %s 5 p_1.orig.tar.xz\n %s 7 p_1-1.debian.tar.xz\n' \
    "$orig" "$deb" >"$d/p_1-1.dsc"
  [ "$2" = none ] || echo "p 1-1 $2" >"$d/packages"
  echo '# the script that built it' >"$d/torvane/cmake/build-p-mingw.sh"
  echo 'patch' >"$d/torvane/cmake/patches/p/01.patch"
  echo "p 1-1" >"$1/versions"
}

# case name | what the build took | file removed from the prefix | expected
while IFS='|' read -r what took remove expected; do
  p=$tmp/p-1-mingw64-abc
  prefix "$p" "$took"
  if [ "$took" = fallback ]; then  # upstream-only for want of Debian's tarball
    echo "p 1-1 upstream-only" >"$p/source/packages"
    echo "p 1-1 p_1-1.debian.tar.xz" >"$p/source/fallback"
  fi
  [ -z "$remove" ] || rm -r "${p:?}/$remove"
  rm -f "$tmp/out.zip"
  if "$make_zip" "$tmp/out.zip" 9.9 "$p" >"$tmp/log" 2>&1; then got=made; else got=refused; fi
  [ "$got" = "$expected" ] || { fail "$what: $got, expected $expected"; cat "$tmp/log"; continue; }
  [ "$got" = made ] || continue
  rm -rf "$tmp/unzipped"
  unzip -q "$tmp/out.zip" -d "$tmp/unzipped"
  top=$tmp/unzipped/Torvane-9.9-win64-sources
  cmp -s "$p/source/torvane/cmake/build-p-mingw.sh" "$top/build/p/cmake/build-p-mingw.sh" &&
    cmp -s "$p/source/torvane/cmake/patches/p/01.patch" "$top/build/p/cmake/patches/p/01.patch" ||
    fail "$what: build/p/ is not what the build recorded"
  if [ "$took" = upstream-only ]; then
    grep -q 'p_1-1.debian.tar.xz' "$top/README.txt" && grep -qx '  p 1-1' <(sed -n '/upstream tarball only/,$p' "$top/README.txt") ||
      fail "$what: the README does not say that p was built from its upstream tarball only"
  fi
  if [ "$took" = fallback ]; then
    grep -q 'WARNING: p-1-mingw64-abc is a FALLBACK build' "$top/README.txt" && grep -qx '  p 1-1: p_1-1.debian.tar.xz' "$top/README.txt" ||
      fail "$what: the README does not warn of the fallback build"
  else
    grep -q 'FALLBACK' "$top/README.txt" && fail "$what: the README warns of a fallback build"
  fi
  grep -q 'GCC Runtime Library Exception' "$top/README.txt" || fail "$what: the README does not say why the runtime DLLs' sources are not here"
done <<'T'
all there, Debian's changes applied|debian||made
Debian's tarball missing where the build applied it|debian|source/p_1-1.debian.tar.xz|refused
Debian's tarball missing where the build took the upstream tarball only|upstream-only|source/p_1-1.debian.tar.xz|made
upstream tarball missing|upstream-only|source/p_1.orig.tar.xz|refused
a fallback build, Debian's tarball not in the archive then|fallback|source/p_1-1.debian.tar.xz|made
no record of what the build took|none||refused
no record of the build's files|debian|source/torvane|refused
T

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "sources zip: all checks passed"
