#!/usr/bin/env bash
# Starts or stops what the Wine tests of one build folder share: a virtual
# display, the Wine prefix and a persistent wineserver, so that each test's
# process start costs little.
#   wine-session.sh start|stop
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
state="$WINEPREFIX.session"

start() {
  if ! wine_available; then
    echo "Wine cannot run on this host: its tests will be skipped"
    return 0
  fi
  mkdir -p "$state"
  local n=${DISPLAY#:}
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    echo $! > "$state/xvfb.pid"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
  fi
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  # wineboot makes or updates the prefix and starts Wine's own background
  # processes here, with no tie to a test's output pipes, which CTest would
  # otherwise wait on until they close.
  "$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1
  echo "Wine ready: prefix $WINEPREFIX on display $DISPLAY (display $n)"
}

stop() {
  wine_available && "$WINESERVER" -k 2>/dev/null
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null
    rm -f "$state/xvfb.pid"
  fi
  return 0
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
