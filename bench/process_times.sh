# Sourced by the CPU-share benchmarks: the processor time of processes, from
# /proc, and whether a process is still running.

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
