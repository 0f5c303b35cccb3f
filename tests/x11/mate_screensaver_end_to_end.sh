#!/usr/bin/env bash
# A real client end to end: MATE's screen saver, mate-screensaver, run as an
# unprivileged user on a virtual display with a session bus of its own,
# finds the theme file of the package among its themes and runs our
# program, as unpacked from the package, in the window it hands it. The
# theme is chosen as MATE's settings record it (mode single, one theme);
# activating shows the cloth, and it moves; deactivating ends our process.
#   mate_screensaver_end_to_end.sh <package.deb> <folder for the screenshots>
set -u
deb=$1
out=$2
patience=600  # tenths of a second: 60 s that a loaded machine cannot outlast

for tool in mate-screensaver mate-screensaver-command gsettings dbus-daemon Xvfb xdpyinfo import identify compare \
  dpkg-deb runuser; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

mkdir -p "$out"
work=$(mktemp -d /tmp/corvaplexine-mate-XXXXXX)
chmod 755 "$work"
source "$(dirname "$0")/../support/x_session_test.sh"
xvfb_pid=
bus_pid=
daemon=

cleanup() {
  [ -n "$daemon" ] && kill -- "-$daemon" 2>/dev/null
  [ -n "$bus_pid" ] && kill -- "-$bus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

unpack_package "$deb" "$work/root"
hacks=/usr/libexec/xscreensaver
program="$work/root$hacks/corvaplexine"
[ -x "$program" ] || fail "the package has no $program"
[ -f "$work/root/usr/share/applications/screensavers/corvaplexine.desktop" ] || fail "the package has no theme file"

# mate-screensaver runs a theme's program only from its own folder or
# xscreensaver's. The daemon runs in a mount namespace of its own where the
# package's folder is mounted over /usr/libexec/xscreensaver; the system's
# stays as it is. As root, the session runs as the user nobody.
if [ "$(id -u)" -eq 0 ]; then
  namespace=(unshare -m --propagation private)
  as_user=(runuser -u nobody --)
else
  namespace=(unshare -rm --propagation private)
  as_user=()
fi
[ -d "$hacks" ] || { echo "skipped: no $hacks to stand the package's folder in for"; exit 77; }
"${namespace[@]}" true 2>/dev/null || { echo "skipped: no mount namespace of the test's own (${namespace[*]})"; exit 77; }

start_xvfb auto 800x600x24 -br || fail "Xvfb did not start"
home="$work/home"
mkdir -p "$home"
[ "$(id -u)" -eq 0 ] && chown nobody "$home" "$work"

# The session: its bus, the user's settings in a keyfile of the user's own,
# the package's data before the system's (MATE's menu of themes reads
# applications/ there); no accessibility bus.
bus="unix:path=$work/bus"
environment=(env HOME="$home" DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$bus" XDG_RUNTIME_DIR="$work"
  XDG_CONFIG_HOME="$home/.config" XDG_DATA_DIRS="$work/root/usr/share:/usr/share" GSETTINGS_BACKEND=keyfile
  NO_AT_BRIDGE=1)
session() { "${as_user[@]}" "${environment[@]}" "$@"; }
# Each in a process group of its own, ended whole.
setsid "${as_user[@]}" "${environment[@]}" dbus-daemon --session --nofork --address="$bus" >"$work/bus.log" 2>&1 &
bus_pid=$!
poll test -S "$work/bus" || fail "the session bus did not start"

# The theme chosen as MATE's screen-saver preferences record it, with no
# lock and no activation of its own accord.
for setting in "mode single" "themes ['screensavers-corvaplexine']" "lock-enabled false" \
  "idle-activation-enabled false"; do
  session gsettings set org.mate.screensaver $setting || fail "gsettings set org.mate.screensaver $setting"
done

setsid "${namespace[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$(dirname "$program")" "$hacks" \
  "${as_user[@]}" "${environment[@]}" mate-screensaver --no-daemon --debug >"$work/daemon.log" 2>&1 &
daemon=$!
poll session mate-screensaver-command --query >/dev/null 2>&1 || { cat "$work/daemon.log"; fail "mate-screensaver did not answer"; }

# Our process, known by its session: another test's may run beside it.
saver_pid() {
  local p
  for p in $(pgrep -x corvaplexine); do
    grep -qz "^DBUS_SESSION_BUS_ADDRESS=$bus\$" "/proc/$p/environ" 2>/dev/null && echo "$p" && return 0
  done
  return 1
}
shot() { import -display "$DISPLAY" -window root "$1" 2>/dev/null; }
many_colours() { shot "$1" && [ "$(identify -format %k "$1")" -ge 20 ]; }
moved() {
  many_colours "$out/mate-later.png" &&
    ! compare -metric AE "$out/mate-screensaver.png" "$out/mate-later.png" null: 2>/dev/null
}

session mate-screensaver-command --activate >/dev/null || fail "mate-screensaver-command --activate"
poll saver_pid >/dev/null || { grep -E 'theme|job' "$work/daemon.log"; fail "mate-screensaver did not start corvaplexine"; }
pid=$(saver_pid)
echo "ok: mate-screensaver runs corvaplexine (process $pid): $(tr '\0' ' ' </proc/$pid/cmdline)"
poll many_colours "$out/mate-screensaver.png" || fail "the screen does not show the cloth (see $out/mate-screensaver.png)"
echo "ok: the screen shows the cloth: $out/mate-screensaver.png"
poll moved || fail "the cloth does not move (see $out/mate-later.png)"
echo "ok: and it moves: $out/mate-later.png"

session mate-screensaver-command --deactivate >/dev/null || fail "mate-screensaver-command --deactivate"
poll test ! -e "/proc/$pid" || fail "corvaplexine still runs after --deactivate"
echo "ok: --deactivate ended corvaplexine"
exit 0
