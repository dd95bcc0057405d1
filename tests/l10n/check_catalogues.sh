#!/usr/bin/env bash
# check_catalogues.sh LUPDATE LRELEASE SOURCE_DIR "LUPDATE_OPTIONS" "LANGUAGES" "QT_TEXT_LANGUAGES"
# Torvane's catalogues are current: lupdate, run as the build runs it over a
# copy of each, changes nothing (works in a fresh clone, no git needed). Every
# catalogue, Torvane's and the Qt texts', is complete: lrelease reports no
# unfinished message, and none is marked obsolete or vanished.
set -euo pipefail
lupdate=$1 lrelease=$2 src=$3
IFS=';' read -r -a options <<<"$4"
IFS=';' read -r -a languages <<<"$5"
IFS=';' read -r -a qt_languages <<<"$6"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rc=0
for lang in "${languages[@]}"; do
  ts=$src/translations/torvane_$lang.ts
  cp "$ts" "$work/torvane_$lang.ts"
  "$lupdate" "${options[@]}" "$src/src" -ts "$work/torvane_$lang.ts" >"$work/lupdate.log" 2>&1 || {
    cat "$work/lupdate.log"
    rc=1
  }
  if ! diff -u "$ts" "$work/torvane_$lang.ts"; then
    echo "translations/torvane_$lang.ts is not current: run ./dev.sh translations" >&2
    rc=1
  fi
done
catalogues=()
for lang in "${languages[@]}"; do catalogues+=("$src/translations/torvane_$lang.ts"); done
for lang in "${qt_languages[@]}"; do catalogues+=("$src/translations/qtbase_$lang.ts"); done
for ts in "${catalogues[@]}"; do
  out=$("$lrelease" "$ts" -qm "$work/out.qm" 2>&1) || { echo "$out"; rc=1; continue; }
  if ! grep -Eq '\(([0-9]+) finished and 0 unfinished\)' <<<"$out"; then
    echo "$ts: $out" >&2
    rc=1
  fi
  if grep -Eq 'type="(unfinished|obsolete|vanished)"' "$ts"; then
    echo "$ts holds unfinished, obsolete or vanished messages" >&2
    rc=1
  fi
done
[ "$rc" -eq 0 ] && echo "${#catalogues[@]} catalogues current and complete"
exit "$rc"
