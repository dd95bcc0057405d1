# shellcheck shell=bash
# Where wine finds Qt's DLLs and the mingw-w64 runtime for the win build's
# programs (the zip carries its own).
win_runtime_path() {
  local compiler=x86_64-w64-mingw32-g++-posix dirs=()
  dirs+=("$TORVANE_QT_MINGW/bin")
  dirs+=("$(dirname "$($compiler -print-file-name=libstdc++-6.dll)")")
  dirs+=("$(dirname "$($compiler -print-file-name=libwinpthread-1.dll)")")
  local out="" d
  # shellcheck disable=SC1003 # a backslash
  for d in "${dirs[@]}"; do out+="Z:$(readlink -f "$d" | tr / '\\');"; done
  printf '%s' "${out%;}"
}

# The whole program for Windows: Torvane.exe and the window tests, run under
# wine with the offscreen platform; then the download, each part used under
# wine on Xvfb as a user would.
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
  stage "win: the zip's Make bin splits an 82-minute film onto two discs"
  started=$(date +%s)
  packaging/windows/split-test.sh "Torvane-$version-win64.zip"
  echo "split test: $(($(date +%s) - started)) s"
  stage "win: the zip's Make bin converts two clips into a VCD 2.0 with a menu (vcdxbuild.exe)"
  started=$(date +%s)
  packaging/windows/menu-test.sh "Torvane-$version-win64.zip"
  echo "menu test: $(($(date +%s) - started)) s"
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

