# shellcheck shell=bash
# The one sequence of every cross-build for Windows into the cache outside
# the tree (cmake/build-<name>-mingw.sh: Qt, Qt's catalogues, the tools and
# the libraries linked into them). Sourced by each of those scripts, its
# recipe, which sets what its build does differently and then calls
# mingw_build; the cache itself is cache-lib.sh's.
#
# The sequence: the Debian versions (pinned to the host's binary packages)
# -> the cache key -> (the cached prefix, printed, if it is there) -> the
# parts linked in, built first -> fetch and unpack, with Debian's changes and
# then our patches -> build -> licences -> notes -> the prefix, printed on
# the last line.
#
# What a recipe sets before mingw_build:
#   sources=(<source package>=<binary package>...)
#                   the Debian source packages, each of the version of the
#                   installed binary package built from it (versions[<source>],
#                   binaries[<source>];
#                   the first is the build's own: version, upstream (its
#                   upstream version, e.g. 3.0.4+ds1) and short (3.0.4, in
#                   the prefix's name <name>-<short>-mingw64-<key>)).
#   options=(...)   the configure options; they key the cache.
#   files=(...)     further files the build uses, under cmake/ (toolchain
#                   files, helper sources). This script, cache-lib.sh, the
#                   recipe and the patches of each source package
#                   (cmake/patches/<source package>/*.patch, in
#                   patches_<package>, applied after Debian's changes) are
#                   always among them.
#   tools=(<command>:<Debian package>...)   what the build runs beyond the
#                   compilers.
#   with=(<name>...)   libraries built first by their own recipes
#                   (with_prefix[<name>]), linked in: their recipes and
#                   patches go into this build's files, their prefixes' names
#                   into its key, their source packages into its source/ and
#                   their licences into licenses/<name>/.
#   ccache=1        compile through ccache (cache-lib.sh, use_ccache).
#   notes_file      the notes' file in the prefix (default versions).
# and these functions:
#   key_inputs      (optional) more key inputs: tools' versions, cross files.
#   unpack          (optional) the sources into $work/src; by default each
#                   package unpacked as $work/src/<package>, Debian's changes
#                   applied (unpack_debian_source), then our patches. src is
#                   the first one's folder.
#   build           configure, build and install into $out (the staged
#                   prefix).
#   licences        the licence texts into $out/licenses.
#   notes           (optional) the exact versions and options, printed.

cmake_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=cache-lib.sh
. "$cmake_dir/cache-lib.sh"

# What the recipes use and set (see above).
# shellcheck disable=SC2034
{
  host=x86_64-w64-mingw32
  build_triplet=$(gcc -dumpmachine)
  sources=() options=() files=() tools=() with=()
  ccache=0 notes_file=versions
  declare -gA versions=() binaries=() with_prefix=() taken=()
}

mingw_build() {
  local name pin package tool dep p f patches
  name=$(basename "$0" .sh); name=${name#build-}; name=${name%-mingw}
  for pin in "${sources[@]}"; do
    # e.g. 7:5.1.9-0+deb12u1
    versions[${pin%%=*}]=$(debian_version "${pin#*=}" "${pin%%=*}")
    # shellcheck disable=SC2034 # for the recipes
    binaries[${pin%%=*}]=${pin#*=}
  done
  version=${versions[${sources[0]%%=*}]}
  upstream=${version#*:}; upstream=${upstream%-*}   # 5.1.9, 3.0.4+ds1
  short=${upstream%%+*}                              # 3.0.4
  for tool in "${tools[@]}"; do
    command -v "${tool%%:*}" >/dev/null || { echo "${tool%%:*} is missing (Debian package ${tool#*:})" >&2; exit 1; }
  done
  # The parts linked in, each built (or taken from the cache) by its own
  # recipe, which prints its prefix last. Their prefixes' names carry their
  # own keys, so a new one builds this one again.
  for dep in "${with[@]}"; do
    p=$(bash "$cmake_dir/build-$dep-mingw.sh" | tail -n 1)
    [ -f "$p/.complete" ] || { echo "build-$dep-mingw.sh did not name a finished build (got '$p')" >&2; exit 1; }
    with_prefix[$dep]=$p
  done
  build_files "$cmake_dir/mingw-build.sh" "$cmake_dir/cache-lib.sh" "$cmake_dir/build-$name-mingw.sh"
  for f in "${files[@]}"; do build_files "$cmake_dir/$f"; done
  for dep in "${with[@]}"; do build_files "$cmake_dir/build-$dep-mingw.sh"; done
  for package in "${sources[@]%%=*}" "${with[@]}"; do
    mapfile -t patches < <(patches_of "$package")
    for f in "${patches[@]}"; do build_files "$f"; done
  done
  cache_begin "$name-$short-mingw64" < <(mingw_key_inputs) || exit 0

  started=$(date +%s)
  out=$stage$prefix
  # shellcheck disable=SC2034 # the recipes' source folder
  src=$work/src/${sources[0]%%=*}
  mkdir -p "$out/licenses" "$out/source"
  if declare -F unpack >/dev/null; then
    unpack
  else
    for package in "${sources[@]%%=*}"; do
      mapfile -t patches < <(patches_of "$package")
      unpack_debian_source "$package" "${versions[$package]}" "" "$work/src/$package" "${patches[@]}"
      # shellcheck disable=SC2034 # what the recipes' notes say
      taken[$package]=$fetched
    done
  fi
  [ "$ccache" -eq 0 ] || use_ccache
  build
  # The libraries' Debian source packages go with this one's, recorded as
  # their builds took them, and their licences into licenses/<name>/.
  for dep in "${with[@]}"; do
    find "${with_prefix[$dep]}/source" -maxdepth 1 -type f ! -name packages -exec cp -p {} "$out/source/" \;
    cat "${with_prefix[$dep]}/source/packages" >>"$work/packages"
    cp -r "${with_prefix[$dep]}/licenses" "$out/licenses/$dep"
  done
  licences
  if declare -F notes >/dev/null; then notes >"$out/$notes_file"; fi
  echo "== $name built in $(($(date +%s) - started)) s" >&2
  cache_finish
}

mingw_key_inputs() {
  local package dep
  for package in "${sources[@]%%=*}"; do echo "$package ${versions[$package]}"; done
  printf '%s\n' "${options[@]}"
  for dep in "${with[@]}"; do echo "$dep $(basename "${with_prefix[$dep]}")"; done
  if declare -F key_inputs >/dev/null; then key_inputs; fi
}

# Our patches of a source package, in the order they apply.
patches_of() {  # patches_of <source package>
  local f
  for f in "$cmake_dir/patches/$1/"*.patch; do [ -f "$f" ] && echo "$f"; done
  return 0
}

# run_logged <log> <command>...: its output into $work/<log>, whose end is
# shown when it fails.
run_logged() {
  local log=$work/$1
  shift
  "$@" >>"$log" 2>&1 || { tail -n 60 "$log" >&2; return 1; }
}

# Debian's copyright file of a package, with the licences it names: from
# its source folder, or else the host's copy from the binary package built
# from the same source version.
debian_copyright() {  # debian_copyright <source folder> <binary package> <dest folder> [name]
  local copyright=$1/debian/copyright
  [ -f "$copyright" ] || copyright=/usr/share/doc/$2/copyright
  copy_licence "$copyright" "$3" "${4:-debian-copyright}"
}

# The licences of the mingw-w64 runtime and of the libgcc parts linked in.
mingw_runtime_licences() {  # mingw_runtime_licences <dest folder>
  copy_licence /usr/share/doc/gcc-mingw-w64-base/copyright "$1" gcc-runtime
  copy_licence /usr/share/doc/mingw-w64-common/copyright "$1" mingw-w64-runtime
}

# One program: nothing but the given DLLs of Windows may be imported (found
# in the system folder before the current folder and PATH are searched).
windows_imports_only() {  # windows_imports_only <exe> <dll>...
  local exe=$1 dll imports
  shift
  imports=$("${host}-objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
  for dll in $imports; do
    [[ " $* " == *" $dll "* ]] || { echo "$(basename "$exe") imports $dll, which is not part of Windows" >&2; return 1; }
  done
}

# The build folder (and any other folder given) must not end up in what
# ships.
holds_no_build_folder() {  # holds_no_build_folder <file> [folder]...
  local file=$1 folder
  shift
  for folder in "$work" "$@"; do
    if grep -aq -- "$folder" "$file"; then
      echo "$(basename "$file") holds the build folder $folder" >&2
      return 1
    fi
  done
}
