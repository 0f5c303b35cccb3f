# Sourced by the scripts that need a virtual X display (tools/run.sh,
# wine-session.sh, the CPU-share benchmark, the xscreensaver end-to-end
# test): one way to start Xvfb and wait for it.
#
# start_xvfb <display number, or auto> <screen WxHxD> [Xvfb options...]
# Starts Xvfb with that one screen on that display, or with auto on a free
# one that the server picks, and waits until it answers, at most a minute,
# which a loaded machine cannot outlast. Exports DISPLAY and sets xvfb_pid
# to the server's process. On failure says so on standard error and
# returns 1.
start_xvfb() {
  local number=$1 screen=$2 picked i
  shift 2
  if [ "$number" = auto ]; then
    picked=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$picked" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    for ((i = 0; i < 600; i++)); do
      [ -s "$picked" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    number=$(head -n1 "$picked")
    rm -f "$picked"
    if [ -z "$number" ]; then
      echo "Xvfb did not start" >&2
      return 1
    fi
  else
    Xvfb ":$number" -screen 0 "$screen" -nolisten tcp "$@" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
  fi
  export DISPLAY=":$number"
  for ((i = 0; i < 600; i++)); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}
