#!/usr/bin/env bash
# CPU share of one core over a measured span, at the default settings, of the
# page in Chromium beside the Linux saver, in the same run: each on a virtual
# display of its own of the given size, so that each X server's time is its
# client's. Chromium shows the page full screen (kiosk, one device pixel per
# CSS pixel, a fresh profile, so the default settings); its processes are
# counted by kind (--type=: renderer, gpu-process, the browser itself, the
# rest), and the saver draws on its display's root window. Run by hand, with
# nothing else busy. A client that did not run for the whole span, or a
# Chromium process of the page that came or went within it, is reported as
# "not measured" with the reason, and the script then exits with 1. Further
# arguments go to Chromium (--disable-gpu: no GPU process drawing with GL).
#   web_cpu_share.sh <index.html> <corvaplexine> [seconds] [WxH] [chromium options...]
set -u
page=$(realpath "$1")
saver=$2
span=${3:-30}
size=${4:-1920x1080}
shift $(($# < 4 ? $# : 4))
hz=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/corvaplexine-web-cpu-XXXXXX)
source "$(dirname "$0")/../cmake/xvfb.sh"
source "$(dirname "$0")/process_times.sh"
servers=()
clients=()
unmeasured=0

cleanup() {
  local pid
  for pid in "${clients[@]}" "${servers[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

not_measured() {  # not_measured <name> <why>
  printf "%-22s not measured: %s\n" "$1" "$2"
  unmeasured=1
}

share() {  # share <name> <ticks> [more text]
  awk -v n="$1" -v t="$2" -v more="${3:-}" -v hz="$hz" -v s="$span" \
    'BEGIN { printf "%-22s %5.1f%%%s\n", n, 100 * t / hz / s, more }'
}

# The processes of the session led by <pid>, as "pid kind" lines: the kind
# is the value of --type=, or browser for the process without one.
chromium_processes() {
  ps -o pid=,args= -s "$1" | awk '
    { kind = "browser"; for (i = 2; i <= NF; ++i) if ($i ~ /^--type=/) kind = substr($i, 8); print $1, kind }'
}

# The pids of one kind among lines of chromium_processes; "other" is every
# kind but the renderer, the GPU process and the browser.
of_kind() {  # of_kind <kind> <lines>
  awk -v k="$1" '$2 == k || (k == "other" && $2 != "renderer" && $2 != "gpu-process" && $2 != "browser") { print $1 }' <<<"$2"
}

if [ ! -f "$page" ]; then
  echo "$1 is not a file" >&2
  exit 2
fi
if [ ! -x "$saver" ]; then
  echo "$saver is not a program" >&2
  exit 2
fi

start_xvfb auto "${size}x24" -br || exit 1
servers+=("$xvfb_pid")
chromium_x=$xvfb_pid
setsid chromium --no-sandbox --user-data-dir="$work/profile" --no-first-run --no-default-browser-check \
  --disable-background-networking --disable-component-update --disable-sync --password-store=basic \
  --disable-features=Translate --kiosk --window-position=0,0 --window-size="${size/x/,}" \
  --force-device-scale-factor=1 "$@" "file://$page" </dev/null >"$work/chromium.log" 2>&1 &
chromium=$!
clients+=("$chromium")

start_xvfb auto "${size}x24" -br || exit 1
servers+=("$xvfb_pid")
saver_x=$xvfb_pid
"$saver" --root </dev/null >/dev/null 2>&1 &
saver_pid=$!
clients+=("$saver_pid")

# Chromium takes a while to open the page, compile its module and start the
# cloth; on a busy machine that work would otherwise fall in the span.
sleep 15
before=$(chromium_processes "$chromium")
declare -A start
for kind in renderer gpu-process browser other; do start[$kind]=$(ticks $(of_kind "$kind" "$before")); done
saver0=$(ticks "$saver_pid")
chromium_x0=$(ticks "$chromium_x")
saver_x0=$(ticks "$saver_x")
sleep "$span"
after=$(chromium_processes "$chromium")
declare -A spent
for kind in renderer gpu-process browser other; do
  spent[$kind]=$(($(ticks $(of_kind "$kind" "$before")) - start[$kind]))
done
saver1=$(ticks "$saver_pid")
chromium_x1=$(ticks "$chromium_x")
saver_x1=$(ticks "$saver_x")

echo "displays $size, $span s at the same time, default settings, share of one core"
if ! alive "$chromium" || [ -z "$(of_kind renderer "$before")" ] || [ -z "$(of_kind gpu-process "$before")" ]; then
  cp "$work/chromium.log" /tmp/corvaplexine-web-cpu-chromium.log
  not_measured chromium "it was not running with a renderer and a GPU process when the span began (its output: /tmp/corvaplexine-web-cpu-chromium.log)"
elif [ "$(of_kind renderer "$before" | sort)" != "$(of_kind renderer "$after" | sort)" ] ||
     [ "$(of_kind gpu-process "$before" | sort)" != "$(of_kind gpu-process "$after" | sort)" ]; then
  not_measured chromium "its renderer or GPU processes changed within the $span s"
else
  share "chromium renderer" "${spent[renderer]}"
  share "chromium GPU process" "${spent[gpu-process]}"
  share "chromium browser" "${spent[browser]}"
  share "chromium other" "${spent[other]}" "   ($(of_kind other "$before" | wc -l) utility processes and the like)"
  share "chromium's X server" $((chromium_x1 - chromium_x0))
  share "chromium together" $((spent[renderer] + spent[gpu-process] + spent[browser] + spent[other] +
                               chromium_x1 - chromium_x0))
fi
if ! alive "$saver_pid"; then
  wait "$saver_pid"
  not_measured corvaplexine "it ended before the span was over (exit code $?): $saver --root"
else
  share "corvaplexine" $((saver1 - saver0))
  share "corvaplexine's X server" $((saver_x1 - saver_x0))
  share "corvaplexine together" $((saver1 - saver0 + saver_x1 - saver_x0))
fi
[ "$unmeasured" = 0 ]
