# shellcheck shell=bash
# Shared by smoke-test.sh (the zip) and msi-test.sh (the installer): a fresh
# wine prefix on an Xvfb display of its own, Torvane's windows driven from the
# keyboard as a user would, their logs read back through the clipboard
# (xclip), and the image that Make bin wrote read with Linux's vcd-info.
# Sourced. The caller sets `work` (a folder of its own, removed by the caller)
# and `name` (for messages), and calls wine_session_stop when it ends; it may
# set `finish` and `failed` to the log's last line and the start of its
# failure line in another language than English.

session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# start_display, stop_display, find_window
# shellcheck source=../../tests/package/xsession.sh
source "$session_dir/../../tests/package/xsession.sh"
# fail, wine_prefix_start, wine_prefix_stop
check_name=$name
# shellcheck source=lib.sh
source "$session_dir/lib.sh"

wine() { /usr/lib/wine/wine64 "$@"; }

finish=Finish
failed='Failed with exit code'

# A failure shows the end of wine's log.
fail_log=$work/wine.log

# A new prefix in $work/prefix, headless but for the display: no Mono or
# Gecko installers, no menu entries written for the Linux desktop, no
# debugger for a crashing program; module errors (a missing DLL) are logged.
wine_session_start() {
  export WINEDEBUG=err+module
  unset QT_QPA_PLATFORM QT_PLUGIN_PATH
  start_display
  wine_prefix_start "$work/prefix"
}

wine_session_stop() {
  wine_prefix_stop
  stop_display || true
}

keys() {
  xdotool key --delay 150 "$@"
  sleep 0.5
}

typed() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}

# The Unix path of a path on drive C.
c_path() {
  local p=${1#C:\\}
  printf '%s/drive_c/%s' "$WINEPREFIX" "${p//\\//}"
}

# copy_focused: the text of the control that has the keyboard, selected whole
# and copied; empty when nothing came to the clipboard.
copy_focused() {
  # Something else on the clipboard first, so that an old text is not taken
  # for the copy.
  printf 'nothing copied' | xclip -selection clipboard -i -loops 1 >/dev/null 2>&1 &
  sleep 0.3
  keys ctrl+a ctrl+c
  local text
  text=$(timeout 10 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
  [ "$text" = "nothing copied" ] && text=
  printf '%s\n' "$text"
}

# main_window: waits for Torvane's main window "Torvane <version>" and prints
# its id; no DLL may have been missing.
main_window() {
  local window
  window=$(find_window "^Torvane $(sed 's/\./\\./g' <<<"$1")\$" 120) || fail "the main window did not appear"
  if grep -Ei 'not found|could not load|import_dll' "$work/wine.log"; then
    fail "a DLL is missing"
  fi
  echo "$name: main window 'Torvane $1' is up" >&2
  echo "$window"
}

# main_window_gone <version>: waits up to 30 s until no main window "Torvane
# <version>" is left; fails otherwise.
main_window_gone() {
  local pattern
  pattern="^Torvane $(sed 's/\./\\./g' <<<"$1")\$"
  for _ in $(seq 60); do
    xdotool search --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.5
  done
  fail "the main window 'Torvane $1' did not close"
}

# make_bin <main window> <input> <output name> <label> [<question>]:
# Add with the input picked in the file dialog, the output name and the label
# typed, Make bin; with a question (a window title pattern), waits for that
# question and answers it with Enter (its default button); waits until the
# job has written the cue sheet and ended, then prints the log (read through
# the clipboard).
make_bin() {
  make_bin_start "$@"
  make_bin_end "$1" "$(c_path "$3").cue" 120 120
}

# make_bin_start <main window> <input> <output name> <label> [<question>]:
# make_bin up to the press of Make bin (and the answer to the question).
make_bin_start() {
  local window=$1 input=$2 output=$3 label=$4 question=${5:-}
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 1
  # Tab order: the format, the input list, Add. Add opens the file dialog:
  # the name, then Enter.
  keys Tab Tab space
  sleep 3
  typed "$input"
  keys Return
  sleep 2
  # Back on Add: the output name, Out, the label, Make bin.
  keys Tab
  typed "$output"
  keys Tab Tab ctrl+a
  typed "$label"
  keys Tab space
  if [ -n "$question" ]; then
    local asked
    asked=$(find_window "$question" 120) || fail "Make bin asked no question '$question'"
    xdotool windowfocus --sync "$asked" 2>/dev/null || xdotool windowfocus "$asked"
    sleep 1
    keys Return
  fi
}

# make_bin_end <main window> <cue sheet (Unix)> <seconds> <seconds>: waits
# up to the first seconds for that cue sheet (the last the job writes), then
# up to the second for "Finish" at the end of the log; prints the log.
make_bin_end() {
  local window=$1 cue=$2 log i
  for ((i = 0; i < $3 * 2; i++)); do
    [ -f "$cue" ] && break
    sleep 0.5
  done
  [ -f "$cue" ] || fail "Make bin wrote no $(basename "$cue")"
  local deadline=$((SECONDS + $4))
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 1
    log=$(copy_log "$window" 100 250)
    [ "$(printf '%s\n' "$log" | tail -n 1)" = "$finish" ] && break
  done
  printf '%s\n' "$log"
}

# copy_log <window> <x> <y>: a click into the log at that place of the window,
# and its text copied; the log keeps the keyboard.
copy_log() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
  copy_focused
}

# check_log <log> <what>: the log holds lines of the tool and ends with Finish.
check_log() {
  printf '%s\n' "$1" | sed 's/^/  log: /'
  [ "$(printf '%s\n' "$1" | tail -n 1)" = "$finish" ] || fail "the log of $2 does not end with $finish"
  [ "$(printf '%s\n' "$1" | grep -cvx "$finish")" -gt 0 ] || fail "the log holds no line of $2"
  if printf '%s\n' "$1" | grep -q "^$failed"; then
    fail "$2 failed"
  fi
}

# check_image <cue sheet (Unix)> <label>: vcd-info reads a VCD 2.0 image with
# that volume label.
check_image() {
  local info
  info=$(vcd-info --no-banner --cue-file="$1" --show-format --show-pvd=vol 2>&1) || true
  printf '%s\n' "$info" | sed 's/^/  vcd-info: /'
  grep -q 'VCD 2\.0' <<<"$info" || fail "vcd-info does not read a VCD 2.0 image from $1"
  grep -q "$2" <<<"$info" || fail "the image lacks the volume label '$2'"
  echo "$name: vcd-info reads a VCD 2.0 image labelled '$2', $(stat -c %s "${1%.cue}.bin") bytes"
}
