# Shared by the scripts that cross-build for Windows into the cache outside
# the tree (build-qt-mingw.sh, build-vcdimager-mingw.sh,
# build-cdrecord-mingw.sh, ...), through mingw-build.sh, which runs their
# common sequence with these functions. Sourced, not run.
#
# A build takes a lock for its key for as long as it runs, works in a folder
# of its own, installs into a staging folder and moves the finished prefix
# into place with one rename, marked complete before it appears. So a second
# build with the same key waits and then finds the prefix, and a build that
# is killed leaves no prefix that looks complete; a build that fails or is
# ended (TERM, INT, HUP) removes its work folder and its apt folders.
#
# What a build script calls, in this order:
#   build_files <file>...      the files that go into the build (this script,
#                              cache-lib.sh, toolchain files, helper sources,
#                              patches; paths inside the repository). Their
#                              names and contents key the cache; they are
#                              copied when the build starts, and cache_finish
#                              records that copy in the prefix under
#                              source/torvane/ with their paths kept (and
#                              fails when one changed during the build).
#   cache_begin <name>         the other key inputs (versions, options) on
#                              standard input. Sets prefix, work and stage.
#                              Returns 1 (prefix printed) when the prefix is
#                              already complete; otherwise holds the key's
#                              lock until the script ends and returns 0.
#   debian_version <binary package> <source package>
#                              the version of the source package to build:
#                              that of the installed binary package (which
#                              must be built from it), or offline (below)
#                              that of the one <source>_*.dsc in the folder.
#   fetch_debian_source <package> <version> [upstream-only]
#                              the .dsc and the tarballs it names into
#                              $work/src, each checked against its SHA-256.
#                              Debian's own (debian) tarball is left out when
#                              "upstream-only" is given, or when the archive
#                              answers 404 for that very file: then the build
#                              goes on without Debian's changes, says so, and
#                              that goes into the cache key and the records.
#                              Such a fallback build is used again only after
#                              the archive has been asked again and still
#                              lacks that file, and each use says so loudly.
#                              Any other failure fails. Sets fetched to
#                              "debian" or "upstream-only" (whether to
#                              dpkg-source -x it or unpack the orig tarball).
#   unpack_debian_source <package> <version> <orig tarball> <folder> [patch]...
#                              fetch_debian_source, then the package unpacked
#                              into <folder> under $work/src (Debian's changes
#                              applied, or its upstream tarball alone: the
#                              one given, or when that is "" the package's
#                              one orig tarball), its
#                              files copied to $out/source/, and our patches
#                              applied after Debian's.
#   use_ccache                 C and C++ through ccache (see there).
#   fetch_sources <package=version>...
#                              whole Debian source packages into $work/src
#                              (apt-get source --download-only).
#   copy_licence <copyright file> <dest folder> <name>
#                              a copyright file as <name>.txt, and beside it
#                              the text of every licence it names under
#                              /usr/share/common-licenses/ (<licence>.txt).
#   cache_finish               the staged install becomes the prefix; the
#                              build's files (source/torvane/) and what it
#                              took from each source package
#                              (source/packages) are recorded in it.
#   apt_begin / apt_end        the one apt set-up: a folder of our own under
#                              /tmp handed to apt's _apt user, with the
#                              Debian-only deb-src list; sets apt_dir and the
#                              array apt_opts (apt_end removes the folder).
#
# TORVANE_DEBIAN_SOURCES=<folder>: take the source packages from that folder
# (the sources zip's debian-source/) instead of Debian's archive; no network.
# A debian tarball that the folder lacks counts as one the archive lacks.
# The folder's name may hold blanks ("My Downloads").

cache=${TORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}
jobs=${JOBS:-$(nproc)}
mingw_cc=x86_64-w64-mingw32-gcc-posix
mingw_cxx=x86_64-w64-mingw32-g++-posix
cache_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The cross compilers' identity: part of every cache key, so that a new
# mingw-w64, GCC or binutils rebuilds.
toolchain_id() {
  "$mingw_cc" --version | head -n 1
  "$mingw_cxx" --version | head -n 1
  dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev gcc-mingw-w64-base mingw-w64-common 2>/dev/null || true
}

# build_files <file>...: see above. Each file relative to the repository.
cache_build_files=()
build_files() {
  local f
  for f in "$@"; do
    f=$(readlink -f "$f")
    case $f in "$cache_repo"/*) ;; *) echo "build_files: $f is not in $cache_repo" >&2; return 1 ;; esac
    [ -f "$f" ] || { echo "build_files: no file $f" >&2; return 1; }
    cache_build_files+=("${f#"$cache_repo"/}")
  done
}

# The key of the inputs ($cache_inputs) with what the archive answered for
# the last build of them (the fallback note): the prefix's name.
cache_key_prefix() {
  local key
  key=$({ printf '%s\n' "$cache_inputs"; cat "$cache_note" 2>/dev/null || true; } | sha256sum | cut -c1-12)
  prefix=$cache/$cache_name-$key
}

# Ends a build that did not finish: its work folder and apt folders go.
cache_cleanup() {
  local d
  for d in "${cache_apt_dirs[@]}"; do rm -rf "$d"; done
  if [ -n "${work:-}" ] && [ "${cache_finished:-0}" -eq 0 ]; then
    rm -rf "$work"
  fi
}
cache_apt_dirs=()

cache_begin() {
  local base f
  cache_name=$1
  cache_files_key=$(cache_record_key "$cache_repo")
  cache_inputs=$(
    cat
    toolchain_id
    echo "build files: $cache_files_key"
  )
  base=$(printf '%s\n' "$cache_inputs" | sha256sum | cut -c1-12)
  # Whether a source package had to be built without Debian's changes is
  # learnt when it is fetched; it is kept beside the lock and keys the prefix.
  cache_note=$cache/.fallback-$cache_name-$base
  cache_key_prefix
  trap cache_cleanup EXIT
  cache_reuse && return 1
  [ $? -eq 1 ] || exit 1
  mkdir -p "$cache"
  exec {cache_lock_fd}>"$cache/.lock-$cache_name-$base"
  if ! flock -n "$cache_lock_fd"; then
    echo "== waiting for another build of $cache_name-$base" >&2
    flock "$cache_lock_fd"
  fi
  cache_key_prefix
  cache_reuse && return 1
  [ $? -eq 1 ] || exit 1
  work=$cache/work-$cache_name-$base
  stage=$work/stage
  cache_stage_prefix=$prefix
  cache_finished=0
  trap cache_cleanup EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  rm -rf "$work" "$prefix"
  mkdir -p "$work/src" "$stage" "$work/record"
  : >"$work/packages"
  : >"$work/fallback"
  # The build's files as they are now, the ones the key was made of: these
  # are what the prefix records.
  for f in "${cache_build_files[@]}"; do
    mkdir -p "$work/record/$(dirname "$f")"
    cp -p "$cache_repo/$f" "$work/record/$f"
  done
  if [ "$(cache_record_key "$work/record")" != "$cache_files_key" ]; then
    echo "the build's files changed while its key was made" >&2
    exit 1
  fi
}

# Whether the prefix of the key can be used as it is: 0 (and the prefix
# printed) when it is complete. A fallback build (the note names the
# debian tarballs the archive lacked, "<package> <version> <file>") is
# used again only when the archive, asked again now, still answers Not
# Found for each, and then loudly; when one is back, the note goes and the
# full build's key is the one to build (1). 2 when the archive cannot be
# asked: the fallback is not used on a guess.
cache_reuse() {
  [ -f "$prefix/.complete" ] || return 1
  [ -s "$cache_note" ] || { echo "$prefix"; return 0; }
  local package version file answer back=0
  while read -r package version file; do
    debian_file_missing "$package" "$version" "$file" && answer=0 || answer=$?
    case $answer in
      0) ;;
      1) back=1 ;;
      *)
        echo "cannot ask Debian's archive whether $file is there again;" \
          "the build made without it ($prefix) is not used" >&2
        return 2
        ;;
    esac
  done <"$cache_note"
  if [ "$back" -eq 1 ]; then
    echo "== Debian's archive has $cache_name's debian tarball again: building with Debian's changes" >&2
    rm -f "$cache_note"
    cache_key_prefix
    [ -f "$prefix/.complete" ] || return 1
    echo "$prefix"
    return 0
  fi
  cache_fallback_warning "$prefix" >&2
  echo "$prefix"
  return 0
}

# The loud notice of a build made without Debian's changes.
cache_fallback_warning() {  # cache_fallback_warning <prefix>
  local package version file
  echo "!!!! WARNING: $(basename "$1") is a FALLBACK build, made WITHOUT DEBIAN'S CHANGES:"
  while read -r package version file; do
    echo "!!!!   $package $version: Debian's archive still answers Not Found for $file"
  done <"$1/source/fallback"
}

# Whether Debian's archive (or the offline folder) lacks a file of a source
# package: 0 when it answers Not Found, 1 when the file is there (and
# matches the index), 2 when it cannot tell.
debian_file_missing() {  # debian_file_missing <package> <version> <file>
  local list uri name sum err rc=2 dl
  if [ -z "${TORVANE_DEBIAN_SOURCES:-}" ]; then
    apt_begin || return 2
    dl=$apt_dir/dl
  else
    dl=$(mktemp -d /tmp/torvane-probe.XXXXXX)
    cache_apt_dirs+=("$dl")
  fi
  if list=$(source_file_list "$1" "$2"); then
    while read -r name sum uri; do
      [ "$name" = "$3" ] || continue
      if err=$(download_file "$uri" "$dl/$name" "$sum" 2>&1 >/dev/null); then
        rc=1
      elif apt_not_found "$err"; then
        rc=0
      else
        printf '%s\n' "$err" >&2
      fi
    done <<<"$list"
  fi
  if [ -z "${TORVANE_DEBIAN_SOURCES:-}" ]; then apt_end; else rm -rf "$dl"; fi
  return "$rc"
}

# Whether apt-helper's messages say the server has no such file: its own
# "Failed to fetch <uri>  404  Not Found" line (with the server's address
# after it, on a network fetch). A 404 anywhere else (a digest, a size, an
# address, a version in the file's name) is not that.
apt_not_found() {  # apt_not_found <messages>
  grep -qE '^E: Failed to fetch .*[^ ]  404  Not Found( \[IP: [^]]*\])?$' <<<"$1"
}

# debian_version: see above.
debian_version() {  # debian_version <binary package> <source package>
  if [ -n "${TORVANE_DEBIAN_SOURCES:-}" ]; then
    local dscs=() dsc version
    for dsc in "$TORVANE_DEBIAN_SOURCES/$2"_*.dsc; do [ -f "$dsc" ] && dscs+=("$dsc"); done
    case ${#dscs[@]} in
      1) ;;
      0) echo "no $2_*.dsc in $TORVANE_DEBIAN_SOURCES" >&2; return 1 ;;
      *) echo "more than one $2_*.dsc in $TORVANE_DEBIAN_SOURCES: ${dscs[*]##*/}" >&2; return 1 ;;
    esac
    version=$(sed -n 's/^Version: *//p' "${dscs[0]}" | head -n 1)
    [ -n "$version" ] || { echo "${dscs[0]} names no version" >&2; return 1; }
    printf '%s\n' "$version"
    return 0
  fi
  local source version
  source=$(dpkg-query -W -f='${source:Package}' "$1" 2>/dev/null) || true
  version=$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null) || true
  [ -n "$source" ] && [ -n "$version" ] ||
    { echo "$1 is not installed (it pins the version of $2 to build)" >&2; return 1; }
  [ "$source" = "$2" ] || { echo "$1 is built from $source, not from $2" >&2; return 1; }
  printf '%s\n' "$version"
}

# The hash of the build's files under a folder.
cache_record_key() {  # cache_record_key <folder>
  local f
  for f in "${cache_build_files[@]}"; do
    echo "== $f"
    cat "$1/$f"
  done | sha256sum | cut -c1-64
}

# cache_finish: the staged install ($stage$prefix when installed with
# DESTDIR=$stage, or $stage itself) becomes the prefix in one rename, under
# the key that includes what the archive answered this time.
cache_finish() {
  local staged=$stage$cache_stage_prefix f
  [ -d "$staged" ] || staged=$stage
  # A file changed during the build may have gone into it in either form:
  # then nothing is recorded as built from them.
  [ "$(cache_record_key "$cache_repo")" = "$cache_files_key" ] ||
    { echo "the build's files changed during the build; build again" >&2; return 1; }
  rm -rf "$staged/source/torvane"
  mkdir -p "$staged/source"
  cp -a "$work/record" "$staged/source/torvane"
  cp "$work/packages" "$staged/source/packages"
  if [ -s "$work/fallback" ]; then
    cp "$work/fallback" "$cache_note"
    cp "$work/fallback" "$staged/source/fallback"
  else
    rm -f "$cache_note"
  fi
  cache_key_prefix
  rm -rf "$prefix"
  touch "$staged/.complete"
  mv -T "$staged" "$prefix"
  cache_finished=1
  rm -rf "$work"
  [ ! -s "$prefix/source/fallback" ] || cache_fallback_warning "$prefix" >&2
  echo "$prefix"
}

# The deb-src entries of Debian's own archive among the system's sources:
# one-line entries (sources.list, sources.list.d/*.list) and deb822 stanzas
# (sources.list.d/*.sources) whose URI is on debian.org itself, switched on,
# verified with Debian's archive keyring whatever the entry says. The
# system's apt configuration is only read.
debian_src_list() {
  python3 - ${TORVANE_APT_ETC:-/etc/apt}/sources.list ${TORVANE_APT_ETC:-/etc/apt}/sources.list.d <<'PY'
import glob, os, re, sys
from urllib.parse import urlsplit

def debian_uri(uri):
    u = urlsplit(uri)
    host = (u.hostname or "").lower()
    return u.scheme in ("http", "https") and (host == "debian.org" or host.endswith(".debian.org")) \
        and u.path.strip("/").split("/")[0] in ("debian", "debian-security")

entries = []  # (uri, suite, components)
def one_line(path):
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.split("#", 1)[0].strip()
        line = re.sub(r"\[[^\]]*\]", " ", line)   # options
        words = line.split()
        if len(words) >= 4 and words[0] == "deb":
            entries.append((words[1], words[2], words[3:]))

def deb822(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    for para in re.split(r"\n\s*\n", text):
        fields, last = {}, None
        for line in para.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and last:
                fields[last] += " " + line.strip()
                continue
            if ":" in line:
                last, value = line.split(":", 1)
                last = last.strip().lower()
                fields[last] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                entries.append((uri, suite, fields.get("components", "").split()))

lst, d = sys.argv[1], sys.argv[2]
if os.path.isfile(lst):
    one_line(lst)
for p in sorted(glob.glob(os.path.join(d, "*.list"))):
    one_line(p)
for p in sorted(glob.glob(os.path.join(d, "*.sources"))):
    deb822(p)
seen = set()
for uri, suite, comps in entries:
    if not debian_uri(uri) or not comps:
        continue
    line = "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s %s" % (uri, suite, " ".join(comps))
    if line not in seen:
        seen.add(line)
        print(line)
PY
}

# apt_begin: see above.
apt_begin() {
  apt_dir=$(mktemp -d /tmp/torvane-apt.XXXXXX)
  cache_apt_dirs+=("$apt_dir")
  chmod 755 "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" "$apt_dir/dl"
  debian_src_list >"$apt_dir/sources.list"
  if [ ! -s "$apt_dir/sources.list" ]; then
    echo "no Debian archive among the system's apt sources" >&2
    apt_end
    return 1
  fi
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown -R _apt "$apt_dir/lists" "$apt_dir/archives" "$apt_dir/dl"
  fi
  apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  )
  apt-get "${apt_opts[@]}" update -qq >&2 || { apt_end; return 1; }
}

apt_end() {
  rm -rf "$apt_dir"
}

# fetch_sources: see above. The packages' files are copied with their
# status checked: a failure here fails the fetch, wherever it is called.
fetch_sources() {
  local arg
  if [ -n "${TORVANE_DEBIAN_SOURCES:-}" ]; then
    for arg in "$@"; do
      fetch_debian_source "${arg%%=*}" "${arg#*=}" || return 1
      [ "$fetched" = debian ] ||
        { echo "$arg: its debian tarball is not in $TORVANE_DEBIAN_SOURCES" >&2; return 1; }
    done
    return 0
  fi
  apt_begin || return 1
  if ! (cd "$apt_dir/dl" && apt-get "${apt_opts[@]}" source --download-only "$@" >&2); then
    apt_end
    return 1
  fi
  if ! cp "$apt_dir/dl"/* "$work/src/"; then
    apt_end
    return 1
  fi
  apt_end
  for arg in "$@"; do
    echo "${arg%%=*} ${arg#*=} debian" >>"$work/packages"
  done
}

# The files a source package's index names, as "<name> <sha256> <uri>" lines
# (the archive's signed index, or the .dsc in TORVANE_DEBIAN_SOURCES); the
# uri last, as a folder's path may hold blanks.
source_file_list() {  # source_file_list <package> <version>
  if [ -n "${TORVANE_DEBIAN_SOURCES:-}" ]; then
    local dsc=$TORVANE_DEBIAN_SOURCES/${1}_${2#*:}.dsc
    [ -f "$dsc" ] || { echo "no $dsc" >&2; return 1; }
    echo "$(basename "$dsc") - file://$dsc"
    awk '/^Checksums-Sha256:/ { s = 1; next } /^[^ ]/ { s = 0 } s && NF == 3 { print $3, $1 }' "$dsc" |
      while read -r name sum; do echo "$name $sum file://$TORVANE_DEBIAN_SOURCES/$name"; done
    return 0
  fi
  local out
  out=$(apt-get "${apt_opts[@]}" source --print-uris "$1=$2") || return 1
  grep "^'" <<<"$out" | tr -d "'" | awk '{ h = $4; sub(/^SHA256:/, "", h); print $2, h, $1 }'
}

# download_file <uri> <dest> <sha256 or ->: one file, checked. On failure its
# messages are on standard error; apt's Not Found line among them when the
# archive (or the folder) has no such file (apt_not_found).
download_file() {
  case $1 in
    file://*)
      local path=${1#file://}
      [ -f "$path" ] || { echo "E: Failed to fetch $1  404  Not Found" >&2; return 1; }
      if [ "$3" != - ] && [ "$(sha256sum <"$path" | cut -d' ' -f1)" != "$3" ]; then
        echo "E: $path: hash sum mismatch" >&2
        return 1
      fi
      cp "$path" "$2"
      ;;
    *) /usr/lib/apt/apt-helper "${apt_opts[@]}" download-file "$1" "$2" "SHA256:$3" ;;
  esac
}

# fetch_debian_source: see above. Sets fetched to "debian" or
# "upstream-only".
fetch_debian_source() {
  local package=$1 version=$2 mode=${3:-} list uri name sum err dl
  fetched=debian
  if [ -n "${TORVANE_DEBIAN_SOURCES:-}" ]; then
    dl=$work/dl
    rm -rf "$dl"
    mkdir -p "$dl"
  else
    apt_begin || return 1
    dl=$apt_dir/dl
  fi
  if ! list=$(source_file_list "$package" "$version") || [ -z "$list" ]; then
    echo "the source index of $package $version cannot be read" >&2
    fetch_debian_source_end
    return 1
  fi
  while read -r name sum uri; do
    case $name in
      *.debian.tar.*)
        if [ "$mode" = upstream-only ]; then
          fetched=upstream-only
          continue
        fi
        ;;
      *.dsc | *.tar.* | *.asc) ;;
      *) continue ;;
    esac
    if ! err=$(download_file "$uri" "$dl/$name" "$sum" 2>&1 >/dev/null); then
      printf '%s\n' "$err" >&2
      if [[ $name == *.debian.tar.* ]] && apt_not_found "$err"; then
        echo "!!!! $package $version: $name is not in Debian's archive (404);" \
          "building its upstream tarball WITHOUT DEBIAN'S CHANGES" >&2
        echo "$package $version $name" >>"$work/fallback"
        fetched=upstream-only
        continue
      fi
      echo "cannot fetch $name of $package $version" >&2
      fetch_debian_source_end
      return 1
    fi
  done <<<"$list"
  if ! compgen -G "$dl/*.dsc" >/dev/null || ! compgen -G "$dl/*.orig.tar.*" >/dev/null; then
    echo "the source index of $package $version names no .dsc and orig tarball" >&2
    fetch_debian_source_end
    return 1
  fi
  if ! cp "$dl"/* "$work/src/"; then
    fetch_debian_source_end
    return 1
  fi
  fetch_debian_source_end
  echo "$package $version $fetched" >>"$work/packages"
}

fetch_debian_source_end() {
  if [ -n "${TORVANE_DEBIAN_SOURCES:-}" ]; then
    rm -rf "$work/dl"
  else
    apt_end
  fi
}

# unpack_debian_source: see above. Needs $out (the staged prefix).
unpack_debian_source() {  # unpack_debian_source <package> <version> <orig tarball> <folder> [patch]...
  local package=$1 version=$2 orig=$3 dir=$4 patch
  shift 4
  case $dir in "$work/src/"*) ;; *) echo "unpack_debian_source: $dir is not under $work/src" >&2; return 1 ;; esac
  echo "== fetching $package $version source" >&2
  fetch_debian_source "$package" "$version" || return 1
  if [ "$fetched" = debian ]; then
    (cd "$work/src" && dpkg-source --no-check -x "${package}_${version#*:}.dsc" "${dir#"$work/src/"}" >&2) || return 1
  else
    if [ -z "$orig" ]; then
      for orig in "$work/src/${package}_"*.orig.tar.*; do [[ $orig == *.asc ]] || break; done
      orig=$(basename "$orig")
    fi
    mkdir "$dir" && tar --no-same-owner -xf "$work/src/$orig" -C "$dir" --strip-components=1 || return 1
    echo "!!!! $package: built from its upstream tarball WITHOUT DEBIAN'S CHANGES" >&2
  fi
  mkdir -p "$out/source" && cp "$work/src/${package}_"* "$out/source/" || return 1
  for patch in "$@"; do
    echo "== $package: applying $(basename "$patch")" >&2
    patch -d "$dir" -p1 --batch --forward --quiet <"$patch" >&2 || return 1
  done
}

# use_ccache: when TORVANE_CCACHE_DIR names a folder, the mingw C and C++
# compilers run through ccache (a folder first in PATH whose compilers are
# ccache under their names). ccache hands back what the compiler made of the
# same preprocessed source with the same options and the same compiler (its
# contents compared), so the build's results are the same with it or
# without it; paths under the work folder are hashed relative to it, so a
# build in another folder (the offline rebuild from the sources zip) finds
# what an earlier build compiled.
use_ccache() {
  [ -n "${TORVANE_CCACHE_DIR:-}" ] || return 0
  local ccache compiler
  ccache=$(command -v ccache) || { echo "TORVANE_CCACHE_DIR is set, but ccache is missing (Debian package ccache)" >&2; return 1; }
  mkdir -p "$work/ccache-bin" "$TORVANE_CCACHE_DIR"
  for compiler in "$mingw_cc" "$mingw_cxx"; do ln -sf "$ccache" "$work/ccache-bin/$compiler"; done
  export PATH="$work/ccache-bin:$PATH" CCACHE_DIR="$TORVANE_CCACHE_DIR" CCACHE_BASEDIR="$work" \
    CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
}

# copy_licence: see above.
copy_licence() {  # copy_licence <copyright file> <dest folder> <name>
  local text lic
  mkdir -p "$2"
  cp "$1" "$2/$3.txt" || return 1
  for text in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$1" | sort -u); do
    lic=$(basename "$text")
    [ -f "$text" ] || { echo "$1 names $text, which is not here" >&2; return 1; }
    [ -f "$2/$lic.txt" ] || cp "$text" "$2/$lic.txt" || return 1
  done
}
