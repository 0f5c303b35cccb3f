#!/usr/bin/env bash
# CPU share of one core over a measured span, on one virtual display of the
# given size, for corvaplexine beside Debian's xscreensaver display modes
# and, when given, the Windows saver under Wine: each client's own time and
# the X server's time over the same span, counted apart. Run by hand, with
# nothing else busy; clients run one after another on the same server.
#   x11_cpu_share.sh <corvaplexine> [Corvaplexine.scr] [seconds] [WxH] [modes...]
set -u
saver=$1
scr=${2:-}
span=${3:-30}
size=${4:-1920x1080}
shift $(($# < 4 ? $# : 4))
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(abstractile hexadrop binaryring)
hacks=/usr/libexec/xscreensaver
hz=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/corvaplexine-cpu-XXXXXX)
source "$(dirname "$0")/../cmake/xvfb.sh"
xvfb_pid=

cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# utime + stime, in clock ticks, of each process given; 0 for a gone one.
ticks() {
  local total=0 pid fields
  for pid in "$@"; do
    fields=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null) || continue
    set -- $fields
    total=$((total + ${12} + ${13}))
  done
  echo "$total"
}

# The processes of our Wine prefix, found by their environment.
wine_processes() {
  grep -lsz "^WINEPREFIX=$work/wine$" /proc/[0-9]*/environ | cut -d/ -f3
}

start_xvfb auto "${size}x24" -br || exit 1

# measure <name> <command...>: starts it, lets it settle, measures, ends it.
measure() {
  local name=$1
  shift
  "$@" </dev/null >/dev/null 2>&1 &
  local pid=$! pids
  sleep 3
  pids=$pid
  [ "$name" = wine ] && pids=$(wine_processes)
  local own0 x0 own1 x1
  own0=$(ticks $pids)
  x0=$(ticks "$xvfb_pid")
  sleep "$span"
  [ "$name" = wine ] && pids=$(wine_processes)
  own1=$(ticks $pids)
  x1=$(ticks "$xvfb_pid")
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  awk -v n="$name" -v o=$((own1 - own0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$span" \
    'BEGIN { printf "%-14s own %5.1f%%   X %5.1f%%   together %5.1f%%\n", n, 100*o/hz/s, 100*x/hz/s, 100*(o+x)/hz/s }'
}

echo "display $size, $span s each, share of one core"
measure corvaplexine "$saver" --root
for mode in "${modes[@]}"; do
  [ -x "$hacks/$mode" ] && measure "$mode" "$hacks/$mode" --root
done
if [ -n "$scr" ]; then
  export WINEPREFIX="$work/wine" WINEDEBUG=-all
  wineboot -i >/dev/null 2>&1
  measure wine wine "$scr" /s
  wineserver -k 2>/dev/null
fi
