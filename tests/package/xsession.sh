# Drives Torvane's windows on an X display of their own, as a user would:
# clicks at the controls' places and typed text. Sourced by
# tests/package/check-installed.sh and tools/screenshots.sh.
# Needs Xvfb, xdotool and (for pictures) ImageMagick's import.

# start_display: an Xvfb server on a free display; sets DISPLAY and XVFB_PID.
start_display() {
  local fifo dir
  dir=$(mktemp -d /tmp/torvane-x.XXXXXX)
  fifo=$dir/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 30 number <"$fifo"
  rm -rf "$dir"
  export DISPLAY=":$number"
}

stop_display() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# find_window <title regex> [seconds]: the id of the visible window with that
# title, waiting for it to appear.
find_window() {
  local id i
  for ((i = 0; i < ${2:-30} * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window titled /$1/ appeared" >&2
  return 1
}

# click <window> <x> <y>: a left click at a place in the window's client area.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# focus <window>: gives the window the keyboard (there is no window manager).
focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# type_text <window> <text>: types into the window's control that has the
# focus, as key presses of the keyboard (XTEST), not as sent events.
type_text() {
  focus "$1"
  xdotool type --delay 15 "$2"
  sleep 0.2
}

key() {  # key <window> <key...>
  focus "$1"
  shift
  xdotool key "$@"
  sleep 0.2
}

# pick_files <main window> <path>: Add, then the name typed into the open
# dialog and confirmed.
pick_files() {
  local dialog
  click "$1" 344 83  # Add
  dialog=$(find_window '^(Open|Add)')
  sleep 0.5  # the dialog fills its file list and focuses its name box
  type_text "$dialog" "$2"
  key "$dialog" Return
  sleep 0.5
}

# set_edit <window> <x> <y> <text>: replaces the text of the edit box there.
set_edit() {
  click "$1" "$2" "$3"
  key "$1" ctrl+a
  type_text "$1" "$4"
}

# wait_children_gone <pid> [seconds]: until the process has no child left (its
# tool has ended).
wait_children_gone() {
  local i
  for ((i = 0; i < ${2:-60} * 10; i++)); do
    pgrep -P "$1" >/dev/null || return 0
    sleep 0.1
  done
  echo "the tool started by $1 did not end" >&2
  return 1
}
