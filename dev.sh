#!/usr/bin/env bash
# Torvane on a Debian machine:
#   ./dev.sh run    install what is missing, build, start Torvane
#   ./dev.sh test   install what is missing, build, pass every test
#                   (normal build, sanitizer build, Windows runner under wine, fuzzers)
#   ./dev.sh bench  build the benchmarks and run them
#   ./dev.sh format apply .clang-format to every source file
#   ./dev.sh tidy   run clang-tidy (.clang-tidy) over every source file
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

JOBS=${JOBS:-$(nproc)}
RUN_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev vcdimager wodim)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14 cdrskin xvfb xauth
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

# Extra configure options for every build; `test` adds -DTORVANE_WERROR=ON.
CONFIGURE_OPTIONS=()

build() {  # build <preset>
  cmake --preset "$1" "${CONFIGURE_OPTIONS[@]}" >/dev/null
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
  # A throwaway wine prefix, headless and quiet: no display, no debug output,
  # no Mono or Gecko installers, no menu entries, no debugger for a crashing
  # tool. One wine server stays up for all the test programs and is ended
  # with everything left in the prefix.
  local prefix rc=0
  prefix=$(mktemp -d /tmp/torvane-wine.XXXXXX)
  (
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64 DISPLAY= WAYLAND_DISPLAY=
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
    started=$(date +%s)
    /usr/lib/wine/wineserver -p
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    echo "wine prefix ready in $(($(date +%s) - started)) s"
    ctest --preset mingw -j 1
  ) || rc=$?
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
  return "$rc"
}

test_fuzz() {
  stage "fuzz: build"
  build fuzz
  stage "fuzz: run"
  run_fuzzers build/fuzz
}

# Runs every fuzz target of a build for FUZZ_SECONDS from a copy of its
# committed seeds. Any finding (crash, sanitizer report, leak, hang, broken
# property) fails the stage and is kept in <build>/findings/<target>/.
run_fuzzers() {  # run_fuzzers <build folder>
  local seconds=${FUZZ_SECONDS:-60} f name work runs speed count=0 failed=()
  for f in "$1"/bin/fuzz_*; do
    [ -x "$f" ] || continue
    count=$((count + 1))
    name=$(basename "$f")
    work=$(mktemp -d /tmp/torvane-fuzz.XXXXXX)
    mkdir "$work/corpus" "$work/findings"
    cp -r "fuzz/corpus/${name#fuzz_}/." "$work/corpus/" 2>/dev/null || true
    echo "-- $name for ${seconds}s"
    if "$f" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$work/findings/" "$work/corpus" >"$work/log" 2>&1; then
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
      speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")
      echo "$name: ${runs:-?} executions (${speed:-?}/s), nothing found"
    else
      tail -n 60 "$work/log"
      rm -rf "$1/findings/$name"
      mkdir -p "$1/findings/$name"
      cp -r "$work/log" "$work/findings/." "$1/findings/$name/"
      echo "$name: FINDING, kept in $1/findings/$name/"
      failed+=("$name")
    fi
    rm -rf "$work"
  done
  if [ "$count" -eq 0 ]; then
    echo "no fuzz targets in $1" >&2
    return 1
  fi
  if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz findings in: ${failed[*]}" >&2
    return 1
  fi
}

# The project's own C++ sources and headers.
source_files() {
  find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z
}

# Fails on any file that clang-format would change.
check_format() {
  stage "format: clang-format"
  local files=() bad=() f
  mapfile -d '' files < <(source_files)
  for f in "${files[@]}"; do
    clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if [ ${#bad[@]} -gt 0 ]; then
    clang-format-14 --dry-run "${bad[@]}" 2>&1 | head -n 40
    printf 'not formatted: %s\n' "${bad[@]}" >&2
    echo "run ./dev.sh format" >&2
    return 1
  fi
  echo "${#files[@]} files formatted"
}

# clang-tidy over every translation unit of the tree, with the compile
# commands of the normal build (program and tests), the fuzz build and the
# bench build (the last two only configured here), and of the Windows
# runner build where it exists. Any finding fails (.clang-tidy:
# WarningsAsErrors).
run_tidy() {
  stage "clang-tidy"
  local preset db=build/tidy started
  started=$(date +%s)
  [ -f build/default/compile_commands.json ] || cmake --preset default "${CONFIGURE_OPTIONS[@]}" >/dev/null
  for preset in bench fuzz; do
    [ -f "build/$preset/compile_commands.json" ] || cmake --preset "$preset" "${CONFIGURE_OPTIONS[@]}" >/dev/null
  done
  # The generated sources (Qt's moc output) need a build of torvane_ui.
  cmake --build --preset default -j "$JOBS" --target torvane_ui_autogen >/dev/null
  mkdir -p "$db"
  python3 - "$PWD" "$db/compile_commands.json" <<'PY'
import json, os, sys
root, out = sys.argv[1], sys.argv[2]
seen, merged = set(), []
for preset in ("default", "fuzz", "bench"):
    path = os.path.join(root, "build", preset, "compile_commands.json")
    if not os.path.exists(path):
        continue
    for entry in json.load(open(path)):
        name = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if name.startswith(os.path.join(root, "build")) or name in seen:
            continue
        seen.add(name)
        merged.append(entry)
json.dump(merged, open(out, "w"), indent=1)
print(f"{len(merged)} translation units")
PY
  run-clang-tidy-14 -p "$db" -j "$JOBS" -quiet \
    -header-filter="^$PWD/(src|tests|bench|fuzz)/" "^$PWD/(src|tests|bench|fuzz)/" >"$db/log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$db/log" |
      grep -v '^clang-tidy-14 \|^[0-9]* warnings\? generated\|^Suppressed \|^Use -header-filter\|^Running clang-tidy\|^$' | head -n 200
    echo "clang-tidy: findings (full log in $db/log)" >&2
    return 1
  }
  echo "clang-tidy: nothing found ($(($(date +%s) - started)) s)"
}

case "${1:-}" in
  run)
    install_missing "${RUN_PACKAGES[@]}"
    build default
    exec build/default/bin/Torvane
    ;;
  test)
    install_missing "${TEST_PACKAGES[@]}"
    CONFIGURE_OPTIONS=(-DTORVANE_WERROR=ON)
    check_format
    test_native default
    run_tidy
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
  format)
    install_missing clang-format-14
    source_files | xargs -0 clang-format-14 -i
    ;;
  tidy)
    install_missing "${TEST_PACKAGES[@]}"
    run_tidy
    ;;
  *)
    echo "usage: $0 run|test|bench|format|tidy" >&2
    exit 2
    ;;
esac
