#!/usr/bin/env bash
# The saver's modes end to end under Wine: the exit codes of the command
# lines that end at once, and the full-screen window as Windows and the X
# display see it, ended by a key and by a mouse move.
#   host_modes_test.sh <Corvaplexine.scr> <find_saver_window.exe> <work folder>
set -u
scr=$1 find=$2 work=$3
source "$WINE_ENV"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

run() { "$WINE_RUN" "$@" </dev/null >"$work/run.log" 2>&1; }

# Wine hands the process exit code -1 to the shell as 255.
for case in "255 /x" "255 /p" "255 /p 12345" "255 /p 0" "0 /a"; do
  read -r want args <<<"$case"
  run "$scr" $args
  got=$?
  [ "$got" -eq 77 ] && exit 77
  [ "$got" -eq "$want" ] || fail "$args exited $got, expected $want"
  run "$find" && fail "$args left a saver window"
done

# Starts the full-screen saver in the background, its process in "saver",
# and waits (up to 60 s) until Windows sees its window as "want" and X shows
# it. Windows' last view of it goes to "view", so a limit that runs out
# reports the state it last saw.
start_saver() {
  local want=$1
  "$WINE_RUN" "$scr" /s </dev/null >"$work/saver.log" 2>&1 &
  saver=$!
  view=
  for _ in $(seq 300); do
    run "$find" && view=$(tr -d '\r' <"$work/run.log")
    [ "$view" = "$want" ] && xdotool search --onlyvisible --name '^Screen Saver$' >/dev/null 2>&1 && break
    sleep 0.2
  done
}

# Waits (up to 60 s) for the saver to end; its exit code, or "running", goes
# to "ended".
wait_for_saver() {
  for _ in $(seq 300); do
    kill -0 "$saver" 2>/dev/null || { wait "$saver"; ended=$?; return; }
    sleep 0.2
  done
  kill "$saver" 2>/dev/null
  ended=running
}

# Title | position and size | top-most, tool window, pop-up, visible.
shown="Screen Saver|0 0 1920 1080|1 1 1 1"
start_saver "$shown"
[ "$view" = "$shown" ] || fail "saver window as Windows sees it: '$view'"
x_window=$(xdotool search --onlyvisible --name '^Screen Saver$' 2>/dev/null | head -1)
if [ -n "$x_window" ]; then
  geometry=$(xwininfo -id "$x_window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$geometry" = 1920x1080 ] || fail "saver window on the display is $geometry"
else
  fail "no saver window on the display"
fi

# A second full-screen start finds the first, brings it forward and ends.
run "$scr" /s
got=$?
[ "$got" -eq 0 ] || fail "second /s exited $got"
kill -0 "$saver" 2>/dev/null || fail "second /s ended the first saver"

xdotool key a
wait_for_saver
[ "$ended" = 0 ] || fail "saver after a key press: $ended"

start_saver "$shown"
xdotool mousemove_relative 20 20
wait_for_saver
[ "$ended" = 0 ] || fail "saver after a mouse move: $ended"

[ "$failures" -eq 0 ] && echo "all host modes behave"
[ "$failures" -eq 0 ]
