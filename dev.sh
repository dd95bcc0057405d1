#!/usr/bin/env bash
# Torvane on a Debian machine:
#   ./dev.sh run    install what is missing, build, start Torvane
#   ./dev.sh test   install what is missing, build, pass every test
#                   (format, normal build, clang-tidy, sanitizer build, Windows runner
#                   under wine, fuzzers, Debian package, Windows program and zip)
#   ./dev.sh package  install what is missing, build the Debian package
#                   torvane_<version>_<arch>.deb here
#   ./dev.sh bench  build the benchmarks and run them
#   ./dev.sh windows-zip
#                   Torvane for 64-bit Windows as Torvane-1.02-win64.zip
#                   (builds Qt for mingw-w64 once, cached in ~/.cache/torvane)
#   ./dev.sh format apply .clang-format to every source file
#   ./dev.sh tidy   run clang-tidy (.clang-tidy) over every source file
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

JOBS=${JOBS:-$(nproc)}
RUN_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev vcdimager wodim)
# Qt for Windows is built from Debian's qt6-base source; the zip is checked on
# Xvfb, driven with xdotool and read back with xclip.
WIN_PACKAGES=(qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix wine64 ninja-build dpkg-dev
  xz-utils unzip xvfb xauth xdotool xclip)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14 cdrskin xvfb xauth jq
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus dbus-bin xdotool
  g++-mingw-w64-x86-64-posix wine64 "${WIN_PACKAGES[@]}")
# Building the Debian package; checking it and the installed program (CI).
PACKAGE_PACKAGES=(qt6-base-dev libgl-dev cmake debhelper dpkg-dev)
TEST_PACKAGES+=("${PACKAGE_PACKAGES[@]}" lintian desktop-file-utils appstream
  xdotool imagemagick librsvg2-bin)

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

build() {  # build <preset> [cmake --build options, such as --target NAME]
  cmake --preset "$1" "${CONFIGURE_OPTIONS[@]}" >/dev/null
  cmake --build --preset "$1" -j "$JOBS" "${@:2}"
}

stage() { printf '\n==== %s ====\n' "$*"; }

test_native() {  # test_native <preset>
  stage "$1: build"
  build "$1"
  stage "$1: tests"
  # The count check runs after failed tests too: it names them, and the
  # skipped ones, in one place.
  local rc=0
  QT_QPA_PLATFORM=offscreen ctest --preset "$1" -j "$JOBS" || rc=1
  check_test_count "$1" || rc=1
  return "$rc"
}

# Every test that a test program lists must have run under CTest, once and by
# its name: tools/check-tests-ran.py compares what the programs list (each
# listed with its CTest command, so under wine for mingw) with what the
# preset's last ctest run started, and names the skipped and failed tests.
check_test_count() {  # check_test_count <preset>, after its ctest run
  python3 tools/check-tests-ran.py "$1"
}

# Runs a Windows preset's tests under wine in a throwaway prefix, headless
# and quiet: no display, no debug output, no Mono or Gecko installers, no
# menu entries, no debugger for a crashing tool. One wine server stays up for
# all the test programs and is ended with everything left in the prefix.
ctest_in_wine() {  # ctest_in_wine <preset> [WINEPATH]
  local prefix rc=0
  prefix=$(mktemp -d /tmp/torvane-wine.XXXXXX)
  (
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64 DISPLAY= WAYLAND_DISPLAY=
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
    [ -n "${2:-}" ] && export WINEPATH="$2"
    started=$(date +%s)
    /usr/lib/wine/wineserver -p
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    echo "wine prefix ready in $(($(date +%s) - started)) s"
    # Each status by hand: on the left of || bash runs this subshell without
    # set -e.
    status=0
    ctest --preset "$1" -j 1 || status=1
    check_test_count "$1" || status=1
    exit "$status"
  ) || rc=$?
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
  return "$rc"
}

test_windows() {
  stage "mingw: cross-build the Windows runner"
  build mingw
  stage "mingw: tests under wine"
  ctest_in_wine mingw
}

# Builds Qt for mingw-w64 once (cmake/build-qt-mingw.sh; about 30 minutes on
# 2 cores) and points the win preset at it. Waits for the build that
# qt_mingw_start started, if any.
qt_mingw() {
  stage "Qt for mingw-w64"
  local started rc=0
  started=$(date +%s)
  if [ -n "$QT_BUILD_PID" ]; then
    wait "$QT_BUILD_PID" || rc=$?
    QT_BUILD_PID=
    grep '^== ' "$QT_BUILD_LOG" || true
    if [ "$rc" -ne 0 ]; then
      tail -n 80 "$QT_BUILD_LOG" >&2
      echo "the Qt build failed (exit $rc)" >&2
      return 1
    fi
    TORVANE_QT_MINGW=$(tail -n 1 "$QT_BUILD_LOG")
    rm -f "$QT_BUILD_LOG"
    echo "waited $(($(date +%s) - started)) s for the Qt build started in the background"
  else
    TORVANE_QT_MINGW=$(cmake/build-qt-mingw.sh | tail -n 1)
  fi
  export TORVANE_QT_MINGW
  echo "Qt for mingw-w64 in $TORVANE_QT_MINGW ($(($(date +%s) - started)) s)"
}

# On a machine without the cached Qt build, `test` starts building it at the
# lowest priority as soon as the packages are in: it then runs on what the
# earlier stages leave of the cores (tests that wait, one-core fuzzers and
# checks) instead of after them. Ended with the script if that stops first.
QT_BUILD_PID=
QT_BUILD_LOG=
qt_mingw_start() {
  QT_BUILD_LOG=$(mktemp /tmp/torvane-qt.XXXXXX)
  # Its own session, so that the whole build can be ended as a group. Where
  # the kernel groups the scheduling by session (autogroup), the new session's
  # group is lowered too: a nice value only counts within its group.
  setsid sh -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 19 cmake/build-qt-mingw.sh' \
    >"$QT_BUILD_LOG" 2>&1 </dev/null &
  QT_BUILD_PID=$!
  trap 'qt_mingw_stop' EXIT
}

qt_mingw_stop() {
  [ -n "$QT_BUILD_PID" ] || return 0
  kill -- -"$QT_BUILD_PID" 2>/dev/null || true
  wait "$QT_BUILD_PID" 2>/dev/null || true
  echo "stopped the Qt build; its log: $QT_BUILD_LOG" >&2
}

# Where wine finds Qt's DLLs and the mingw-w64 runtime for the win build's
# programs (the zip carries its own).
win_runtime_path() {
  local compiler=x86_64-w64-mingw32-g++-posix dirs=()
  dirs+=("$TORVANE_QT_MINGW/bin")
  dirs+=("$(dirname "$($compiler -print-file-name=libstdc++-6.dll)")")
  dirs+=("$(dirname "$($compiler -print-file-name=libwinpthread-1.dll)")")
  local out="" d
  for d in "${dirs[@]}"; do out+="Z:$(readlink -f "$d" | tr / '\\');"; done
  printf '%s' "${out%;}"
}

# The whole program for Windows: Torvane.exe and the window tests, run under
# wine with the offscreen platform.
test_windows_qt() {
  qt_mingw
  stage "win: cross-build Torvane.exe and the window tests"
  build win
  stage "win: window tests under wine"
  ctest_in_wine win "$(win_runtime_path)"
  windows_zip
  stage "win: the zip unpacked under C:\\Program Files\\Torvane, started on Xvfb"
  packaging/windows/smoke-test.sh Torvane-1.02-win64.zip build/win/bin/winui_standin.exe
}

# Torvane-1.02-win64.zip from the win build (CPack, ZIP).
windows_zip() {
  stage "win: Torvane-1.02-win64.zip"
  cmake --build --preset win -j "$JOBS" --target package
  cp build/win/Torvane-1.02-win64.zip .
  unzip -l Torvane-1.02-win64.zip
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

# Builds the Debian package with dpkg-buildpackage (debian/, debhelper and the
# CMake install rules) in a copy of the tree, so that nothing of the build
# lands in or beside the tree; the .deb is copied here.
make_package() {
  local version arch work src deb
  version=$(dpkg-parsechangelog -l debian/changelog -S Version)
  arch=$(dpkg --print-architecture)
  deb=torvane_${version}_${arch}.deb
  stage "package: build $deb"
  work=$(mktemp -d /tmp/torvane-package.XXXXXX)
  src="$work/torvane-${version%-*}"
  mkdir "$src"
  tar --exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./torvane_*' -cf - . | tar -xf - -C "$src"
  if ! (cd "$src" && DEB_BUILD_OPTIONS="parallel=$JOBS nocheck" dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1); then
    tail -n 80 "$work/build.log"
    rm -rf "$work"
    echo "package build failed" >&2
    return 1
  fi
  cp "$work/$deb" .
  rm -rf "$work"
  dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Installed-Size\):/  \1:/p'
}

# lintian over the package: every error fails, and every warning but those
# the README lists with the reason they are left. Quiet is fine: a clean run
# prints nothing.
check_lintian() {  # check_lintian <deb>
  local accepted='^W: torvane: initial-upload-closes-no-bugs ' out notes rc=0
  out=$(lintian --pedantic "$1" 2>&1) || rc=$?
  notes=$(grep -v '^running with root privileges' <<<"$out" || true)
  [ -z "$notes" ] || echo "$notes"
  if grep -E '^[EW]: ' <<<"$notes" | grep -Ev "$accepted" >/dev/null; then
    echo "lintian: errors or warnings not accepted in the README" >&2
    return 1
  fi
  if [ "$rc" -ne 0 ]; then
    echo "lintian failed (exit $rc)" >&2
    return 1
  fi
  echo "lintian: no errors, no warnings but the accepted ones"
}

# The package as a distribution checks it, then installed with apt as a user
# installs it, the installed program started and used, and purged again.
test_package() {
  local version arch deb x rc=0
  version=$(dpkg-parsechangelog -l debian/changelog -S Version)
  arch=$(dpkg --print-architecture)
  deb=torvane_${version}_${arch}.deb
  stage "package: icons match their SVG"
  tools/render-icons.sh --check
  make_package
  stage "package: lintian"
  check_lintian "$deb" || return 1
  stage "package: desktop entry and AppStream metadata"
  x=$(mktemp -d /tmp/torvane-deb.XXXXXX)
  dpkg-deb -x "$deb" "$x"
  local out
  out=$(desktop-file-validate "$x/usr/share/applications/org.torvane.Torvane.desktop" 2>&1) || rc=1
  [ -z "$out" ] || { echo "$out"; rc=1; }
  appstreamcli validate --no-net --strict --pedantic "$x/usr/share/metainfo/org.torvane.Torvane.metainfo.xml" || rc=1
  rm -rf "$x"
  [ "$rc" -eq 0 ] || return 1
  stage "package: apt-get install ./$deb"
  env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "./$deb" 2>&1 |
    sed '/^(Reading database/d'
  dpkg -L torvane >"${TMPDIR:-/tmp}/torvane-files.$$"
  stage "package: the installed program"
  tests/package/check-installed.sh /usr/bin/Torvane || rc=$?
  man -w Torvane >/dev/null || { echo "man does not find Torvane(1)" >&2; rc=1; }
  stage "package: apt-get purge torvane"
  env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq torvane 2>&1 |
    sed '/^(Reading database/d'
  # Every file of the package is gone; a folder may stay only while another
  # package owns it or other files live in it.
  local path left=0
  while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      if ! dpkg -S "$path" >/dev/null 2>&1 && [ -z "$(ls -A "$path")" ]; then
        echo "left behind: $path/"; left=1
      fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
      echo "left behind: $path"; left=1
    fi
  done <"${TMPDIR:-/tmp}/torvane-files.$$"
  echo "$(wc -l <"${TMPDIR:-/tmp}/torvane-files.$$") paths checked after the purge"
  rm -f "${TMPDIR:-/tmp}/torvane-files.$$"
  [ "$left" -eq 0 ] || rc=1
  stage "package: screenshots script"
  local shots
  shots=$(mktemp -d /tmp/torvane-shots.XXXXXX)
  tools/screenshots.sh "$shots" || rc=1
  rm -rf "$shots"
  return "$rc"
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
    build default --target Torvane  # the program alone, not the tests
    exec build/default/bin/Torvane
    ;;
  test)
    install_missing "${TEST_PACKAGES[@]}"
    CONFIGURE_OPTIONS=(-DTORVANE_WERROR=ON)
    qt_mingw_start
    check_format
    test_native default
    run_tidy
    test_native asan
    stage "bench: build (./dev.sh bench runs them)"
    build bench
    test_windows
    # Last, the stages that need Qt for mingw-w64: on a fresh machine its
    # build has until then.
    test_fuzz
    test_package
    test_windows_qt
    stage "all tests passed"
    ;;
  package)
    install_missing "${PACKAGE_PACKAGES[@]}"
    make_package
    ;;
  bench)
    install_missing "${TEST_PACKAGES[@]}"
    build bench
    for b in build/bench/bin/bench_*; do [ -x "$b" ] && "$b"; done
    ;;
  windows-zip)
    install_missing "${WIN_PACKAGES[@]}"
    qt_mingw
    build win
    windows_zip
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
    echo "usage: $0 run|test|package|bench|windows-zip|format|tidy" >&2
    exit 2
    ;;
esac
