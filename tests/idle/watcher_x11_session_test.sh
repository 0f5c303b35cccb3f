#!/usr/bin/env bash
# corvaplexine-idle in a GNOME session on X11: mutter as the X window
# manager of a virtual display, on a session bus of its own, serving its
# idle monitor there as it does on Wayland. No Wayland saver can show in
# it, so the watcher says in one line that the session is X11, names what
# to use instead, exits with 1 and starts nothing, however idle the
# session is.
#   watcher_x11_session_test.sh <corvaplexine-idle>
set -u
watcher=$1
patience=600  # tenths of a second: 60 s that a loaded machine cannot outlast

for tool in mutter dbus-daemon gdbus Xvfb xdpyinfo runuser; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/corvaplexine-x11-session-XXXXXX)
chmod 755 "$work"
source "$(dirname "$0")/../support/x_session_test.sh"
xvfb_pid=
bus_pid=
mutter_pid=
watcher_pid=

cleanup() {
  local group
  for group in "$watcher_pid" "$mutter_pid" "$bus_pid"; do [ -n "$group" ] && kill -- "-$group" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb auto 1280x720x24 || fail "Xvfb did not start"

# As root, the session runs as the user nobody; mutter refuses root.
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
cp "$watcher" "$work/corvaplexine-idle"
# The saver the watcher would start: it leaves a mark.
printf '#!/bin/sh\ntouch %s/started\n' "$work" >"$work/saver"
chmod 755 "$work/saver" "$work/corvaplexine-idle"
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$work"
  as_user=(runuser -u nobody --)
else
  as_user=()
fi
bus="unix:path=$work/runtime/bus"
session=(env -u WAYLAND_DISPLAY HOME="$work" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY"
  DBUS_SESSION_BUS_ADDRESS="$bus" XDG_SESSION_TYPE=x11 NO_AT_BRIDGE=1)
# Each in a process group of its own, ended whole.
setsid "${as_user[@]}" "${session[@]}" dbus-daemon --session --nofork --address="$bus" >"$work/bus.log" 2>&1 &
bus_pid=$!
poll test -S "$work/runtime/bus" || fail "the session bus did not start"
setsid "${as_user[@]}" "${session[@]}" mutter --x11 --replace >"$work/mutter.log" 2>&1 &
mutter_pid=$!
idle_monitor() {
  "${as_user[@]}" "${session[@]}" gdbus call --session --dest org.gnome.Mutter.IdleMonitor \
    --object-path /org/gnome/Mutter/IdleMonitor/Core --method org.gnome.Mutter.IdleMonitor.GetIdletime >/dev/null 2>&1
}
poll idle_monitor || { cat "$work/mutter.log"; fail "mutter's idle monitor did not answer"; }
echo "ok: mutter runs on X11 and serves its idle monitor"

setsid "${as_user[@]}" "${session[@]}" "$work/corvaplexine-idle" --delay 1 --saver "$work/saver" \
  >"$work/watcher.out" 2>"$work/watcher.err" &
watcher_pid=$!
ended() { ! kill -0 "$watcher_pid" 2>/dev/null; }
poll ended || fail "the watcher still runs in an X11 session (started a saver: $([ -e "$work/started" ] && echo yes || echo no))"
wait "$watcher_pid"
code=$?
watcher_pid=
expected="corvaplexine-idle: this is an X11 session, where corvaplexine-wayland cannot show: use xscreensaver, with corvaplexine among its display modes, or the desktop's own screen saver"
[ "$code" -eq 1 ] || fail "the watcher exited with $code, not 1"
[ "$(cat "$work/watcher.err")" = "$expected" ] || fail "the watcher said: $(cat "$work/watcher.err")"
[ ! -e "$work/started" ] || fail "the watcher started a saver"
echo "ok: the watcher said the session is X11 in one line and exited with 1, starting nothing"
exit 0
