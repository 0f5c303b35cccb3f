#!/usr/bin/env bash
# A real client end to end: Debian's xscreensaver daemon, run as an
# unprivileged user (it will not start display modes as root) on a virtual
# display, with our program as unpacked from the package, set up as the
# README says: its line added to the programs: list of a ~/.xscreensaver
# that xscreensaver-settings wrote, the daemon restarted, Corvaplexine
# chosen. Activating it shows the cloth on the screen; deactivating it ends
# our process.
#   xscreensaver_end_to_end.sh <package.deb> <folder for the screenshot>
set -u
deb=$1
out=$2
user=nobody
patience=600  # tenths of a second: 60 s that a loaded machine cannot outlast

for tool in xscreensaver xscreensaver-command runuser Xvfb xdpyinfo xwininfo import identify dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to run the daemon as $user"; exit 77; }

mkdir -p "$out"
work=$(mktemp -d /tmp/corvaplexine-xss-XXXXXX)
chmod 755 "$work"
source "$(dirname "$0")/../support/x_session_test.sh"
xvfb_pid=
daemon=
pid=

cleanup() {
  if [ -n "$daemon" ]; then
    as_user xscreensaver-command -exit >/dev/null 2>&1
    kill "$daemon" 2>/dev/null
  fi
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

unpack_package "$deb" "$work/root"
program="$work/root/usr/libexec/xscreensaver/corvaplexine"
[ -x "$program" ] || fail "the package has no $program"

# A display of our own, on a number the server picks among the free ones.
start_xvfb auto 800x600x24 -br || fail "Xvfb did not start"
display=$DISPLAY

# The README's line, as a user copies it.
readme="$(dirname "$0")/../../README.md"
line=$(grep -m1 '^ *"Corvaplexine" ' "$readme") || fail "$readme gives no line for the programs: list"

home="$work/home"
mkdir -p "$home"
# ~/.xscreensaver as xscreensaver-settings writes it once a setting is
# changed: its settings, and a programs: list of one entry a line, each
# ending in \n\ but the last, in \n. Here the list holds two display
# modes, both turned off ("-"), so that nothing but ours ever runs; no
# splash, no lock, no fading, and no blanking of its own accord while the
# test runs.
cat >"$home/.xscreensaver" <<'CONFIG'
mode: random
selected: -1
programs:								      \
-				maze --root				    \n\
-				deco --root				    \n

splash: False
lock: False
fade: False
unfade: False
timeout: 1:00:00
cycle: 0:00:00
dpmsEnabled: False
CONFIG
chown -R "$user" "$home"

# The daemon finds display modes on its PATH, where the package's folder
# stands in for /usr/libexec/xscreensaver.
as_user() {
  runuser -u "$user" -- env HOME="$home" DISPLAY="$display" PATH="$(dirname "$program"):$PATH" "$@"
}

running() { [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
has_windows() { xwininfo -display "$display" -root -children | grep -q '^ *[1-9][0-9]* child'; }
settled() { has_windows || ! running "$daemon"; }

answers() { as_user xscreensaver-command -time >/dev/null 2>&1; }
answers_or_gone() { answers || ! running "$daemon"; }

# The daemon now and then quits silently while it sets up when something
# else starts at the same moment, so it gets three tries; and it is asked
# nothing until its windows are there, which only the server is asked about.
start_daemon() {
  local attempt
  for attempt in 1 2 3; do
    as_user xscreensaver --no-splash >>"$work/daemon.log" 2>&1 </dev/null &
    daemon=$!
    poll settled
    has_windows && break
    echo "note: the daemon quit while starting (try $attempt)"
  done
  has_windows || { cat "$work/daemon.log"; fail "the daemon made no window"; }
  poll answers || { cat "$work/daemon.log"; fail "the daemon did not answer"; }
}
start_daemon

# The README's steps: the line added to the programs: list, the daemon
# restarted, and Corvaplexine chosen, as xscreensaver-settings records it:
# one display mode, the first of the list.
# Rewrites ~/.xscreensaver through the command, keeping the file its owner's.
edit() { "$@" "$home/.xscreensaver" >"$work/edited" && cat "$work/edited" >"$home/.xscreensaver"; }
edit awk -v line="$line" '{ print } /^programs:/ { print line }' || fail "cannot add the line to ~/.xscreensaver"
# Its exit status tells nothing: the old daemon's window goes before it answers.
# The daemon restarts in the same process, which may quit silently as it
# sets up again, as a first start may: then it is started anew.
as_user xscreensaver-command -restart >>"$work/daemon.log" 2>&1
poll answers_or_gone
if ! running "$daemon"; then
  echo "note: the restarted daemon quit while starting"
  start_daemon
fi
answers || { cat "$work/daemon.log"; fail "the restarted daemon did not answer"; }
edit sed 's/^mode:.*/mode: one/; s/^selected:.*/selected: 0/' || fail "cannot choose Corvaplexine"

# Our process, started by the daemon's own helper under the user.
saver_pid() { pgrep -u "$user" -x corvaplexine; }
many_colours() {
  import -display "$display" -window root "$out/xscreensaver.png" 2>/dev/null &&
    [ "$(identify -format %k "$out/xscreensaver.png")" -ge 20 ]
}

as_user xscreensaver-command -activate >/dev/null || fail "xscreensaver-command -activate"
poll saver_pid >/dev/null || { cat "$work/daemon.log"; fail "the daemon did not start corvaplexine"; }
pid=$(saver_pid)
echo "ok: the daemon runs corvaplexine (process $pid): $(tr '\0' ' ' </proc/$pid/cmdline)"
poll many_colours || fail "the screen does not show the cloth (see $out/xscreensaver.png)"
echo "ok: the screen shows the cloth: $out/xscreensaver.png"

as_user xscreensaver-command -deactivate >/dev/null || fail "xscreensaver-command -deactivate"
poll test ! -e "/proc/$pid" || fail "corvaplexine still runs after -deactivate"
echo "ok: -deactivate ended corvaplexine"
exit 0
