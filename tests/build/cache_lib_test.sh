#!/usr/bin/env bash
# The cache that the Windows builds share (cmake/cache-lib.sh): which apt
# entries count as Debian's own archive, and two builds with one key.
set -uo pipefail
lib=$(cd "$(dirname "$0")/../../cmake" && pwd)/cache-lib.sh
tmp=$(mktemp -d /tmp/torvane-cachelib.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- Debian's own sources, matched by the whole host, never by a substring.
etc=$tmp/etc
mkdir -p "$etc/sources.list.d"
cat >"$etc/sources.list" <<'L'
deb http://deb.debian.org/debian bookworm main contrib
deb [arch=amd64 signed-by=/usr/share/keyrings/other.gpg] http://ftp.de.debian.org/debian bookworm-updates main
deb http://debian.example.com/debian bookworm main
deb http://mirror.example.org/debian bookworm main
deb https://example.com/deb.debian.org/debian bookworm main
deb http://deb.debian.org.example.net/debian bookworm main
deb http://deb.debian.org/other bookworm main
# deb http://deb.debian.org/debian commented main
deb-src http://deb.debian.org/debian sourceonly main
L
cat >"$etc/sources.list.d/third.list" <<'L'
deb https://packages.example.com/apt debian-stable main
L
cat >"$etc/sources.list.d/mixed.sources" <<'L'
Types: deb
URIs: http://security.debian.org/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://debianmirror.example.com/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://deb.debian.org/debian
Suites: disabled
Components: main
Enabled: no

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: srconly
Components: main
L
expected='deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main contrib
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://ftp.de.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.debian.org/debian-security bookworm-security main'
got=$(TORVANE_APT_ETC=$etc bash -c ". '$lib'; debian_src_list")
[ "$got" = "$expected" ] || fail "deb-src list:
$got
expected:
$expected"

# --- Two builds with one key: the second waits, then uses the first's result.
export TORVANE_CACHE=$tmp/cache
build() {  # build <marker> <seconds>: a stand-in build with a fixed key
  bash -c "
    set -euo pipefail
    . '$lib'
    cache_begin demo < <(echo key) || exit 0
    apt_begin() { apt_dir=\$(mktemp -d '$tmp/apt.XXXXXX'); cache_apt_dirs+=(\"\$apt_dir\"); }
    apt_begin
    echo started >>'$tmp/starts'
    mkdir -p \"\$stage/bin\"; echo '$1' >\"\$stage/bin/tool\"
    sleep $2
    cache_finish"
}
build first 2 >"$tmp/a.out" 2>/dev/null &
a=$!
# The second starts once the first holds the key (a loaded machine may take
# a while to get it there).
for _ in $(seq 300); do grep -q started "$tmp/starts" 2>/dev/null && break; sleep 0.1; done
build second 0 >"$tmp/b.out" 2>/dev/null
wait "$a"
prefix=$(tail -n 1 "$tmp/a.out")
[ "$(tail -n 1 "$tmp/b.out")" = "$prefix" ] || fail "the second build printed $(tail -n 1 "$tmp/b.out"), not $prefix"
[ "$(grep -c started "$tmp/starts")" = 1 ] || fail "both builds started working: $(cat "$tmp/starts")"
[ "$(cat "$prefix/bin/tool" 2>/dev/null)" = first ] || fail "the prefix does not hold the first build's result"
[ -f "$prefix/.complete" ] || fail "the prefix is not marked complete"

# --- A build killed half-way leaves nothing that looks complete; the next
# one builds anew.
rm -rf "$TORVANE_CACHE"; : >"$tmp/starts"
setsid bash -c "$(declare -f build); lib='$lib' tmp='$tmp'; build killed 30" >/dev/null 2>&1 &
k=$!
for _ in $(seq 300); do grep -q started "$tmp/starts" && break; sleep 0.1; done
kill -- -"$k" 2>/dev/null; wait "$k" 2>/dev/null
# Every process of the build has ended (each cleans up as it goes).
for _ in $(seq 100); do kill -0 -- -"$k" 2>/dev/null || break; sleep 0.1; done
ls -d "$TORVANE_CACHE"/demo-* >/dev/null 2>&1 && fail "a killed build left a prefix: $(ls -d "$TORVANE_CACHE"/demo-*)"
ls -d "$TORVANE_CACHE"/work-demo-* >/dev/null 2>&1 && fail "a killed build left its work folder: $(ls -d "$TORVANE_CACHE"/work-demo-*)"
ls -d "$tmp"/apt.* >/dev/null 2>&1 && fail "a killed build left its apt folder: $(ls -d "$tmp"/apt.*)"
build again 0 >"$tmp/c.out" 2>/dev/null
[ "$(cat "$(tail -n 1 "$tmp/c.out")/bin/tool" 2>/dev/null)" = again ] || fail "the build after a killed one did not build"

# --- A build that fails leaves neither its work folder nor its apt folder.
rm -rf "$TORVANE_CACHE" "$tmp"/apt.*
bash -c "
  set -euo pipefail
  . '$lib'
  cache_begin demo < <(echo failing) || exit 0
  apt_dir=\$(mktemp -d '$tmp/apt.XXXXXX'); cache_apt_dirs+=(\"\$apt_dir\")
  false
  cache_finish" >/dev/null 2>&1 && fail "a failing build succeeded"
ls -d "$TORVANE_CACHE"/work-demo-* "$tmp"/apt.* 2>/dev/null | grep . && fail "a failed build left the folders above"

# --- The key: every input changes it. The compiler's and binutils' versions
# (stand-ins first in PATH), and each file that goes into a build.
fake=$tmp/fakecc; mkdir -p "$fake"
p1=$(bash -c ". '$lib'; toolchain_id" 2>/dev/null)
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix dpkg-query; do
  rm -f "$fake"/*
  if [ "$tool" = dpkg-query ]; then  # another binutils-mingw-w64 package
    printf '#!/bin/sh\n/usr/bin/dpkg-query "$@" | sed "s/^binutils-mingw-w64-x86-64 .*/binutils-mingw-w64-x86-64 99/"\n' >"$fake/$tool"
  else
    printf '#!/bin/sh\necho "%s (GCC) 99.1"\n' "$tool" >"$fake/$tool"
  fi
  chmod +x "$fake/$tool"
  p2=$(PATH=$fake:$PATH bash -c ". '$lib'; toolchain_id" 2>/dev/null)
  [ -n "$p2" ] && [ "$p1" != "$p2" ] || fail "$tool's version does not change the key"
done
rm -rf "$fake"

# A copy of the library in a stand-in repository with one file of each kind
# a build uses; the prefix printed by a finished build changes with each
# file's content, and the prefix records exactly the files it was built from.
repo=$tmp/repo
mkdir -p "$repo/cmake/patches/x"
cp "$lib" "$repo/cmake/cache-lib.sh"
echo 'toolchain' >"$repo/cmake/toolchain.cmake"
echo 'int layout;' >"$repo/cmake/helper.c"
echo 'patch' >"$repo/cmake/patches/x/01.patch"
echo '# script' >"$repo/cmake/build-demo.sh"
keyed_build() {  # prints the prefix of a finished stand-in build
  TORVANE_CACHE=$tmp/keycache bash -c "
    set -euo pipefail
    . '$repo/cmake/cache-lib.sh'
    cd '$repo/cmake'
    build_files build-demo.sh cache-lib.sh toolchain.cmake helper.c patches/x/01.patch
    cache_begin demo < <(echo inputs) || exit 0
    mkdir -p \"\$stage/bin\"
    cache_finish" 2>/dev/null | tail -n 1
}
base=$(keyed_build)
for f in build-demo.sh cache-lib.sh toolchain.cmake helper.c patches/x/01.patch; do
  cmp -s "$repo/cmake/$f" "$base/source/torvane/cmake/$f" || fail "the prefix does not record cmake/$f"
  cp "$repo/cmake/$f" "$tmp/saved"
  echo '# changed' >>"$repo/cmake/$f"
  changed=$(keyed_build)
  [ -n "$changed" ] && [ "$changed" != "$base" ] || fail "a change of cmake/$f does not change the key"
  cmp -s "$repo/cmake/$f" "$changed/source/torvane/cmake/$f" || fail "the prefix records an old cmake/$f"
  cp "$tmp/saved" "$repo/cmake/$f"
done
[ "$(keyed_build)" = "$base" ] || fail "the same files give another key"
# A file changed while the build runs: the build fails and no prefix says it
# was built from either version.
rm -rf "$tmp/keycache"
out=$(TORVANE_CACHE=$tmp/keycache bash -c "
  set -euo pipefail
  . '$repo/cmake/cache-lib.sh'
  cd '$repo/cmake'
  build_files build-demo.sh cache-lib.sh toolchain.cmake helper.c patches/x/01.patch
  cache_begin demo < <(echo inputs) || exit 0
  echo '# edited meanwhile' >>'$repo/cmake/patches/x/01.patch'
  mkdir -p \"\$stage/bin\"
  cache_finish" 2>/dev/null) && fail "a build whose patch changed meanwhile finished: $out"
ls -d "$tmp/keycache"/demo-* 2>/dev/null | grep . && fail "a build whose patch changed meanwhile left the prefix above"
echo 'patch' >"$repo/cmake/patches/x/01.patch"

# A stand-in archive for the builds below: the source index names three
# files, and download_file answers for the debian and the orig tarball what
# the files answer.debian and answer.orig hold ("ok" or an apt message).
standin_archive="
    apt_begin() { apt_dir=\$(mktemp -d '$tmp/apt.XXXXXX'); mkdir \"\$apt_dir/dl\"; cache_apt_dirs+=(\"\$apt_dir\"); }
    source_file_list() {
      echo 'p_1-1.dsc 1 http://a/p_1-1.dsc'
      echo 'p_1.orig.tar.xz 2 http://a/p_1.orig.tar.xz'
      echo 'p_1-1.debian.tar.xz 3 http://a/p_1-1.debian.tar.xz'
    }
    download_file() {
      local answer=ok
      case \$2 in *.debian.tar.*) answer=\$(cat '$tmp/answer.debian') ;; *.orig.tar.*) answer=\$(cat '$tmp/answer.orig') ;; esac
      [ \"\$answer\" = ok ] && { echo data >\"\$2\"; return 0; }
      echo \"E: Failed to fetch \$1  \$answer\" >&2
      return 100
    }"

# --- Only a 404 for Debian's own tarball lets a build go on with the upstream
# tarball; that goes into the key and the records (the stand-in archive
# above, answering per case).
fetch_case() {  # fetch_case <answer for the debian tarball> <answer for the orig>
  rm -rf "$tmp/fcache"
  echo "$1" >"$tmp/answer.debian"
  echo "$2" >"$tmp/answer.orig"
  TORVANE_CACHE=$tmp/fcache bash -c "
    set -euo pipefail
    . '$repo/cmake/cache-lib.sh'
    $standin_archive
    cd '$repo/cmake'
    build_files build-demo.sh
    cache_begin demo < <(echo fetch) || exit 0
    fetch_debian_source p 1-1
    echo \"fetched=\$fetched\"
    mkdir -p \"\$stage/bin\"
    cache_finish" 2>"$tmp/fetch.err"
}
ok_prefix=$(fetch_case ok ok | tail -n 1)
# answer for the debian tarball | orig | expected: full, upstream-only or failed
while read -r deb orig expected; do
  deb=${deb//_/ }; orig=${orig//_/ }
  out=$(fetch_case "$deb" "$orig") && rc=0 || rc=$?
  got=$(sed -n 's/^fetched=//p' <<<"$out")
  prefix=$(tail -n 1 <<<"$out")
  case $expected in
    failed)
      [ "$rc" -ne 0 ] && [ -z "$got" ] || fail "debian '$deb', orig '$orig': the build went on ($got)"
      ;;
    upstream-only)
      [ "$rc" -eq 0 ] && [ "$got" = upstream-only ] || fail "debian '$deb': not built from the upstream tarball ($got, exit $rc)"
      [ "$prefix" != "$ok_prefix" ] || fail "debian '$deb': the upstream-only build has the full build's key"
      grep -qx 'p 1-1 upstream-only' "$prefix/source/packages" 2>/dev/null || fail "debian '$deb': the prefix does not record the upstream-only build"
      grep -q '404' "$tmp/fetch.err" && grep -q "WITHOUT DEBIAN'S CHANGES" "$tmp/fetch.err" || fail "debian '$deb': the build does not say so"
      ;;
    full)
      [ "$rc" -eq 0 ] && [ "$got" = debian ] || fail "all there: not a full build ($got, exit $rc)"
      grep -qx 'p 1-1 debian' "$prefix/source/packages" 2>/dev/null || fail "the prefix does not record the full build"
      ;;
  esac
done <<'T'
ok ok full
404__Not_Found_[IP:_203.0.113.80_80] ok upstream-only
404__Not_Found ok upstream-only
503__Service_Unavailable ok failed
Hash_Sum_mismatch_-_Filesize:404_[weak] ok failed
Could_not_resolve_'deb.debian.org' ok failed
Hash_Sum_mismatch ok failed
ok 404__Not_Found failed
T
ls -d "$tmp"/apt.* 2>/dev/null | grep . && fail "fetches left the apt folders above"

# --- A copy that fails fails the fetch, also where the fetch is the
# condition of an if (where set -e does not act).
mkdir -p "$tmp/cpwork"; : >"$tmp/cpwork/src"   # src is no folder: cp fails
out=$(bash -c "
  . '$lib'
  work='$tmp/cpwork'
  apt_begin() { apt_dir=\$(mktemp -d '$tmp/apt.XXXXXX'); mkdir \"\$apt_dir/dl\"; }
  apt-get() { : >p_1.dsc; }
  if fetch_sources p=1; then echo succeeded; else echo failed; fi" 2>/dev/null)
[ "$out" = failed ] || fail "a failed copy of the fetched files went unnoticed ($out)"
rm -rf "$tmp"/apt.*

# --- Licence texts, not paths to them.
copyright=$tmp/copyright
printf 'the GPL is in /usr/share/common-licenses/GPL-3.\nand `/usr/share/common-licenses/LGPL-2.1'"'"'\n' >"$copyright"
bash -c ". '$lib'; copy_licence '$copyright' '$tmp/lic' gcc" || fail "copy_licence failed"
for f in gcc GPL-3 LGPL-2.1; do
  [ -s "$tmp/lic/$f.txt" ] || fail "copy_licence did not give $f.txt"
done
cmp -s /usr/share/common-licenses/GPL-3 "$tmp/lic/GPL-3.txt" || fail "GPL-3.txt is not the licence's text"

# --- apt's Not Found, told from other failures that show a 404 somewhere:
# apt-helper's messages as it prints them (the first two as seen from
# deb.debian.org; the rest from apt's sources of its message texts).
not_found_case() {  # not_found_case <expected: yes|no> <what>, the messages on stdin
  local msg got=no
  msg=$(cat)
  bash -c ". '$lib'; apt_not_found \"\$1\"" _ "$msg" && got=yes
  [ "$got" = "$1" ] || fail "apt_not_found says $got for $2"
}
not_found_case yes "a 404 from the archive" <<'M'
Err:1 http://deb.debian.org/debian/pool/main/q/qt6-translations/qt6-translations_6.4.2-1.debian.tar.xz
  404  Not Found [IP: 203.0.113.80 80]
E: Failed to fetch http://deb.debian.org/debian/pool/main/q/qt6-translations/qt6-translations_6.4.2-1.debian.tar.xz  404  Not Found [IP: 203.0.113.80 80]
E: Download Failed
M
not_found_case no "a hash mismatch whose digests and size hold 404" <<'M'
Err:1 http://deb.debian.org/debian/pool/main/f/ffmpeg/ffmpeg_5.1.8-0+deb12u1.debian.tar.xz
  Hash Sum mismatch
  Hashes of expected file:
   - SHA256:0000000000000000000000000000000000000000000000000000000000404404
  Hashes of received file:
   - SHA256:a8365eb9127ca7d85dee26a74318f28fe609d9d3a5af1008329a61b753492b80
   - Filesize:404 [weak]
E: Failed to fetch http://deb.debian.org/debian/pool/main/f/ffmpeg/ffmpeg_5.1.8-0+deb12u1.debian.tar.xz  Hash Sum mismatch
   Hashes of expected file:
    - SHA256:0000000000000000000000000000000000000000000000000000000000404404
   Hashes of received file:
    - SHA256:a8365eb9127ca7d85dee26a74318f28fe609d9d3a5af1008329a61b753492b80
    - Filesize:404 [weak]
E: Download Failed
M
not_found_case no "a file of an unexpected size (404 bytes)" <<'M'
E: Failed to fetch http://deb.debian.org/debian/pool/main/d/dav1d/dav1d_1.0.0-2+deb12u1.debian.tar.xz  File has unexpected size (404 != 14212). Mirror sync in progress? [IP: 203.0.113.80 80]
E: Download Failed
M
not_found_case no "a 503 from a server whose address holds 404" <<'M'
E: Failed to fetch http://deb.debian.org/debian/pool/main/z/zimg/zimg_3.0.4+ds1-1.debian.tar.xz  503  Service Unavailable [IP: 2001:db8::404 80]
E: Download Failed
M
not_found_case no "a 503 for a file whose version holds 404" <<'M'
E: Failed to fetch http://deb.debian.org/debian/pool/main/p/p/p_1.404-1.debian.tar.xz  503  Service Unavailable [IP: 203.0.113.80 80]
M
not_found_case no "a name that cannot be resolved" <<'M'
Err:1 http://deb.debian.org/debian/pool/main/p/p/p_1-1.debian.tar.xz
  Could not resolve 'deb.debian.org'
E: Failed to fetch http://deb.debian.org/debian/pool/main/p/p/p_1-1.debian.tar.xz  Could not resolve 'deb.debian.org'
E: Download Failed
M
not_found_case yes "a file missing from the offline folder" <<'M'
E: Failed to fetch file:///home/user/My Downloads/debian-source/p_1-1.debian.tar.xz  404  Not Found
M

# --- A fallback build is used again only while the archive still lacks the
# debian tarball, and loudly; once the archive has it again, the full build
# is made.
fallback_build() {  # prints the build's output; its messages go to fallback.err
  echo ok >"$tmp/answer.orig"
  TORVANE_CACHE=$tmp/fbcache bash -c "
    set -euo pipefail
    . '$repo/cmake/cache-lib.sh'
    $standin_archive
    cd '$repo/cmake'
    build_files build-demo.sh
    cache_begin demo < <(echo fallback) || exit 0
    echo started >>'$tmp/fbstarts'
    fetch_debian_source p 1-1
    mkdir -p \"\$stage/bin\"
    cache_finish" 2>"$tmp/fallback.err"
}
: >"$tmp/fbstarts"
echo '404  Not Found [IP: 203.0.113.80 80]' >"$tmp/answer.debian"
fb=$(fallback_build | tail -n 1)
grep -qx 'p 1-1 upstream-only' "$fb/source/packages" 2>/dev/null || fail "the first build with a 404 is not a fallback build"
grep -q 'FALLBACK' "$tmp/fallback.err" || fail "the fallback build does not say so loudly"
again=$(fallback_build | tail -n 1)
[ "$again" = "$fb" ] && [ "$(grep -c started "$tmp/fbstarts")" = 1 ] ||
  fail "a second run with the archive still answering 404 did not use the fallback build ($again)"
grep -q 'FALLBACK' "$tmp/fallback.err" || fail "using the fallback build again is not said loudly"
echo "Could not resolve 'deb.debian.org'" >"$tmp/answer.debian"
out=$(fallback_build) && fail "the fallback build was used without asking the archive again: $out"
[ "$(grep -c started "$tmp/fbstarts")" = 1 ] || fail "a run that cannot ask the archive started a build"
echo ok >"$tmp/answer.debian"
full=$(fallback_build | tail -n 1)
grep -qx 'p 1-1 debian' "$full/source/packages" 2>/dev/null && [ "$full" != "$fb" ] ||
  fail "with Debian's tarball back, the fallback build ($fb) was used ($full)"
[ "$(fallback_build | tail -n 1)" = "$full" ] && [ "$(grep -c started "$tmp/fbstarts")" = 2 ] ||
  fail "the full build is not used again"
ls -d "$tmp"/apt.* /tmp/torvane-probe.* 2>/dev/null | grep . && fail "asking the archive again left the folders above"

# --- Offline, the versions are those of the .dsc files in the folder, not
# of the installed packages (a stand-in dpkg-query reports others), and a
# folder whose name holds a blank works.
standin=$(cd "$(dirname "$0")/standin" && pwd)   # dpkg-query
dl="$tmp/My Downloads/debian-source"
mkdir -p "$dl"
printf 'orig\n' >"$dl/p_1.2.orig.tar.xz"
printf 'debian\n' >"$dl/p_1.2-3.debian.tar.xz"
{
  echo "Format: 3.0 (quilt)"
  echo "Source: p"
  echo "Version: 1:1.2-3"
  echo "Checksums-Sha256:"
  for f in p_1.2.orig.tar.xz p_1.2-3.debian.tar.xz; do
    echo " $(sha256sum <"$dl/$f" | cut -d' ' -f1) $(stat -c %s "$dl/$f") $f"
  done
} >"$dl/p_1.2-3.dsc"
printf 'Source: pp\nVersion: 7-1\n' >"$dl/pp_7-1.dsc"
version_of() {  # version_of <binary> <source> [offline folder]
  PATH=$standin:$PATH TORVANE_DEBIAN_SOURCES=${3:-} bash -c ". '$lib'; debian_version \"\$1\" \"\$2\"" _ "$1" "$2" 2>/dev/null
}
[ "$(version_of libp1 p "$dl")" = 1:1.2-3 ] || fail "offline, the version is not the .dsc's ($(version_of libp1 p "$dl"))"
[ "$(version_of libpp pp "$dl")" = 7-1 ] || fail "offline, pp's version is not its own .dsc's (p_ matched pp_?)"
version_of libq q "$dl" >/dev/null && fail "offline, a package without a .dsc in the folder got a version"
cp "$dl/pp_7-1.dsc" "$dl/pp_7-2.dsc"
version_of libpp pp "$dl" >/dev/null && fail "offline, two .dsc files of one package gave a version"
rm "$dl/pp_7-2.dsc"
[ "$(STANDIN_SOURCE=p version_of libp1 p)" = 9:9.9-9 ] || fail "online, the version is not the installed package's"
STANDIN_SOURCE=other version_of libp1 p >/dev/null && fail "online, a binary package built from another source gave a version"
# And the fetch from that folder: every file checked and copied, with the
# blank in the folder's name.
fetch_offline() {
  TORVANE_CACHE=$tmp/offcache TORVANE_DEBIAN_SOURCES=$dl bash -c "
    set -euo pipefail
    . '$repo/cmake/cache-lib.sh'
    cd '$repo/cmake'
    build_files build-demo.sh
    cache_begin offline < <(echo offline-\$RANDOM) || exit 0
    fetch_debian_source p 1:1.2-3
    echo \"fetched=\$fetched\"
    ls \"\$work/src\"" 2>"$tmp/offline.err"
}
out=$(fetch_offline) || fail "offline fetch from a folder with a blank failed: $(cat "$tmp/offline.err")"
for f in p_1.2-3.dsc p_1.2.orig.tar.xz p_1.2-3.debian.tar.xz fetched=debian; do
  grep -qx "$f" <<<"$out" || fail "offline fetch: $f missing from: $out"
done
printf 'changed\n' >"$dl/p_1.2.orig.tar.xz"
fetch_offline >/dev/null && fail "offline fetch took an orig tarball that does not match its .dsc"

# --- Unpacked without an orig tarball's name, a package built from its
# upstream tarball alone (the folder lacks the debian tarball) is unpacked
# from its one orig tarball, not from the signature beside it.
up="$tmp/upstream only"
mkdir -p "$up/q-2.0"
echo 'upstream source' >"$up/q-2.0/README"
tar -C "$up" -cJf "$up/q_2.0.orig.tar.xz" q-2.0
echo 'signature' >"$up/q_2.0.orig.tar.xz.asc"
{
  echo "Source: q"
  echo "Version: 2.0-1"
  echo "Checksums-Sha256:"
  for f in q_2.0.orig.tar.xz q_2.0.orig.tar.xz.asc; do
    echo " $(sha256sum <"$up/$f" | cut -d' ' -f1) $(stat -c %s "$up/$f") $f"
  done
  echo " 0000000000000000000000000000000000000000000000000000000000000000 7 q_2.0-1.debian.tar.xz"
} >"$up/q_2.0-1.dsc"
out=$(TORVANE_CACHE=$tmp/upcache TORVANE_DEBIAN_SOURCES=$up bash -c "
  set -euo pipefail
  . '$repo/cmake/cache-lib.sh'
  cd '$repo/cmake'
  build_files build-demo.sh
  cache_begin upstream < <(echo upstream) || exit 0
  out=\$stage/prefix
  unpack_debian_source q 2.0-1 '' \"\$work/src/q\"
  echo \"fetched=\$fetched\"
  cat \"\$work/src/q/README\"
  ls \"\$out/source\"" 2>"$tmp/upstream.err") || fail "unpacking the upstream tarball without its name failed: $(cat "$tmp/upstream.err")"
for line in fetched=upstream-only 'upstream source' q_2.0.orig.tar.xz q_2.0.orig.tar.xz.asc q_2.0-1.dsc; do
  grep -qx "$line" <<<"$out" || fail "upstream-only unpack: '$line' missing from: $out"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "cache-lib: all checks passed"
