# shellcheck shell=bash
# The checks of the sources themselves: clang-format, the catalogues,
# clang-tidy. Sourced by dev.sh.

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
    "-no-obsolete;-locations;none" "$(languages)" "$(languages qt-texts)"
}

# The languages of translations/languages (those marked with the given
# mark, or all), separated by ';' as CMake lists them.
languages() {  # languages [mark]
  local language mark list=()
  while read -r language mark; do
    case $language in "" | \#*) continue ;; esac
    [ -z "${1:-}" ] || [ "$mark" = "$1" ] || continue
    list+=("$language")
  done <translations/languages
  (IFS=';'; echo "${list[*]}")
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
  python3 tools/merge-compile-commands.py "$PWD" "$db/compile_commands.json" default fuzz bench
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

