#!/usr/bin/env bash
# Builds Torvane's Windows installer with msitools' wixl from a folder that
# holds the program as the zip unpacks it, so that the installer and the zip
# carry the same files.
#   packaging/windows/make-msi.sh <unpacked zip folder> <version> <out.msi>
# The components of every file but Torvane.exe are generated from the folder
# (wixl-heat); Torvane.exe's, with the Start menu shortcut, and the rest of the
# product are in Torvane.wxs.
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
root=$(readlink -f "$1")
version=$2
out=$3

[ -f "$root/Torvane.exe" ] || { echo "make-msi: no Torvane.exe in $root" >&2; exit 1; }
if ! [[ $version =~ ^[0-9]{1,3}\.[0-9]{1,3}(\.[0-9]{1,5})?$ ]]; then
  echo "make-msi: '$version' is no installer version (major.minor[.build], each part at most 255.255.65535)" >&2
  exit 1
fi

# Windows Installer compares major.minor.build; the same version is found as
# "older than its next build".
IFS=. read -r major minor build <<<"$version"
if [ "${build:-0}" -ge 65535 ]; then
  echo "make-msi: build $build leaves no room for the upgrade bound" >&2
  exit 1
fi
upgrade_max=$major.$minor.$((${build:-0} + 1))

work=$(mktemp -d /tmp/torvane-msi.XXXXXX)
trap 'rm -rf "$work"' EXIT

# wixl takes sources relative to the folder it runs in.
ln -s "$root" "$work/root"
cp "$here/Torvane.wxs" "$work/"
cp "$here/../../data/icons/Torvane.ico" "$work/"

# Every file, sorted so that the generated ids and the cabinet's order do not
# depend on the folder's listing order.
(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/files"
sed 's|^|root/|' "$work/files" |
  wixl-heat --prefix root/ --directory-ref INSTALLDIR --component-group Files \
    --var var.Root --win64 -x Torvane.exe >"$work/files.wxs"
# The installed size in KiB, for the installed programs list.
size_kb=$(( ($(cd "$root" && tr '\n' '\0' <"$work/files" | du -cb --files0-from=- | tail -n 1 | cut -f1) + 1023) / 1024 ))

out=$(readlink -f "$out")
(cd "$work" && wixl -a x64 -o "$out" -D Version="$version" -D UpgradeMax="$upgrade_max" -D Root=root -D Icon=Torvane.ico \
  -D SizeKb="$size_kb" -D Win64=yes Torvane.wxs files.wxs)
# The uninstall entry's values are written after RegisterProduct, which writes
# an EstimatedSize of its own (0 under wine); wixl keeps standard actions in
# their standard places.
msibuild "$out" -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 6150 WHERE \`Action\` = 'WriteRegistryValues'"
echo "$out: Torvane $version, $(wc -l <"$work/files") files, ${size_kb} KiB installed"
