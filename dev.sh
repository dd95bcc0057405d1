#!/usr/bin/env bash
# Torvane on a Debian machine:
#   ./dev.sh run    install what is missing, build, start Torvane
#   ./dev.sh test   install what is missing, build, pass every test
#                   (normal build, sanitizer build, Windows runner under wine, fuzzers)
#   ./dev.sh bench  build the benchmarks and run them
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

JOBS=${JOBS:-$(nproc)}
RUN_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev vcdimager wodim)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev cdrskin xvfb xauth
  g++-mingw-w64-x86-64-posix wine64)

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

build() {  # build <preset>
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$JOBS"
}

stage() { printf '\n==== %s ====\n' "$*"; }

test_native() {  # test_native <preset>
  stage "$1: build"
  build "$1"
  stage "$1: tests"
  QT_QPA_PLATFORM=offscreen ctest --preset "$1" -j "$JOBS"
}

test_windows() {
  stage "mingw: cross-build the Windows runner"
  build mingw
  stage "mingw: tests under wine"
  local prefix
  prefix=$(mktemp -d /tmp/torvane-wine.XXXXXX)
  WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= \
    ctest --preset mingw -j 1
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}

test_fuzz() {
  stage "fuzz: build"
  build fuzz
  stage "fuzz: run"
  local seconds=${FUZZ_SECONDS:-60} f name corpus
  for f in build/fuzz/bin/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus=$(mktemp -d)
    cp -r "fuzz/corpus/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
    echo "-- $name for ${seconds}s"
    "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
    rm -rf "$corpus"
  done
}

case "${1:-}" in
  run)
    install_missing "${RUN_PACKAGES[@]}"
    build default
    exec build/default/bin/Torvane
    ;;
  test)
    install_missing "${TEST_PACKAGES[@]}"
    test_native default
    test_native asan
    test_windows
    test_fuzz
    stage "all tests passed"
    ;;
  bench)
    install_missing "${TEST_PACKAGES[@]}"
    build bench
    for b in build/bench/bin/bench_*; do [ -x "$b" ] && "$b"; done
    ;;
  *)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
