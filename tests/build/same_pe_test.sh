#!/usr/bin/env bash
# tools/same-pe.py, which compares the offline rebuild of ffmpeg.exe with the
# one that ships: two links of one program are the same but for the link
# time and the checksum; any other byte is a difference.
set -uo pipefail
same=$(cd "$(dirname "$0")/../../tools" && pwd)/same-pe.py
cc=x86_64-w64-mingw32-gcc-posix
tmp=$(mktemp -d /tmp/torvane-samepe.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf 'int main(void) { return 0; }\n' >"$tmp/a.c"
printf 'int main(void) { return 1; }\n' >"$tmp/b.c"
"$cc" -s "$tmp/a.c" -o "$tmp/a1.exe" || { echo "cannot link with $cc"; exit 1; }
sleep 1.1
"$cc" -s "$tmp/a.c" -o "$tmp/a2.exe"
"$cc" -s "$tmp/b.c" -o "$tmp/b.exe"
cmp -s "$tmp/a1.exe" "$tmp/a2.exe" && fail "two links a second apart are equal byte for byte: the case shows nothing"
python3 "$same" "$tmp/a1.exe" "$tmp/a2.exe" >/dev/null || fail "two links of one program differ beyond the link time"
python3 "$same" "$tmp/a1.exe" "$tmp/b.exe" >/dev/null && fail "two programs count as the same"
# One byte changed in the code, the header left as it is.
cp "$tmp/a2.exe" "$tmp/flipped.exe"
size=$(stat -c %s "$tmp/flipped.exe")
printf '\x5a' | dd of="$tmp/flipped.exe" bs=1 seek=$((size / 2)) conv=notrunc status=none
cmp -s "$tmp/a2.exe" "$tmp/flipped.exe" && printf '\xa5' | dd of="$tmp/flipped.exe" bs=1 seek=$((size / 2)) conv=notrunc status=none
python3 "$same" "$tmp/a1.exe" "$tmp/flipped.exe" >/dev/null && fail "a changed byte in the program went unnoticed"
head -c "$((size - 1))" "$tmp/a2.exe" >"$tmp/short.exe"
python3 "$same" "$tmp/a1.exe" "$tmp/short.exe" >/dev/null && fail "a shorter program counts as the same"
python3 "$same" "$tmp/a1.exe" "$tmp/a.c" >/dev/null 2>&1 && fail "a text file counts as a program"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "same-pe: all checks passed"
