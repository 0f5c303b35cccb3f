#!/usr/bin/env bash
# CPU share of one core over a measured span, at the default settings, of the
# page in Chromium beside the Linux saver, for each of the page's two ways of
# showing a frame: WebGL2, then the 2D canvas (Chromium with --disable-webgl2,
# so the page falls back to it). Headful Chromium under Xvfb offers WebGL2
# only with --enable-unsafe-swiftshader; without it both spans show the 2D
# canvas. The saver runs throughout on a virtual display of its own; for
# each way, Chromium opens the page on another one of the same size, and both
# are measured over the same span, so that each X server's time is its
# client's. Chromium shows the page full screen (kiosk, one device pixel per
# CSS pixel, a fresh profile, so the default settings); its processes are
# counted by kind (--type=: renderer, gpu-process, the browser itself, the
# rest), and the saver draws on its display's root window. Each span also
# says which display the page drew through and how many ticks a second it
# kept up (web_page_state.mjs, through Chromium's remote debugging port).
# Run by hand, with nothing else busy. A client that did not run for a
# whole span, or a Chromium process of the page that came or went within
# it, is reported as "not measured" with the reason, and the script then
# exits with 1. Further arguments go to Chromium.
#   web_cpu_share.sh <index.html> <corvaplexine> [seconds] [WxH] [chromium options...]
set -u
page=$(realpath "$1")
saver=$2
span=${3:-30}
size=${4:-1920x1080}
shift $(($# < 4 ? $# : 4))
hz=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/corvaplexine-web-cpu-XXXXXX)
name_width=26
source "$(dirname "$0")/../cmake/xvfb.sh"
source "$(dirname "$0")/process_times.sh"

share() {  # share <name> <ticks> [more text]
  awk -v n="$1" -v t="$2" -v more="${3:-}" -v hz="$hz" -v s="$span" -v w="$name_width" \
    'BEGIN { printf "%-*s %5.1f%%%s\n", w, n, 100 * t / hz / s, more }'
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

# page_state <key>: "display WxH ticks" of the page in that Chromium.
page_state() {
  node "$(dirname "$0")/web_page_state.mjs" "$work/profile-$1" 2>/dev/null || echo "? ? 0 0"
}

# measure_page <key> <name> [chromium options...]: Chromium on a display of
# its own, the page and the saver measured over the same span, then Chromium
# and its display ended.
measure_page() {
  local key=$1 name=$2 chromium chromium_x before after kind x0 x1 saver0 saver1 saver_x0 saver_x1 together
  local shown0 shown1
  shift 2
  start_display "$size" || exit 1
  chromium_x=$xvfb_pid
  setsid chromium --no-sandbox --user-data-dir="$work/profile-$key" --no-first-run --no-default-browser-check \
    --disable-background-networking --disable-component-update --disable-sync --password-store=basic \
    --disable-features=Translate --kiosk --window-position=0,0 --window-size="${size/x/,}" \
    --force-device-scale-factor=1 --remote-debugging-port=0 "$@" "file://$page" </dev/null >"$work/chromium-$key.log" 2>&1 &
  chromium=$!
  started+=("$chromium")

  # Chromium takes a while to open the page, compile its module and start
  # the cloth; on a busy machine that work would otherwise fall in the span.
  sleep 15
  shown0=$(page_state "$key")
  before=$(chromium_processes "$chromium")
  declare -A start spent
  for kind in renderer gpu-process browser other; do start[$kind]=$(ticks $(of_kind "$kind" "$before")); done
  x0=$(ticks "$chromium_x")
  saver0=$(ticks "$saver_pid")
  saver_x0=$(ticks "$saver_x")
  sleep "$span"
  after=$(chromium_processes "$chromium")
  for kind in renderer gpu-process browser other; do
    spent[$kind]=$(($(ticks $(of_kind "$kind" "$before")) - start[$kind]))
  done
  x1=$(ticks "$chromium_x")
  saver1=$(ticks "$saver_pid")
  saver_x1=$(ticks "$saver_x")
  shown1=$(page_state "$key")

  echo "$name:"
  # "webgl2 1920x1080 1234 56789.0": the display the page used, and its
  # ticks a second by its own clock.
  awk -v a="$shown0" -v b="$shown1" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    printf "  the page showed %s through %s, %.1f ticks a second\n", y[2], y[1], 1000 * (y[3] - x[3]) / (y[4] - x[4] + 1e-9) }'
  if ! alive "$chromium" || [ -z "$(of_kind renderer "$before")" ] || [ -z "$(of_kind gpu-process "$before")" ]; then
    cp "$work/chromium-$key.log" "/tmp/corvaplexine-web-cpu-chromium-$key.log"
    not_measured "  chromium" "it was not running with a renderer and a GPU process when the span began (its output: /tmp/corvaplexine-web-cpu-chromium-$key.log)"
  elif [ "$(of_kind renderer "$before" | sort)" != "$(of_kind renderer "$after" | sort)" ] ||
       [ "$(of_kind gpu-process "$before" | sort)" != "$(of_kind gpu-process "$after" | sort)" ]; then
    not_measured "  chromium" "its renderer or GPU processes changed within the $span s"
  else
    share "  chromium renderer" "${spent[renderer]}"
    share "  chromium GPU process" "${spent[gpu-process]}"
    share "  chromium browser" "${spent[browser]}"
    share "  chromium other" "${spent[other]}" "   ($(of_kind other "$before" | wc -l) utility processes and the like)"
    share "  chromium's X server" $((x1 - x0))
    together=$((spent[renderer] + spent[gpu-process] + spent[browser] + spent[other] + x1 - x0))
    share "  chromium together" "$together"
  fi
  if ! alive "$saver_pid"; then
    wait "$saver_pid"
    not_measured "  corvaplexine" "it ended before the span was over (exit code $?): $saver --root"
    return
  fi
  share "  corvaplexine" $((saver1 - saver0))
  share "  corvaplexine's X server" $((saver_x1 - saver_x0))
  share "  corvaplexine together" $((saver1 - saver0 + saver_x1 - saver_x0))
  if [ -n "${together:-}" ] && [ $((saver1 - saver0 + saver_x1 - saver_x0)) -gt 0 ]; then
    awk -v c="$together" -v s=$((saver1 - saver0 + saver_x1 - saver_x0)) -v w="$name_width" \
      'BEGIN { printf "%-*s %5.1f\n", w, "  chromium / corvaplexine", c / s }'
  fi
  kill "$chromium" "$chromium_x" 2>/dev/null
  wait "$chromium" "$chromium_x" 2>/dev/null
}

if [ ! -f "$page" ]; then
  echo "$1 is not a file" >&2
  exit 2
fi
if [ ! -x "$saver" ]; then
  echo "$saver is not a program" >&2
  exit 2
fi

start_display "$size" || exit 1
saver_x=$xvfb_pid
"$saver" --root </dev/null >/dev/null 2>&1 &
saver_pid=$!
started+=("$saver_pid")

echo "displays $size, $span s a span, default settings, share of one core${*:+, chromium $*}"
measure_page webgl2 "WebGL2" "$@"
measure_page 2d "2D canvas" --disable-webgl2 "$@"
[ "$unmeasured" = 0 ]
