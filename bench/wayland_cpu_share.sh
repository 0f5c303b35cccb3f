#!/usr/bin/env bash
# CPU share of one core over a measured span, at 1920 x 1080 device pixels
# (or the size given) and the default settings: the X11 saver on Xvfb, then
# the Wayland saver on three headless compositors, one after the other in
# one run: sway (pixman renderer, no input devices), mutter (GNOME's, one
# virtual monitor) and KWin (Plasma's, its virtual backend at scale 1.5,
# so that the output's logical size is two thirds of the size given). Each
# saver's own time and its display server's over the same span, counted
# apart, and the saver's resident memory at the span's end. mutter and
# KWin each get a session bus of their own (dbus-run-session); KWin runs
# from a copy of kwin_wayland without the file capability the installed
# one carries, which a program started with dropped rights may not have.
# The compositors refuse root: as root, they and the Wayland saver run as
# nobody, from copies in the scratch folder. Run by hand, with nothing else
# busy. A saver or compositor that is missing or does not run for the whole
# span is reported as "not measured" with the reason, and the script then
# exits with 1.
#   wayland_cpu_share.sh <corvaplexine-wayland> <corvaplexine> [seconds] [WxH]
set -u
wayland_saver=$1
x11_saver=$2
span=${3:-30}
size=${4:-1920x1080}
hz=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/corvaplexine-cpu-XXXXXX)
chmod 755 "$work"
name_width=30
source "$(dirname "$0")/../cmake/xvfb.sh"
source "$(dirname "$0")/process_times.sh"

# setpriv execs the program as nobody in the same process, whose times are
# then the program's own.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# measure <name> <server pid> <server name> <command...>: starts the
# saver, lets it settle, measures it and the server, ends it.
measure() {
  local name=$1 server=$2 server_name=$3
  shift 3
  start_client "$name" "$@" || return
  local pid=$client_pid
  local own0 s0 own1 s1 rss
  own0=$(ticks "$pid")
  s0=$(ticks "$server")
  sleep "$span"
  own1=$(ticks "$pid")
  s1=$(ticks "$server")
  rss=$(awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null)
  if ! alive "$pid"; then
    not_measured "$name" "it ended within the $span s: $*"
    return
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  awk -v n="$name" -v w="$name_width" -v sn="$server_name" -v o=$((own1 - own0)) -v x=$((s1 - s0)) -v hz="$hz" -v s="$span" \
    -v m="${rss:-?}" \
    'BEGIN { printf "%-*s own %5.1f%%   %-6s %5.1f%%   together %5.1f%%   resident %s MB\n", w, n, 100*o/hz/s, sn, 100*x/hz/s, 100*(o+x)/hz/s, m }'
}

echo "$size, $span s each, share of one core (load before: $(cut -d' ' -f1-3 /proc/loadavg))"

# The X11 saver on its own virtual display.
if start_display "$size"; then
  if [ -x "$x11_saver" ]; then
    measure "corvaplexine (X11)" "$xvfb_pid" Xvfb "$x11_saver" --root
  else
    not_measured "corvaplexine (X11)" "$x11_saver is not a program"
  fi
else
  not_measured "corvaplexine (X11)" "Xvfb did not start"
fi

cp "$wayland_saver" "$work/corvaplexine-wayland" 2>/dev/null
cp /usr/bin/kwin_wayland "$work/kwin_wayland" 2>/dev/null
[ ${#as_user[@]} -gt 0 ] && chown -R nobody "$work"
width=${size%x*}
height=${size#*x}

# wayland_saver_on <name> <server name> <command...>: starts the compositor
# as the saver's user with a runtime folder of its own, waits for its
# Wayland socket, measures the saver on it and ends the compositor.
wayland_saver_on() {
  local name=$1 server_name=$2 runtime socket server
  shift 2
  runtime=$(mktemp -d "$work/runtime-XXXXXX")
  chmod 700 "$runtime"
  [ ${#as_user[@]} -gt 0 ] && chown nobody "$runtime"
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" "$@" \
    >"$runtime.log" 2>&1 </dev/null &
  server=$!
  started+=("$server")
  socket=
  for _ in $(seq 600); do
    socket=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -1)
    [ -n "$socket" ] && break
    alive "$server" || break
    sleep 0.1
  done
  # The compositor's own process: under dbus-run-session, its child. It is
  # ended first: dbus-run-session then ends its bus, which it leaves
  # behind when it is ended itself.
  local compositor=$server pid
  for pid in $(cat "/proc/$server/task/$server/children" 2>/dev/null); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != dbus-daemon ] && compositor=$pid
  done
  started=("$compositor" "${started[@]}")
  if [ -z "$socket" ] || ! alive "$server"; then
    not_measured "$name" "$server_name did not start (see $runtime.log)"
  elif [ ! -x "$wayland_saver" ]; then
    not_measured "$name" "$wayland_saver is not a program"
  else
    measure "$name" "$compositor" "$server_name" \
      "${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$work/corvaplexine-wayland"
  fi
  kill "$compositor" 2>/dev/null
  wait "$server" 2>/dev/null
}

printf 'output HEADLESS-1 resolution %s position 0 0\n' "$size" >"$work/config"
chmod 644 "$work/config"
wayland_saver_on "corvaplexine-wayland, sway" sway WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 sway -c "$work/config"
wayland_saver_on "corvaplexine-wayland, mutter" mutter \
  dbus-run-session -- mutter --headless --wayland --no-x11 --virtual-monitor "$size"
wayland_saver_on "corvaplexine-wayland, KWin 1.5" KWin \
  dbus-run-session -- "$work/kwin_wayland" --virtual --width $((width * 2 / 3)) --height $((height * 2 / 3)) \
  --scale 1.5 --output-count 1
[ "$unmeasured" = 0 ]
