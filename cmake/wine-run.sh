#!/bin/sh
# Runs a Windows test program under wine for CTest. A wine process may start
# wine's own helpers (services, the desktop's explorer, device drivers) that
# live on after it and inherit its output; were that CTest's pipe, CTest
# would wait for its end long after the test program had ended. So the
# program writes to a file, shown when it has ended.
out=$(mktemp /tmp/torvane-wine-out.XXXXXX) || exit 125
/usr/lib/wine/wine64 "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
rm -f "$out"
exit "$rc"
