#!/usr/bin/env bash
# WebAssembly against native for one timer tick (step and paint, on the
# page's pixel format): builds corvaplexine-tick-bench in a native and a web
# build folder, runs the two in turns on this machine, and prints per case
# the median over the rounds of each one's median tick, the spread of those
# medians, and the ratio WebAssembly / native. Run by hand, with nothing else
# busy if the figures are to mean much.
#   bench/web_vs_native.sh [native build folder] [web build folder] [rounds] [ticks]
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-$source_dir/build/native}
web=${2:-$source_dir/build/web}
rounds=${3:-5}
ticks=${4:-300}

[ -f "$native/CMakeCache.txt" ] || cmake -S "$source_dir" --preset native -B "$native" >/dev/null
[ -f "$web/CMakeCache.txt" ] || cmake -S "$source_dir" --preset web -B "$web" >/dev/null
cmake --build "$native" -j2 --target corvaplexine-tick-bench >/dev/null
cmake --build "$web" -j2 --target corvaplexine-tick-bench >/dev/null

results=$(mktemp /tmp/corvaplexine-ticks-XXXXXX)
trap 'rm -f "$results"' EXIT
# Lines "1920x1080 size 100: median 6.370 ms fastest 5.100 ms 90% 8.248 ms"
# become "<build> 1920x1080 size 100 6.370 5.100".
record() {
  local build=$1
  shift
  "$@" --ticks "$ticks" | awk -v b="$build" -F': ' '{ split($2, f, " "); print b, $1, f[2], f[5] }' >>"$results"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$rounds"); do
  record native "$native/bench/corvaplexine-tick-bench"
  record wasm node "$web/web/corvaplexine-tick-bench.js"
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

# Per case and figure (the median tick, then the fastest), the median over
# the rounds of each build with the lowest and highest round, and the ratio.
echo "step + paint per tick in ms, $ticks ticks a round; median of $rounds rounds (lowest - highest)"
awk '
  { key = $2 " " $3 " " $4; for (f = 1; f <= 2; ++f) t[$1, f, key, ++n[$1, f, key]] = $(4 + f)
    if (!(key in seen)) { seen[key] = 1; order[++keys] = key } }
  function summary(build, f, key,    i, j, v, count) {
    count = n[build, f, key]
    for (i = 1; i <= count; ++i) s[i] = t[build, f, key, i]
    for (i = 2; i <= count; ++i) { v = s[i]; for (j = i - 1; j >= 1 && s[j] > v; --j) s[j + 1] = s[j]; s[j + 1] = v }
    middle[build] = s[int((count + 1) / 2)]
    return sprintf("%7.3f (%.2f - %.2f)", middle[build], s[1], s[count])
  }
  BEGIN {
    name[1] = "median"; name[2] = "fastest"
    printf "%-20s %-8s %-24s %-24s %s\n", "case", "tick", "native", "WebAssembly", "ratio"
  }
  END {
    for (k = 1; k <= keys; ++k)
      for (f = 1; f <= 2; ++f) {
        a = summary("native", f, order[k]); b = summary("wasm", f, order[k])
        printf "%-20s %-8s %-24s %-24s %5.2f\n", order[k], name[f], a, b, middle["wasm"] / middle["native"]
      }
  }' "$results"
