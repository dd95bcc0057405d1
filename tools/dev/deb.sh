# shellcheck shell=bash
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

