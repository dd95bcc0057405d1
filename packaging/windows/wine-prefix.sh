# Sourced by the Windows checks: wine_prefix_start <folder> makes a new
# 64-bit prefix there and keeps its wine server up: no Mono or Gecko
# installers, no menu entries for the Linux desktop, no debugger for a
# crashing program. The caller sets WINEDEBUG and DISPLAY; wine_prefix_stop
# ends everything left in the prefix.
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
