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

# The stages, a file for each group (docs/source-map.md says which holds what).
for part in packages lint native fuzz deb windows-deps windows-tools windows-app; do
  # shellcheck source=/dev/null
  . "tools/dev/$part.sh"
done

JOBS=${JOBS:-$(nproc)}
export TORVANE_CCACHE_DIR=${TORVANE_CCACHE_DIR-${TORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}/ccache}

# Extra configure options for every build; `test` adds -DTORVANE_WERROR=ON.
CONFIGURE_OPTIONS=()

build() {  # build <preset> [cmake --build options, such as --target NAME]
  cmake --preset "$1" "${CONFIGURE_OPTIONS[@]}" >/dev/null
  cmake --build --preset "$1" -j "$JOBS" "${@:2}"
}

stage() { printf '\n==== %s ====\n' "$*"; }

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
