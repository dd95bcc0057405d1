# Shared by the scripts that cross-build for Windows into the cache outside
# the tree (build-qt-mingw.sh, build-tools-mingw.sh). Sourced, not run.
#
# A build takes a lock for its key for as long as it runs, works in a folder
# of its own, installs into a staging folder and moves the finished prefix
# into place with one rename, marked complete before it appears. So a second
# build with the same key waits and then finds the prefix, and a build that
# is killed leaves no prefix that looks complete.

cache=${TORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane}
jobs=${JOBS:-$(nproc)}
mingw_cc=x86_64-w64-mingw32-gcc-posix
mingw_cxx=x86_64-w64-mingw32-g++-posix

# The cross compilers' identity: part of every cache key, so that a new
# mingw-w64 or GCC rebuilds.
toolchain_id() {
  "$mingw_cxx" --version | head -n 1
  dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev 2>/dev/null || true
}

# cache_begin <name>; the key inputs on standard input. Sets prefix, work and
# stage. Returns 1 (prefix printed) when the prefix is already complete;
# otherwise holds the key's lock until the script ends and returns 0.
cache_begin() {
  local name=$1 key
  key=$({ cat; toolchain_id; } | sha256sum | cut -c1-12)
  prefix=$cache/$name-$key
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 1
  fi
  mkdir -p "$cache"
  exec {cache_lock_fd}>"$cache/.lock-$name-$key"
  if ! flock -n "$cache_lock_fd"; then
    echo "== waiting for another build of $name-$key" >&2
    flock "$cache_lock_fd"
  fi
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 1
  fi
  work=$cache/work-$name-$key
  stage=$work/stage
  rm -rf "$work" "$prefix"
  mkdir -p "$work/src" "$stage"
}

# cache_finish: the staged install ($stage$prefix when installed with
# DESTDIR=$stage, or $stage itself) becomes the prefix in one rename.
cache_finish() {
  local staged=$stage$prefix
  [ -d "$staged" ] || staged=$stage
  touch "$staged/.complete"
  mv -T "$staged" "$prefix"
  rm -rf "$work"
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

# fetch_sources <package=version>...: downloads Debian's source packages into
# $work/src through a sources list and lists folder of our own. apt downloads
# as its own user (_apt), which must be able to write there: the lists and the
# download live in a folder of their own under /tmp, handed to that user.
fetch_sources() {
  local apt
  apt=$(mktemp -d /tmp/torvane-apt.XXXXXX)
  chmod 755 "$apt"
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d" "$apt/dl"
  debian_src_list >"$apt/sources.list"
  if [ ! -s "$apt/sources.list" ]; then
    echo "no Debian archive among the system's apt sources; cannot fetch $*" >&2
    rm -rf "$apt"
    return 1
  fi
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown -R _apt "$apt/lists" "$apt/archives" "$apt/dl"
  fi
  local opts=(
    -o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache::Archives=$apt/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  )
  if ! apt-get "${opts[@]}" update -qq >&2 ||
     ! (cd "$apt/dl" && apt-get "${opts[@]}" source --download-only "$@" >&2); then
    rm -rf "$apt"
    return 1
  fi
  cp "$apt/dl"/* "$work/src/"
  rm -rf "$apt"
}
