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
    echo started >>'$tmp/starts'
    mkdir -p \"\$stage/bin\"; echo '$1' >\"\$stage/bin/tool\"
    sleep $2
    cache_finish"
}
build first 2 >"$tmp/a.out" 2>/dev/null &
a=$!
sleep 0.5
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
for _ in $(seq 50); do grep -q started "$tmp/starts" && break; sleep 0.1; done
kill -- -"$k" 2>/dev/null; wait "$k" 2>/dev/null
ls -d "$TORVANE_CACHE"/demo-* >/dev/null 2>&1 && fail "a killed build left a prefix: $(ls -d "$TORVANE_CACHE"/demo-*)"
build again 0 >"$tmp/c.out" 2>/dev/null
[ "$(cat "$(tail -n 1 "$tmp/c.out")/bin/tool" 2>/dev/null)" = again ] || fail "the build after a killed one did not build"

# --- The cross compiler is part of the key.
fake=$tmp/fakecc; mkdir -p "$fake"
printf '#!/bin/sh\necho "x86_64-w64-mingw32-g++-posix (GCC) 99.1"\n' >"$fake/x86_64-w64-mingw32-g++-posix"
chmod +x "$fake/x86_64-w64-mingw32-g++-posix"
p1=$(bash -c ". '$lib'; toolchain_id" 2>/dev/null)
p2=$(PATH=$fake:$PATH bash -c ". '$lib'; toolchain_id" 2>/dev/null)
[ -n "$p2" ] && [ "$p1" != "$p2" ] || fail "the compiler's version does not change the key"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "cache-lib: all checks passed"
