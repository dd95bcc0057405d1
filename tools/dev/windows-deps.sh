# shellcheck shell=bash
# Qt and the tools for mingw-w64: what the Windows program is built against
# and ships, each part cross-built once from Debian's source by its recipe,
# cmake/build-<name>-mingw.sh, into the cache (~/.cache/torvane), which
# prints the part's prefix on its last line. Sourced by dev.sh.
#
# Every part, in the order they are built, checked and rebuilt, with what
# its prefix must hold, how its rebuild from the sources zip is compared
# with it (cmp: byte for byte; same-pe: tools/same-pe.py, byte for byte but
# for the link time; same-archive: tools/same-archive.py, but for the
# objects' time stamps) and the check that runs it under wine:
#   tool        a program Torvane runs: built, checked, shipped
#               (TORVANE_WIN_TOOLS); a recipe that is not there leaves its
#               tool out, one that fails fails the build
#   library     linked into a tool, built by the tool's recipe first
#               (with=...); checked and rebuilt before the tool
#   catalogues  Qt's own Chinese texts (TORVANE_QT_TRANSLATIONS); where
#               their source cannot be fetched they are left out, loudly,
#               never shipped without it
#   qt          Qt itself (TORVANE_QT_MINGW)
WIN_DEPS_TABLE='
# name            kind        its prefix holds                     compared  checked under wine by
vcdimager         tool        bin/vcdimager.exe,bin/vcdxbuild.exe  cmp       packaging/windows/check-vcdimager.sh
cdrecord          tool        bin/cdrecord.exe                     cmp       packaging/windows/check-cdrecord.sh
dav1d             library     lib/libdav1d.a                       same-archive -
zimg              library     lib/libzimg.a                        same-archive -
zlib              library     lib/libz.a                           same-archive -
ffmpeg            tool        bin/ffmpeg.exe,bin/ffprobe.exe       same-pe   packaging/windows/check-ffmpeg.sh
qt6-translations  catalogues  translations                         -         -
qt                qt          bin                                  -         -
'

# The table's rows ("name kind holds compared check"), of the given kinds
# or all.
win_deps() {  # win_deps [kind]...
  local name kind rest
  while read -r name kind rest; do
    case $name in "" | \#*) continue ;; esac
    [ $# -eq 0 ] || [[ " $* " == *" $kind "* ]] || continue
    echo "$name $kind $rest"
  done <<<"$WIN_DEPS_TABLE"
}

win_dep_script() { echo "cmake/build-$1-mingw.sh"; }

# The prefix of a part: its recipe run, which returns at once from the
# cache (or waits for a build of the same key that still holds its lock).
win_dep_prefix() {  # win_dep_prefix <name>
  bash "$(win_dep_script "$1")" | tail -n 1
}

# Sets TORVANE_QT_MINGW, TORVANE_WIN_TOOLS (the tools' prefixes, separated
# by ';') and TORVANE_QT_TRANSLATIONS. Waits for the builds that
# windows_deps_start started, if any, and reports how they went; then each
# prefix comes from running its recipe.
windows_deps() {
  stage "Qt and the tools for mingw-w64"
  local started name kind script prefix rc=0 _
  started=$(date +%s)
  if [ ${#WIN_DEPS_PIDS[@]} -gt 0 ]; then
    local pid
    for pid in "${WIN_DEPS_PIDS[@]}"; do wait "$pid" || true; done
    WIN_DEPS_PIDS=()
    while read -r name kind _; do
      [ -f "$WIN_DEPS_LOG/$name.rc" ] || continue
      grep -e '^== ' -e '^!!!!' "$WIN_DEPS_LOG/$name.log" || true
      if [ "$(cat "$WIN_DEPS_LOG/$name.rc")" -ne 0 ] && [ "$kind" = catalogues ]; then
        tail -n 5 "$WIN_DEPS_LOG/$name.log" >&2
      elif [ "$(cat "$WIN_DEPS_LOG/$name.rc")" -ne 0 ]; then
        tail -n 80 "$WIN_DEPS_LOG/$name.log" >&2
        echo "$(win_dep_script "$name") failed in the background (exit $(cat "$WIN_DEPS_LOG/$name.rc"))" >&2
        rc=1
      fi
    done < <(win_deps tool catalogues qt)
    [ "$rc" -eq 0 ] || return 1
    rm -rf "$WIN_DEPS_LOG"
    echo "waited $(($(date +%s) - started)) s for the builds started in the background"
  fi
  TORVANE_WIN_TOOLS=
  TORVANE_QT_TRANSLATIONS=
  while read -r name kind _; do
    script=$(win_dep_script "$name")
    [ -f "$script" ] || { echo "no $script: its tool is left out"; continue; }
    if [ "$kind" = catalogues ]; then
      if prefix=$(win_dep_prefix "$name") && [ -f "$prefix/.complete" ]; then
        TORVANE_QT_TRANSLATIONS=$prefix
        echo "$(basename "$script" .sh): $prefix"
      else
        echo "!!!! $script failed: Qt's own catalogues (qtbase_zh_CN.qm, qtbase_zh_TW.qm) are LEFT OUT" \
          "of the download, as their source package could not be had; Qt's buttons stay English in Chinese" >&2
      fi
      continue
    fi
    prefix=$(win_dep_prefix "$name")
    if [ ! -f "$prefix/.complete" ]; then
      echo "$script did not name a finished build (got '$prefix')" >&2
      return 1
    fi
    echo "$(basename "$script" .sh): $prefix"
    case "$kind" in
      qt) TORVANE_QT_MINGW=$prefix ;;
      *) TORVANE_WIN_TOOLS+="${TORVANE_WIN_TOOLS:+;}$prefix" ;;
    esac
  done < <(win_deps tool catalogues qt)
  export TORVANE_QT_MINGW TORVANE_WIN_TOOLS TORVANE_QT_TRANSLATIONS
  echo "Qt and the tools ready ($(($(date +%s) - started)) s)"
}

# On a machine without the cached builds, `test` starts them at the lowest
# priority as soon as the packages are in, in two chains side by side: Qt,
# the longest, from the first minute, and the tools one after the other.
# They then run on what the earlier stages leave of the cores (tests that
# wait, one-core fuzzers and checks) instead of after them, and the cores
# are not left idle while one chain waits for a download. Ended with the
# script if that stops first; a build ended that way leaves no prefix
# behind, and its lock goes with it.
WIN_DEPS_PIDS=()
WIN_DEPS_LOG=
windows_deps_start() {
  WIN_DEPS_LOG=$(mktemp -d /tmp/torvane-windeps.XXXXXX)
  local qt=() others=() name _
  while read -r name _; do qt+=("$name"); done < <(win_deps qt)
  while read -r name _; do others+=("$name"); done < <(win_deps tool catalogues)
  windows_deps_chain "${qt[@]}"
  windows_deps_chain "${others[@]}"
  trap 'windows_deps_stop' EXIT
}

# One chain of builds in a session of its own, so that it can be ended as a
# group. Where the kernel groups the scheduling by session (autogroup), the
# new session's group is lowered too: a nice value only counts within its
# group.
windows_deps_chain() {  # windows_deps_chain <name>...
  [ $# -gt 0 ] || return 0
  # shellcheck disable=SC2016 # the chain's own script
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null
    log=$1; shift
    for name in "$@"; do
      script=cmake/build-$name-mingw.sh
      [ -f "$script" ] || continue
      nice -n 19 bash "$script" >"$log/$name.log" 2>&1
      echo $? >"$log/$name.rc"
    done' windows-deps "$WIN_DEPS_LOG" "$@" </dev/null >/dev/null 2>&1 &
  WIN_DEPS_PIDS+=("$!")
}

windows_deps_stop() {
  # Fuzzers still running beside the Windows stages when those failed.
  if [ -n "${FUZZ_PID:-}" ]; then
    pkill -P "$FUZZ_PID" 2>/dev/null || true
    kill "$FUZZ_PID" 2>/dev/null || true
  fi
  [ ${#WIN_DEPS_PIDS[@]} -gt 0 ] || return 0
  local pid
  for pid in "${WIN_DEPS_PIDS[@]}"; do
    kill -- -"$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  WIN_DEPS_PIDS=()
  echo "stopped the builds of Qt and the tools; their logs: $WIN_DEPS_LOG" >&2
}
