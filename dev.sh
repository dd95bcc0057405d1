#!/usr/bin/env bash
# Torvane on a Debian machine:
#   ./dev.sh run    install what is missing, build, start Torvane
#   ./dev.sh test   install what is missing, build, pass every test
#                   (format, normal build, clang-tidy, sanitizer build, Windows runner
#                   under wine, fuzzers, Debian package, Windows program and zip)
#   ./dev.sh package  install what is missing, build the Debian package
#                   torvane_<version>_<arch>.deb here
#   ./dev.sh bench  build the benchmarks and run them
#   ./dev.sh windows
#                   Torvane for 64-bit Windows: Torvane-1.02-win64.msi (installer),
#                   Torvane-1.02-win64.zip and Torvane-1.02-win64-sources.zip
#                   (builds Qt and the tools for mingw-w64 once, cached in
#                   ~/.cache/torvane; `windows-zip` is the same)
#   ./dev.sh translations
#                   update translations/torvane_*.ts from the sources (lupdate)
#   ./dev.sh format apply .clang-format to every source file
#   ./dev.sh tidy   run clang-tidy (.clang-tidy) over every source file
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

JOBS=${JOBS:-$(nproc)}
export TORVANE_CCACHE_DIR=${TORVANE_CCACHE_DIR-${TORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}/ccache}
# qt6-tools-dev and qt6-l10n-tools build the translations (lupdate, lrelease);
# qt6-translations-l10n holds Qt's own texts in Chinese.
RUN_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n vcdimager wodim ffmpeg)
# Qt for Windows is built from Debian's qt6-base source; the installer is made
# with wixl (msibuild, from msitools, adjusts it), the sources zip with zip;
# the zip and the installer are checked on Xvfb, driven with xdotool and read
# back with xclip, and the images they make are read with vcd-info (vcdimager).
WIN_PACKAGES=(qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n g++-mingw-w64-x86-64-posix wine64 ninja-build dpkg-dev
  xz-utils unzip zip wixl msitools vcdimager xvfb xauth xdotool xclip python3)
# vcdimager.exe is built from the sources of the host's vcdimager, libcdio19
# and libpopt0, cdrecord.exe from that of wodim (their versions pin them);
# vcdimager.exe is checked against the host's vcdimager and vcd-info.
WIN_PACKAGES+=(vcdimager libcdio19 libpopt0 wodim pkg-config patch bzip2 make)
# ffmpeg.exe and ffprobe.exe are built from the source of the host's ffmpeg
# (its version pins it), with x86 assembly by nasm, and checked against it;
# the libraries linked in, dav1d (AV1; meson) and zimg (HDR colour;
# autotools), from the sources of the host's libdav1d6 and libzimg2, the
# ones Debian's ffmpeg uses.
WIN_PACKAGES+=(ffmpeg nasm libdav1d6 libzimg2 meson ninja-build autoconf automake libtool)
# ffmpeg.exe and its libraries compile through ccache (cmake/cache-lib.sh,
# use_ccache): their offline rebuild from the sources zip, checked byte for
# byte, then compiles only what its sources change.
WIN_PACKAGES+=(ccache)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14 cdrskin xvfb xauth
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus dbus-bin xdotool
  g++-mingw-w64-x86-64-posix wine64 "${WIN_PACKAGES[@]}")
# Building the Debian package; checking it and the installed program (CI).
PACKAGE_PACKAGES=(qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools cmake debhelper dpkg-dev)
# The windows in Chinese and Thai are drawn (and measured) with fonts that
# have their glyphs.
TEST_PACKAGES+=(fonts-noto-cjk fonts-thai-tlwg)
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

# What the Windows program is built against and ships: Qt, and the tools
# Torvane runs (vcdimager.exe, cdrecord.exe, ffmpeg.exe with ffprobe.exe),
# each cross-built once from Debian's source by its script into the cache
# (~/.cache/torvane) and printed as its prefix on the script's last line. A
# tool's script that is not there leaves that tool out; one that fails fails
# the build. The libraries linked into a tool are not listed here: the
# tool's script builds them first (build-ffmpeg-mingw.sh runs
# build-dav1d-mingw.sh and build-zimg-mingw.sh, WIN_DEP_LIBS).
# Qt's own Chinese catalogues come from their Debian source package too
# (build-qt6-translations-mingw.sh); where that source cannot be fetched they
# are left out, loudly, never shipped without it.
WIN_DEP_SCRIPTS=(cmake/build-vcdimager-mingw.sh cmake/build-cdrecord-mingw.sh cmake/build-ffmpeg-mingw.sh
  cmake/build-qt6-translations-mingw.sh cmake/build-qt-mingw.sh)
# Libraries, each built into a prefix of its own with lib/lib<name>.a, and
# taken into a tool's prefix (its sources and licences) by the tool's
# script.
WIN_DEP_LIBS=(cmake/build-dav1d-mingw.sh cmake/build-zimg-mingw.sh)

# Sets TORVANE_QT_MINGW and TORVANE_WIN_TOOLS (the tools' prefixes, separated
# by ';'). Waits for the builds that windows_deps_start started, if any, and
# reports how they went; then each prefix comes from running its script,
# which returns at once from the cache (or waits for a build of the same key
# that still holds its lock).
windows_deps() {
  stage "Qt and the tools for mingw-w64"
  local started script name prefix rc=0
  started=$(date +%s)
  if [ ${#WIN_DEPS_PIDS[@]} -gt 0 ]; then
    local pid
    for pid in "${WIN_DEPS_PIDS[@]}"; do wait "$pid" || true; done
    WIN_DEPS_PIDS=()
    for script in "${WIN_DEP_SCRIPTS[@]}"; do
      name=$(basename "$script" .sh)
      [ -f "$WIN_DEPS_LOG/$name.rc" ] || continue
      grep -e '^== ' -e '^!!!!' "$WIN_DEPS_LOG/$name.log" || true
      if [ "$(cat "$WIN_DEPS_LOG/$name.rc")" -ne 0 ] && [ "$name" = build-qt6-translations-mingw ]; then
        tail -n 5 "$WIN_DEPS_LOG/$name.log" >&2
      elif [ "$(cat "$WIN_DEPS_LOG/$name.rc")" -ne 0 ]; then
        tail -n 80 "$WIN_DEPS_LOG/$name.log" >&2
        echo "$script failed in the background (exit $(cat "$WIN_DEPS_LOG/$name.rc"))" >&2
        rc=1
      fi
    done
    [ "$rc" -eq 0 ] || return 1
    rm -rf "$WIN_DEPS_LOG"
    echo "waited $(($(date +%s) - started)) s for the builds started in the background"
  fi
  TORVANE_WIN_TOOLS=
  TORVANE_QT_TRANSLATIONS=
  for script in "${WIN_DEP_SCRIPTS[@]}"; do
    [ -f "$script" ] || { echo "no $script: its tool is left out"; continue; }
    if [[ $script == */build-qt6-translations-mingw.sh ]]; then
      if prefix=$(bash "$script" | tail -n 1) && [ -f "$prefix/.complete" ]; then
        TORVANE_QT_TRANSLATIONS=$prefix
        echo "$(basename "$script" .sh): $prefix"
      else
        echo "!!!! $script failed: Qt's own catalogues (qtbase_zh_CN.qm, qtbase_zh_TW.qm) are LEFT OUT" \
          "of the download, as their source package could not be had; Qt's buttons stay English in Chinese" >&2
      fi
      continue
    fi
    prefix=$(bash "$script" | tail -n 1)
    if [ ! -f "$prefix/.complete" ]; then
      echo "$script did not name a finished build (got '$prefix')" >&2
      return 1
    fi
    echo "$(basename "$script" .sh): $prefix"
    case "$script" in
      */build-qt-mingw.sh) TORVANE_QT_MINGW=$prefix ;;
      *) TORVANE_WIN_TOOLS+="${TORVANE_WIN_TOOLS:+;}$prefix" ;;
    esac
  done
  export TORVANE_QT_MINGW TORVANE_WIN_TOOLS TORVANE_QT_TRANSLATIONS
  echo "Qt and the tools ready ($(($(date +%s) - started)) s)"
}

# On a machine without the cached builds, `test` starts them at the lowest
# priority as soon as the packages are in, in two chains side by side: Qt,
# the longest, from the first minute, and the tools one after the other.
# They then run on what the earlier stages leave of the cores (tests that
# wait, one-core fuzzers and checks) instead of after them, and the cores
# are not left idle while one chain waits for a download. Ended with the
# script if that stops first; a build ended that way leaves no prefix
# behind, and its lock goes with it.
WIN_DEPS_PIDS=()
WIN_DEPS_LOG=
windows_deps_start() {
  WIN_DEPS_LOG=$(mktemp -d /tmp/torvane-windeps.XXXXXX)
  local qt=() tools=() script
  for script in "${WIN_DEP_SCRIPTS[@]}"; do
    case "$script" in */build-qt-mingw.sh) qt+=("$script") ;; *) tools+=("$script") ;; esac
  done
  windows_deps_chain "${qt[@]}"
  windows_deps_chain "${tools[@]}"
  trap 'windows_deps_stop' EXIT
}

# One chain of builds in a session of its own, so that it can be ended as a
# group. Where the kernel groups the scheduling by session (autogroup), the
# new session's group is lowered too: a nice value only counts within its
# group.
windows_deps_chain() {  # windows_deps_chain <script>...
  [ $# -gt 0 ] || return 0
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null
    log=$1; shift
    for script in "$@"; do
      [ -f "$script" ] || continue
      name=$(basename "$script" .sh)
      nice -n 19 bash "$script" >"$log/$name.log" 2>&1
      echo $? >"$log/$name.rc"
    done' windows-deps "$WIN_DEPS_LOG" "$@" </dev/null >/dev/null 2>&1 &
  WIN_DEPS_PIDS+=("$!")
}

windows_deps_stop() {
  # Fuzzers still running beside the Windows stages when those failed.
  if [ -n "${FUZZ_PID:-}" ]; then
    pkill -P "$FUZZ_PID" 2>/dev/null || true
    kill "$FUZZ_PID" 2>/dev/null || true
  fi
  [ ${#WIN_DEPS_PIDS[@]} -gt 0 ] || return 0
  local pid
  for pid in "${WIN_DEPS_PIDS[@]}"; do
    kill -- -"$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  WIN_DEPS_PIDS=()
  echo "stopped the builds of Qt and the tools; their logs: $WIN_DEPS_LOG" >&2
}

# The emulated recorder (tests/recorder) that the Windows stages preload into
# wine: the sanitizer build's, which the tests made (the library itself is
# always built plain, without the sanitizers' runtime); where that build is
# not there, it is configured and only the library is built. Prints its path.
recorder_library() {
  build asan --target test-recorder >/dev/null
  local lib=$PWD/build/asan/tests/recorder/libtest-recorder.so
  [ -f "$lib" ] || { echo "the build of test-recorder left no $lib" >&2; return 1; }
  echo "$lib"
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
# wine with the offscreen platform; then the download, each part used under
# wine on Xvfb as a user would.
# The tools for Windows, each checked under wine as soon as it is built: the
# background builds them before Qt, so on a fresh machine this stage runs
# while Qt still builds. Each script prints its prefix at once from the
# cache, or waits for the background build of its key.
test_windows_tools() {
  stage "win: the bundled tools under wine"
  local script prefix tool prefixes=() ffmpeg= started lib
  for script in "${WIN_DEP_SCRIPTS[@]}"; do
    case "$script" in */build-qt-mingw.sh | */build-qt6-translations-mingw.sh) continue ;; esac
    [ -f "$script" ] || continue
    prefix=$(bash "$script" | tail -n 1)
    # The tool a script builds is named in its name: build-<tool>-mingw.sh.
    tool=$(basename "$script" .sh); tool=${tool#build-}; tool=${tool%-mingw}
    [ -f "$prefix/bin/$tool.exe" ] || { echo "$script gave no $tool.exe (got '$prefix')" >&2; return 1; }
    [ -f "packaging/windows/check-$tool.sh" ] || { echo "no check for $tool.exe (packaging/windows/check-$tool.sh)" >&2; return 1; }
    case "$tool" in
      ffmpeg) "packaging/windows/check-$tool.sh" "$prefix/bin/ffmpeg.exe" "$prefix/bin/ffprobe.exe"; ffmpeg=$prefix ;;
      *) "packaging/windows/check-$tool.sh" "$prefix/bin/$tool.exe"; prefixes+=("$prefix") ;;
    esac
    if [ "$tool" = cdrecord ]; then
      # Then a recorder for it: it scans, burns and erases through wine.
      stage "win: cdrecord.exe burns and erases through wine's SCSI pass-through, to the emulated recorder"
      started=$(date +%s)
      lib=$(recorder_library)
      packaging/windows/check-recorder.sh "$prefix/bin/cdrecord.exe" "$lib"
      echo "cdrecord.exe with the emulated recorder: $(($(date +%s) - started)) s"
    fi
  done
  # ffmpeg's libraries before ffmpeg: the sources zip's build/ffmpeg/ holds
  # their scripts too and runs them first, and finds them rebuilt.
  for script in "${WIN_DEP_LIBS[@]}"; do
    prefix=$(bash "$script" | tail -n 1)
    tool=$(basename "$script" .sh); tool=${tool#build-}; tool=${tool%-mingw}
    [ -f "$prefix/lib/lib$tool.a" ] || { echo "$script gave no lib$tool.a (got '$prefix')" >&2; return 1; }
    prefixes+=("$prefix")
  done
  [ -z "$ffmpeg" ] || prefixes+=("$ffmpeg")
  test_windows_tools_rebuild "${prefixes[@]}"
}

# The tools' sources as the sources zip gives them rebuild the very files
# that ship: the zip of the tools' prefixes unpacked into an empty folder
# whose name holds a blank, each build/<tool>/ script run there with the
# zip's Debian source packages, an empty cache, no network (a network
# namespace of its own) and a dpkg-query that reports other versions than
# this machine's (as on another Debian 12 machine: the versions come from
# the zip's .dsc files), and each .exe compared byte for byte with the
# cached one (a library's .a byte for byte but for its objects' time
# stamps). ffmpeg's C sources compile through ccache, so that its rebuild
# compiles only what differs from the build that ships.
test_windows_tools_rebuild() {  # test_windows_tools_rebuild <tool prefix>...
  stage "win: the tools rebuilt from their sources zip alone, offline"
  local tmp prefix tool rebuilt started file rc=0
  local standin=$PWD/tests/build/standin files
  tmp=$(mktemp -d /tmp/torvane-rebuild.XXXXXX)
  started=$(date +%s)
  packaging/windows/make-sources-zip.sh "$tmp/sources.zip" rebuild "$@" >/dev/null &&
    unzip -q "$tmp/sources.zip" -d "$tmp/My Downloads" || rc=1
  for prefix in "$@"; do
    [ "$rc" -eq 0 ] || break
    tool=$(basename "$prefix" | sed 's/-[0-9].*$//')
    files=(bin/$tool.exe)
    [ "$tool" != ffmpeg ] || files+=(bin/ffprobe.exe)
    [ -f "$prefix/${files[0]}" ] || files=(lib/lib$tool.a)
    rebuilt=$(cd "$tmp/My Downloads/"*/ && PATH="$standin:$PATH" \
      TORVANE_CACHE=$tmp/cache TORVANE_DEBIAN_SOURCES=$PWD/debian-source \
      unshare -rn nice -n 10 bash "build/$tool/cmake/build-$tool-mingw.sh" 2>"$tmp/$tool.log" | tail -n 1) ||
      { tail -n 40 "$tmp/$tool.log" >&2; echo "$tool: the rebuild from the sources zip failed" >&2; rc=1; break; }
    for file in "${files[@]}"; do
      # A library: the same but for nasm's time stamps in its objects,
      # which no program carries (tools/same-archive.py). ffmpeg's programs:
      # the same but for the link time ffmpeg's own link flags let GNU ld
      # write, and the checksum over it (tools/same-pe.py); the other tools
      # link without it, byte for byte.
      if { [[ $file == *.exe ]] && [ "$tool" != ffmpeg ] && cmp "$prefix/$file" "$rebuilt/$file"; } ||
        { [[ $file == *.exe ]] && [ "$tool" = ffmpeg ] && python3 tools/same-pe.py "$prefix/$file" "$rebuilt/$file"; } ||
        { [[ $file == *.a ]] && python3 tools/same-archive.py "$prefix/$file" "$rebuilt/$file"; }; then
        echo "$(basename "$file"): rebuilt from the sources zip, offline: the same $(stat -c %s "$rebuilt/$file") bytes"
      else
        echo "$(basename "$file") rebuilt from the sources zip differs from the one that ships" >&2
        rc=1
      fi
    done
  done
  rm -rf "$tmp"
  echo "rebuild from the sources zip: $(($(date +%s) - started)) s"
  return "$rc"
}

test_windows_qt() {
  [ -n "${TORVANE_QT_MINGW:-}" ] || windows_deps
  stage "win: cross-build Torvane.exe and the window tests"
  build win
  stage "win: window tests under wine"
  ctest_in_wine win "$(win_runtime_path)"
  windows_artifacts
  local version started lib
  version=$(win_version)
  stage "win: the zip unpacked under C:\\Program Files\\Torvane, a Make bin with its vcdimager.exe"
  started=$(date +%s)
  packaging/windows/smoke-test.sh "Torvane-$version-win64.zip"
  echo "zip smoke test: $(($(date +%s) - started)) s"
  stage "win: the zip's burn window burns and erases a disc in the emulated recorder"
  started=$(date +%s)
  lib=$(recorder_library)
  packaging/windows/burn-window-test.sh "Torvane-$version-win64.zip" "$lib"
  echo "burn window test: $(($(date +%s) - started)) s"
  stage "win: the installer under wine: install, use, upgrade, uninstall"
  started=$(date +%s)
  packaging/windows/msi-test.sh "Torvane-$version-win64.msi" "Torvane-$version-win64.zip"
  echo "installer test: $(($(date +%s) - started)) s"
}

win_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win/CMakeCache.txt
}

# The Windows download from the win build, here: Torvane-<v>-win64.zip (CPack),
# Torvane-<v>-win64.msi (wixl, made from the unpacked zip, so both carry the
# same files) and Torvane-<v>-win64-sources.zip (the source packages of Qt and
# the tools, with the scripts that built them).
windows_artifacts() {
  local version tree started prefixes=()
  version=$(win_version)
  stage "win: Torvane-$version-win64.zip"
  cmake --build --preset win -j "$JOBS" --target package
  cp "build/win/Torvane-$version-win64.zip" .
  unzip -Z1 "Torvane-$version-win64.zip" | grep -v -e '/$' -e '^licenses/' | sed 's/^/  /'
  echo "  and $(unzip -Z1 "Torvane-$version-win64.zip" | grep -c '^licenses/.*[^/]$') licence texts under licenses/"
  stage "win: Torvane-$version-win64.msi"
  started=$(date +%s)
  tree=$(mktemp -d /tmp/torvane-msitree.XXXXXX)
  unzip -q "Torvane-$version-win64.zip" -d "$tree"
  packaging/windows/make-msi.sh "$tree" "$version" "Torvane-$version-win64.msi" || { rm -rf "$tree"; return 1; }
  rm -rf "$tree"
  echo "installer made in $(($(date +%s) - started)) s"
  stage "win: Torvane-$version-win64-sources.zip"
  [ -n "$TORVANE_WIN_TOOLS" ] && IFS=';' read -ra prefixes <<<"$TORVANE_WIN_TOOLS"
  [ -z "${TORVANE_QT_TRANSLATIONS:-}" ] || prefixes+=("$TORVANE_QT_TRANSLATIONS")
  packaging/windows/make-sources-zip.sh "Torvane-$version-win64-sources.zip" "$version" \
    "$TORVANE_QT_MINGW" "${prefixes[@]}"
  # Every file of the download that was not built from this tree has its
  # source package in the sources zip and its licence in licenses\.
  packaging/windows/check-provenance.sh "Torvane-$version-win64.zip" "Torvane-$version-win64-sources.zip"
  ls -l "Torvane-$version-win64.zip" "Torvane-$version-win64.msi" "Torvane-$version-win64-sources.zip"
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

# The catalogues: current (a fresh lupdate changes nothing) and complete
# (no unfinished, obsolete or vanished message); the same check runs under
# CTest as l10n.catalogues.
check_translations() {
  stage "translations: catalogues current and complete"
  bash tests/l10n/check_catalogues.sh /usr/lib/qt6/bin/lupdate /usr/lib/qt6/bin/lrelease "$PWD" \
    "-no-obsolete;-locations;none" "zh_CN;zh_TW;vi;id;th;ms" "vi;id;th;ms"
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
  # The static analyzer (clang-analyzer-*) takes half of a test file's time
  # in GoogleTest's and Qt's macros; it runs over the program, the benchmarks
  # and the fuzzers, and every other check over the tests as well.
  local status=0
  run-clang-tidy-14 -p "$db" -j "$JOBS" -quiet \
    -header-filter="^$PWD/(src|tests|bench|fuzz)/" "^$PWD/(src|bench|fuzz)/" >"$db/log" 2>&1 || status=1
  run-clang-tidy-14 -p "$db" -j "$JOBS" -quiet -checks='-clang-analyzer-*' \
    -header-filter="^$PWD/(src|tests|bench|fuzz)/" "^$PWD/tests/" >>"$db/log" 2>&1 || status=1
  [ "$status" -eq 0 ] || {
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
    windows_deps_start
    check_format
    check_translations
    # The tests run once, built with AddressSanitizer and UBSan; the normal
    # build's program is built by the benchmarks' (Release) and the package's
    # builds, and clang-tidy reads its compile commands.
    test_native asan
    run_tidy
    stage "bench: build (./dev.sh bench runs them)"
    build bench
    test_windows
    test_windows_tools
    stage "fuzz: build"
    build fuzz
    test_package
    # Last, the stages that need Qt and the tools for mingw-w64: on a fresh
    # machine their builds have until then. The fuzzers (one core, one after
    # another) run beside them once Qt is built, on the core that the wine
    # runs leave idle, so they never slow the builds in the background.
    windows_deps
    FUZZ_LOG=$(mktemp /tmp/torvane-fuzzlog.XXXXXX)
    run_fuzzers build/fuzz >"$FUZZ_LOG" 2>&1 &
    FUZZ_PID=$!
    test_windows_qt
    stage "fuzz: run (beside the Windows stages)"
    fuzz_rc=0
    wait "$FUZZ_PID" || fuzz_rc=$?
    FUZZ_PID=
    cat "$FUZZ_LOG"
    rm -f "$FUZZ_LOG"
    [ "$fuzz_rc" -eq 0 ]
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
  windows|windows-zip)
    install_missing "${WIN_PACKAGES[@]}"
    windows_deps
    build win
    windows_artifacts
    ;;
  format)
    install_missing clang-format-14
    source_files | xargs -0 clang-format-14 -i
    ;;
  translations)
    install_missing "${RUN_PACKAGES[@]}"
    cmake --preset default "${CONFIGURE_OPTIONS[@]}" >/dev/null
    cmake --build --preset default --target update_translations
    ;;
  tidy)
    install_missing "${TEST_PACKAGES[@]}"
    run_tidy
    ;;
  *)
    echo "usage: $0 run|test|package|bench|windows|translations|format|tidy" >&2
    exit 2
    ;;
esac
