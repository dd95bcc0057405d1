#!/usr/bin/env bash
# Builds Qt's own catalogues (qtbase_<language>.qm: the texts of Qt's
# buttons and file dialogs) for the Windows download from Debian's own
# qt6-translations source package, the version of the host's
# qt6-translations-l10n (the package Linux's Torvane takes them from), with
# the host's lrelease, and installs them into a cache outside the tree.
# Prints the install folder on its last line:
#
#   <prefix>/translations/qtbase_*.qm   the catalogues
#   <prefix>/licenses/                  Debian's copyright file of
#                                       qt6-translations and the licence
#                                       texts it names
#   <prefix>/source/                    Debian's source package and the
#                                       build's files (torvane/)
#   <prefix>/versions                   the exact source version, lrelease
#
#   cmake/build-qt6-translations-mingw.sh   build once, reuse the cache after
#
# Used where the Qt for Windows (build-qt-mingw.sh) is built without
# qttranslations: cmake/WindowsPackage.cmake takes the catalogues it ships
# from this prefix (TORVANE_QT_TRANSLATIONS), and the sources zip carries
# its source package. The build's sequence is mingw-build.sh's.
set -euo pipefail
# shellcheck source=mingw-build.sh
. "$(dirname "$(readlink -f "$0")")/mingw-build.sh"

# e.g. 6.4.2-1, pinned to the host's qt6-translations-l10n.
sources=(qt6-translations=qt6-translations-l10n)
lrelease=${LRELEASE:-/usr/lib/qt6/bin/lrelease}
[ -x "$lrelease" ] || { echo "$lrelease is missing (Debian package qt6-l10n-tools)" >&2; exit 1; }

key_inputs() {
  "$lrelease" -version
}

build() {
  local ts count=0
  echo "== building qtbase_*.qm" >&2
  mkdir -p "$out/translations"
  for ts in "$src"/translations/qtbase_*.ts; do
    "$lrelease" -silent "$ts" -qm "$out/translations/$(basename "$ts" .ts).qm" >&2
    count=$((count + 1))
  done
  [ "$count" -gt 0 ] || { echo "no qtbase_*.ts in qt6-translations $version" >&2; exit 1; }
  echo "== $count catalogues" >&2
}

notes() {
  echo "qt6-translations $version"
  echo "lrelease: $("$lrelease" -version)"
}

# The licence texts that come with the source, and Debian's copyright file.
licences() {
  if [ -d "$src/LICENSES" ]; then
    cp -r "$src/LICENSES" "$out/licenses/LICENSES"
  fi
  debian_copyright "$src" "${binaries[qt6-translations]}" "$out/licenses"
}

mingw_build
