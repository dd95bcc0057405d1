# shellcheck shell=bash
# The test runs under CTest: the sanitizer build's natively, the Windows
# runner's and the Windows program's under wine. Sourced by dev.sh.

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
# and quiet (packaging/windows/lib.sh): no display, no debug output, no Mono
# or Gecko installers, no menu entries, no debugger for a crashing tool. One
# wine server stays up for all the test programs and is ended with
# everything left in the prefix.
ctest_in_wine() {  # ctest_in_wine <preset> [WINEPATH]
  local prefix rc=0
  prefix=$(mktemp -d /tmp/torvane-wine.XXXXXX)
  (
    # shellcheck source=packaging/windows/lib.sh
    . packaging/windows/lib.sh
    wine_headless
    started=$(date +%s)
    wine_prefix_start "$prefix"
    if [ -n "${2:-}" ]; then export WINEPATH="$2"; fi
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

