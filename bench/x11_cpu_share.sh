#!/usr/bin/env bash
# CPU share of one core over a measured span, on one virtual display of the
# given size, for corvaplexine beside Debian's xscreensaver display modes
# and, when given, the Windows saver under Wine (a 64-bit .scr under 64-bit
# Wine, a 32-bit one under 32-bit Wine): each client's own time and the X
# server's time over the same span, counted apart. Run by hand, with nothing
# else busy; clients run one after another on the same server. A client
# that is missing, or that did not run for the whole span, is reported as
# "not measured" with the reason, and the script then exits with 1.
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
name_width=14
source "$(dirname "$0")/../cmake/xvfb.sh"
source "$(dirname "$0")/process_times.sh"

# The Wine loader for a Windows program, by the machine in its PE header:
# 64-bit Wine for x86-64, 32-bit Wine for i386.
wine_for() {
  local header machine
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$header" ] || return 1
  machine=$(od -An -tx1 -j$((header + 4)) -N2 "$1" | tr -d ' ')
  case $machine in
    6486) echo /usr/lib/wine/wine64 ;;
    4c01) echo /usr/lib/wine/wine ;;
    *) return 1 ;;
  esac
}

# The processes of our Wine prefix, found by their environment.
wine_processes() {
  grep -lsz "^WINEPREFIX=$work/wine$" /proc/[0-9]*/environ | cut -d/ -f3
}

start_display "$size" || exit 1

# measure <name> <command...>: starts it, lets it settle, measures, ends it.
# Under Wine, the client is every process of our prefix.
measure() {
  local name=$1
  shift
  start_client "$name" "$@" || return
  local pid=$client_pid pids code
  pids=$pid
  [[ $name = wine* ]] && pids=$(wine_processes)
  local own0 x0 own1 x1
  own0=$(ticks $pids)
  x0=$(ticks "$xvfb_pid")
  sleep "$span"
  [[ $name = wine* ]] && pids=$(wine_processes)
  own1=$(ticks $pids)
  x1=$(ticks "$xvfb_pid")
  if ! alive "$pid"; then
    wait "$pid"
    code=$?
    not_measured "$name" "it ended within the $span s (exit code $code): $*"
    return
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  awk -v n="$name" -v o=$((own1 - own0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$span" \
    'BEGIN { printf "%-14s own %5.1f%%   X %5.1f%%   together %5.1f%%\n", n, 100*o/hz/s, 100*x/hz/s, 100*(o+x)/hz/s }'
}

echo "display $size, $span s each, share of one core"
if [ -x "$saver" ]; then
  measure corvaplexine "$saver" --root
else
  not_measured corvaplexine "$saver is not a program"
fi
for mode in "${modes[@]}"; do
  if [ -x "$hacks/$mode" ]; then
    measure "$mode" "$hacks/$mode" --root
  else
    not_measured "$mode" "$hacks/$mode is not installed"
  fi
done
if [ -n "$scr" ]; then
  if ! loader=$(wine_for "$scr"); then
    not_measured wine "$scr is not a 32-bit or 64-bit Windows program"
  else
    name=wine
    [ "$loader" = /usr/lib/wine/wine64 ] && name=wine64
    export WINEPREFIX="$work/wine" WINELOADER=$loader WINEDEBUG=-all
    "$loader" wineboot -i >/dev/null 2>&1
    measure "$name" "$loader" "$scr" /s
    wineserver -k 2>/dev/null
  fi
fi
[ "$unmeasured" = 0 ]
