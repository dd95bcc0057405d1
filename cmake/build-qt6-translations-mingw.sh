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
#   <prefix>/source/                    Debian's source package and this
#                                       script (torvane/)
#   <prefix>/versions                   the exact source version, lrelease
#
#   cmake/build-qt6-translations-mingw.sh   build once, reuse the cache after
#
# Used where the Qt for Windows (build-qt-mingw.sh) is built without
# qttranslations: cmake/WindowsPackage.cmake takes the catalogues it ships
# from this prefix (TORVANE_QT_TRANSLATIONS), and the sources zip carries
# its source package.
set -euo pipefail

here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
# shellcheck source=cache-lib.sh
. "$here/cache-lib.sh"

# e.g. 6.4.2-1, pinned to the host's qt6-translations-l10n.
version=$(debian_version qt6-translations-l10n qt6-translations)
upstream=${version#*:}; upstream=${upstream%%-*}   # 6.4.2
lrelease=${LRELEASE:-/usr/lib/qt6/bin/lrelease}
[ -x "$lrelease" ] || { echo "$lrelease is missing (Debian package qt6-l10n-tools)" >&2; exit 1; }

key_inputs() {
  echo "qt6-translations $version"
  "$lrelease" -version
}
build_files "$here/build-qt6-translations-mingw.sh" "$here/cache-lib.sh"
cache_begin "qt6-translations-$upstream-mingw64" < <(key_inputs) || exit 0

started=$(date +%s)
out=$stage$prefix
src=$work/src/qt6-translations
mkdir -p "$out/translations" "$out/licenses" "$out/source"

echo "== fetching qt6-translations $version source" >&2
fetch_debian_source qt6-translations "$version"
if [ "$fetched" = debian ]; then
  (cd "$work/src" && dpkg-source --no-check -x "qt6-translations_${version#*:}.dsc" qt6-translations >&2)
else
  mkdir "$src"
  for orig in "$work/src/qt6-translations_"*.orig.tar.*; do [[ $orig == *.asc ]] || break; done
  tar --no-same-owner -xf "$orig" -C "$src" --strip-components=1
  echo "== qt6-translations: Debian's archive answered 404 for its debian tarball; built from the upstream tarball" >&2
fi
cp "$work/src/qt6-translations_"* "$out/source/"

echo "== building qtbase_*.qm" >&2
count=0
for ts in "$src"/translations/qtbase_*.ts; do
  "$lrelease" -silent "$ts" -qm "$out/translations/$(basename "$ts" .ts).qm" >&2
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no qtbase_*.ts in qt6-translations $version" >&2; exit 1; }

{
  echo "qt6-translations $version"
  echo "lrelease: $("$lrelease" -version)"
} >"$out/versions"
# The licence texts that come with the source, and Debian's copyright file.
if [ -d "$src/LICENSES" ]; then
  cp -r "$src/LICENSES" "$out/licenses/LICENSES"
fi
if [ -f "$src/debian/copyright" ]; then
  copy_licence "$src/debian/copyright" "$out/licenses" debian-copyright
else
  copy_licence /usr/share/doc/qt6-translations-l10n/copyright "$out/licenses" debian-copyright
fi

echo "== $count catalogues built in $(($(date +%s) - started)) s" >&2
cache_finish
