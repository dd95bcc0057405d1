# shellcheck shell=bash
# Shared by the Windows checks and tests (and dev.sh's test runs under
# wine). Sourced.
#
# fail <message>: the check fails, named after its script: "<check>:
# FAILED: <message>", the end of $fail_log where that file is there, and the
# script ends. With fail_later=1 it says "<check>: <message>", sets failed=1
# and the script goes on (and ends with its status).
check_name=${check_name:-$(basename "$0" .sh)}
fail() {
  if [ "${fail_later:-0}" -eq 1 ]; then
    echo "$check_name: $*" >&2
    # shellcheck disable=SC2034 # the caller's status
    failed=1
    return 0
  fi
  echo "$check_name: FAILED: $*" >&2
  [ -z "${fail_log:-}" ] || [ ! -f "$fail_log" ] || tail -n 40 "$fail_log" >&2
  exit 1
}

# wine_prefix_start <folder> makes a new 64-bit prefix there and keeps its
# wine server up: no Mono or Gecko installers, no menu entries for the Linux
# desktop, no debugger for a crashing program. The caller sets WINEDEBUG and
# DISPLAY (wine_headless); wine_prefix_stop ends everything left in the
# prefix.
wine_prefix_start() {
  export WINEPREFIX=$1 WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
  unset WINEPATH
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wineserver -p
  /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
}

wine_prefix_stop() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}

# No display and the given debug channels (default none).
wine_headless() {  # wine_headless [WINEDEBUG]
  export WINEDEBUG=${1:--all} DISPLAY='' WAYLAND_DISPLAY=''
}

# wine_check_start <tag> [WINEDEBUG]: the set-up of a check run headless
# under wine: a work folder of its own (work, /tmp/torvane-<tag>.*) with a
# new prefix in it, both gone when the script ends.
wine_check_start() {
  work=$(mktemp -d "/tmp/torvane-$1.XXXXXX")
  wine_headless "${2:--all}"
  trap 'wine_prefix_stop; rm -rf "$work"' EXIT
  wine_prefix_start "$work/prefix" || fail "wine could not set up a prefix"
}
