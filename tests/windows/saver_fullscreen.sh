#!/usr/bin/env bash
# The saver full screen on the virtual display (1920 x 1080): it covers the
# whole screen with the cloth, the cloth moves, a key ends it with exit code
# 0, a mouse nudge of 3 pixels does not end it but one of 10 does, and a
# second full-screen start while one runs ends at once, leaving the first.
#   saver_fullscreen.sh <Corvaplexine.scr> <folder for screenshots>
set -u
scr=$1
out=$2
source "$WINE_ENV"
wine_available || { echo "skipped: $WINELOADER cannot run on this host"; exit 77; }
mkdir -p "$out"
failures=0
pid=

check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# Starts a full-screen saver in the background; its process id goes to $1.
start_saver() {
  "$WINE_RUN" "$scr" /s </dev/null >>"$out/saver.log" 2>&1 &
  printf -v "$1" %s $!
}

running() { [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; }

# Waits up to $2 tenths of a second for process $1 to end; its exit code goes to $3.
ends_within() {
  local i
  for ((i = 0; i < $2; i++)); do
    running "$1" || break
    sleep 0.1
  done
  if running "$1"; then return 1; fi
  wait "$1"
  printf -v "$3" %s $?
}

# Waits of up to a minute, which a loaded machine cannot outlast; each ends
# as soon as what it waits for has happened.
saver_window_shown() {
  local i
  for i in $(seq 600); do
    xdotool search --name '^Screen Saver$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

cleanup() {
  for p in $pid ${second:-}; do running "$p" && kill "$p" 2>/dev/null; done
}
trap cleanup EXIT

many_colours() { [ "$(identify -format %k "$1")" -ge 20 ]; }

# No row and no column of the screenshot is all black: scaled to one pixel
# across (or down), a line is black only when every pixel of it is.
no_black_line() {
  local geometry
  for geometry in '1x1080!' '1920x1!'; do
    if convert "$1" -scale "$geometry" -depth 16 txt:- | grep -q 'black\|#000000000000'; then return 1; fi
  done
}

differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]; }

# Screenshots into $1 until the cloth covers the screen: many colours and
# no black line. Up to a minute.
cloth_shown() {
  local i
  for i in $(seq 120); do
    import -window root "$1" && many_colours "$1" && no_black_line "$1" && return 0
    sleep 0.5
  done
  return 1
}

# Screenshots into $2 until it differs from $1. Up to a minute.
cloth_moved() {
  local i
  for i in $(seq 120); do
    import -window root "$2" && differs "$1" "$2" && return 0
    sleep 0.5
  done
  return 1
}

# A saver that a key ends.
xdotool mousemove 960 540
start_saver pid
check "the saver window appears" saver_window_shown
check "the cloth covers the screen: many colours, no black row or column" cloth_shown "$out/first.png"
check "the cloth moves between screenshots" cloth_moved "$out/first.png" "$out/second.png"

# A move too small to end it: the saver has a second to react, and then
# the second start below runs for longer still before it is checked again.
xdotool mousemove_relative 3 0
sleep 1
check "a 3-pixel mouse move leaves it running" running "$pid"

start_saver second
code=
check "a second full-screen start ends by itself" ends_within "$second" 600 code
check "the first keeps running" running "$pid"

xdotool key space
code=
check "a key ends it" ends_within "$pid" 600 code
check "its exit code is 0 (got ${code:-none})" [ "${code:-}" = 0 ]

# A saver that the mouse ends.
xdotool mousemove 960 540
start_saver pid
saver_window_shown
# Once it paints, it is past its start-up and watches the mouse.
cloth_shown "$out/third.png"
xdotool mousemove_relative 10 0
code=
check "a 10-pixel mouse move ends it" ends_within "$pid" 600 code

[ "$failures" -eq 0 ]
