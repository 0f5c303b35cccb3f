#!/usr/bin/env bash
# CPU share of one core over a measured span, at 1920 x 1080 (or the size
# given) and the default settings: the Wayland saver on a headless sway
# (pixman renderer, no input devices) beside the X11 saver on Xvfb, one
# after the other in one run. Each saver's own time and its display
# server's over the same span, counted apart. sway refuses root: as root,
# it and the Wayland saver run as nobody, from copies in the scratch
# folder. Run by hand, with nothing else busy. A saver that is missing or
# does not run for the whole span is reported as "not measured" with the
# reason, and the script then exits with 1.
#   wayland_cpu_share.sh <corvaplexine-wayland> <corvaplexine> [seconds] [WxH]
set -u
wayland_saver=$1
x11_saver=$2
span=${3:-30}
size=${4:-1920x1080}
hz=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/corvaplexine-cpu-XXXXXX)
chmod 755 "$work"
name_width=22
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
  "$@" </dev/null >/dev/null 2>&1 &
  local pid=$! code
  started+=("$pid")
  sleep 3
  if ! alive "$pid"; then
    wait "$pid"
    code=$?
    not_measured "$name" "it ended before the span began (exit code $code): $*"
    return
  fi
  local own0 s0 own1 s1
  own0=$(ticks "$pid")
  s0=$(ticks "$server")
  sleep "$span"
  own1=$(ticks "$pid")
  s1=$(ticks "$server")
  if ! alive "$pid"; then
    not_measured "$name" "it ended within the $span s: $*"
    return
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  awk -v n="$name" -v w="$name_width" -v sn="$server_name" -v o=$((own1 - own0)) -v x=$((s1 - s0)) -v hz="$hz" -v s="$span" \
    'BEGIN { printf "%-*s own %5.1f%%   %s %5.1f%%   together %5.1f%%\n", w, n, 100*o/hz/s, sn, 100*x/hz/s, 100*(o+x)/hz/s }'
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

# The Wayland saver on a headless sway of one output of that size.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
printf 'output HEADLESS-1 resolution %s position 0 0\n' "$size" >"$work/config"
cp "$wayland_saver" "$work/corvaplexine-wayland" 2>/dev/null
[ ${#as_user[@]} -gt 0 ] && chown -R nobody "$work"
sway_env=(env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1)
"${as_user[@]}" "${sway_env[@]}" sway -c "$work/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
started+=("$sway_pid")
socket=
for _ in $(seq 600); do
  socket=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -1)
  [ -n "$socket" ] && break
  sleep 0.1
done
if [ -z "$socket" ] || ! alive "$sway_pid"; then
  not_measured "corvaplexine-wayland" "sway did not start (see $work/sway.log)"
elif [ ! -x "$wayland_saver" ]; then
  not_measured "corvaplexine-wayland" "$wayland_saver is not a program"
else
  measure "corvaplexine-wayland" "$sway_pid" sway \
    "${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$work/corvaplexine-wayland"
fi
[ "$unmeasured" = 0 ]
