#!/usr/bin/env bash
# Starts or stops what the Wine tests of one build folder share: a virtual
# display, and per session (WINE_SESSION, see wine-env.sh) a Wine prefix
# with its persistent wineserver, so that each test's process start costs
# little.
#   wine-session.sh start           display, then the session's prefix
#   wine-session.sh stop            the session's wineserver
#   wine-session.sh start-display   the display only
#   wine-session.sh stop-display    the display, if one of these started it
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
source "$here/xvfb.sh"

start_display() {
  xdpyinfo >/dev/null 2>&1 && return 0
  start_xvfb "${DISPLAY#:}" 1920x1080x24
  local started=$?
  echo "$xvfb_pid" > "$xvfb_pid_file"
  return $started
}

stop_display() {
  if [ -f "$xvfb_pid_file" ]; then
    kill "$(cat "$xvfb_pid_file")" 2>/dev/null
    rm -f "$xvfb_pid_file"
  fi
  return 0
}

# Tahoma, which the prefix puts in the place of the dialogs' "MS Shell Dlg"
# and uses for captions and message boxes, falls back to the linked font for
# the characters it lacks, as on a Windows with East Asian fonts added.
# Wine's own links point at Windows' font files, which a prefix lacks.
link_fonts() {
  [ -n "$session_font_link" ] || return 0
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' face
  for face in Tahoma; do
    "$WINELOADER" reg add "$key" /v "$face" /t REG_MULTI_SZ /d "$session_font_link" /f </dev/null >/dev/null 2>&1 ||
      { echo "cannot write the font link of $face" >&2; return 1; }
  done
}

start() {
  if ! wine_available; then
    echo "Wine cannot run on this host: its tests will be skipped"
    return 0
  fi
  start_display || return 1
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  # wineboot makes or updates the prefix and starts Wine's own background
  # processes here, with no tie to a test's output pipes, which CTest would
  # otherwise wait on until they close.
  "$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1
  link_fonts || return 1
  echo "Wine session $WINE_SESSION ready: prefix $WINEPREFIX, $LANG, user ${USER:-?}, display $DISPLAY"
}

stop() {
  wine_available && "$WINESERVER" -k 2>/dev/null
  return 0
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  start-display) wine_available || exit 0; start_display ;;
  stop-display) stop_display ;;
  *) echo "usage: $0 start|stop|start-display|stop-display" >&2; exit 2 ;;
esac
