#!/usr/bin/env bash
# Builds the saver and runs it full screen under Wine.
#
# Installs what is missing of what it uses (tools/setup.sh run), builds Corvaplexine.scr for
# 32-bit Windows (the one to install on Windows) and for 64-bit Windows, then
# starts the 32-bit one with /s, or the 64-bit one where the kernel cannot run
# 32-bit programs and so 32-bit Wine cannot start:
#   - on the current X display when DISPLAY is set: it runs until a key, a
#     mouse button or a mouse move ends it;
#   - otherwise on a virtual display of its own for a few seconds, and saves
#     a screenshot in build/screenshot.png, whose path it prints.
# The build folders are those of the presets; RUN_BUILD_X64 and RUN_BUILD_X86
# name others.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build_x64=${RUN_BUILD_X64:-$root/build/windows-x64}
build_x86=${RUN_BUILD_X86:-$root/build/windows}

# A shell that looked for a locale before setup.sh generated it cannot
# switch to it (glibc reads the locale archive once per process), so the
# rest runs in a new one.
if [ -z "${RUN_SETUP_DONE:-}" ]; then
  tools/setup.sh run
  RUN_SETUP_DONE=1 exec "$root/tools/run.sh" "$@"
fi
[ -f "$build_x64/CMakeCache.txt" ] || cmake --preset windows-x64 -B "$build_x64" >/dev/null
cmake --build "$build_x64" -j2 --target Corvaplexine
[ -f "$build_x86/CMakeCache.txt" ] || cmake --preset windows -B "$build_x86" >/dev/null
cmake --build "$build_x86" -j2 --target Corvaplexine
echo "32-bit saver for Windows: $build_x86/saver/Corvaplexine.scr"

user_display=${DISPLAY:-}
run_build=$build_x64
if (source "$build_x86/wine/wine-env.sh" && wine_available); then run_build=$build_x86; fi
source "$run_build/wine/wine-env.sh"
saver=$run_build/saver/Corvaplexine.scr

if [ -n "$user_display" ]; then
  export DISPLAY=$user_display
  "$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1
  echo "Running the saver on $DISPLAY: a key or the mouse ends it."
  exec "$WINELOADER" "$saver" /s
fi

# No display: a virtual one, on a free display number the server picks.
source "$root/cmake/xvfb.sh"
xvfb_pid=
saver_pid=
stop() {
  [ -n "$saver_pid" ] && kill "$saver_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap stop EXIT
start_xvfb auto 1920x1080x24
"$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1

"$WINELOADER" "$saver" /s </dev/null >/dev/null 2>&1 &
saver_pid=$!
sleep 4
mkdir -p "$root/build"
import -window root "$root/build/screenshot.png"
xdotool key space
wait "$saver_pid" || true
saver_pid=
echo "Screenshot: $root/build/screenshot.png"
