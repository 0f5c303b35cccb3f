# Sourced by the CPU-share benchmarks, after cmake/xvfb.sh: the processor
# time of processes, from /proc, and whether a process is still running;
# the start of a client; what could not be measured; virtual displays; and
# the end of what the benchmark started. The benchmark sets work (its scratch folder) and
# name_width (the width of its first column) before sourcing this, and adds
# to started each process it starts.
started=()    # processes to end when the benchmark ends
unmeasured=0  # 1 once a client could not be measured; the benchmark's exit code

# ticks <pid>...: their utime + stime, in clock ticks; 0 for a gone one.
ticks() {
  local total=0 pid fields
  for pid in "$@"; do
    fields=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null) || continue
    set -- $fields
    total=$((total + ${12} + ${13}))
  done
  echo "$total"
}

# alive <pid>: the process is there and has not ended.
alive() {
  local fields
  fields=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
  [ "${fields%% *}" != Z ]
}

# not_measured <name> <why>: says so in the results.
not_measured() {
  printf "%-${name_width}s not measured: %s\n" "$1" "$2"
  unmeasured=1
}

# start_client <name> <command...>: starts the client measured as name,
# ended with the benchmark, and lets it settle for 3 s; sets client_pid.
# False, and not measured with its exit code, when it ended by then.
start_client() {
  local name=$1 code
  shift
  "$@" </dev/null >/dev/null 2>&1 &
  client_pid=$!
  started+=("$client_pid")
  sleep 3
  alive "$client_pid" && return 0
  wait "$client_pid"
  code=$?
  not_measured "$name" "it ended before the span began (exit code $code): $*"
  return 1
}

# start_display <WxH>: a virtual display of that size (start_xvfb of
# cmake/xvfb.sh), ended with the benchmark; sets xvfb_pid and DISPLAY.
start_display() {
  start_xvfb auto "${1}x24" -br
  local code=$?
  started+=("$xvfb_pid")
  return "$code"
}

# Ends what was started and removes the scratch folder, on any exit.
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
