#!/usr/bin/env bash
# Frames a second and CPU share of one core over a measured span, with
# KWin's share beside each (it composites what the client drew), in one
# run under one headless KWin (its virtual backend, one output of the size
# given, scale 1): Plasma's lock screen greeter (kscreenlocker_greet
# --testing) with the cloth and with Plasma's image; plasmashell with
# Plasma's image and with the cloth; the Wayland saver full screen on the
# same output. Frames are counted from the scene graph's own timing lines
# (QSG_RENDER_TIMING=1), one a frame, over the same span; the Wayland
# saver's from WAYLAND_DEBUG=client, its wl_surface.commit requests. The
# GL renderer the greeter drew with is named too (QSG_INFO=1). As
# root, everything runs as nobody, KWin from a copy without the file
# capability the installed one carries. Run by hand, with nothing else busy.
#   plasma_cpu_share.sh <build folder> [seconds] [WxH]
set -u
build=$(realpath "$1")
span=${2:-20}
size=${3:-1920x1080}
libexec=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/libexec
hz=$(getconf CLK_TCK)
name_width=34

# As root: again as nobody, in a scratch folder of its own.
if [ "$(id -u)" -eq 0 ]; then
  work=$(mktemp -d /tmp/corvaplexine-plasma-XXXXXX)
  cp "$0" "$work/bench.sh"
  cp "$(dirname "$0")/process_times.sh" "$work/"
  cp -r "$build/plasma/qml" "$build/plasma/package" "$work/"
  cp "$build/wayland/corvaplexine-wayland" "$work/"
  chown -R nobody "$work"
  chmod 755 "$work"
  setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin \
    bash "$work/bench.sh" "$work" "$span" "$size"
  code=$?
  rm -rf "$work"
  exit "$code"
fi

work=$(mktemp -d /tmp/corvaplexine-plasma-run-XXXXXX)
export HOME=$work XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME/.local/share/plasma/wallpapers" "$HOME/.config"
# The wallpaper, module and saver: where the build put them, or, as root,
# where the copy for nobody put them.
[ -d "$build/plasma" ] && build=$build/plasma
cp -r "$build/package/org.corvaplexine.cloth" "$HOME/.local/share/plasma/wallpapers/"
qml=$build/qml
saver=$build/corvaplexine-wayland
[ -x "$saver" ] || saver=$build/../wayland/corvaplexine-wayland
source "$(dirname "$0")/process_times.sh"
trap 'cleanup; [ -n "${bus_pid:-}" ] && kill "$bus_pid"' EXIT

# A session bus and KWin on it; KWin from a copy that keeps its name.
eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID
mkdir "$work/kwin" && cp /usr/bin/kwin_wayland "$work/kwin/"
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work/kwin/kwin_wayland" --virtual --width "${size%x*}" \
  --height "${size#*x}" --scale 1 --output-count 1 >"$work/kwin.log" 2>&1 &
kwin=$!
started+=("$kwin")
for _ in $(seq 600); do
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-? 2>/dev/null | head -1)
  [ -n "$WAYLAND_DISPLAY" ] && break
  sleep 0.1
done
export WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland QML2_IMPORT_PATH=$qml
sleep 5

# frames <log>: the frames drawn so far: the scene graph's lines, one a
# frame with either of its render loops, or the saver's commits.
frames() {
  grep -c -E 'Frame rendered with|wl_surface@[0-9]+\.commit\(\)' "$1"
}

# span_of <name> <pid> <log>: the process's CPU share and the timing lines
# its log gained over the span, as frames a second, and KWin's share
# meanwhile: it composites what the client draws, with its own renderer.
span_of() {
  local name=$1 pid=$2 log=$3 t0 t1 f0 f1 k0 k1
  t0=$(ticks "$pid")
  k0=$(ticks "$kwin")
  f0=$(frames "$log")
  sleep "$span"
  t1=$(ticks "$pid")
  k1=$(ticks "$kwin")
  f1=$(frames "$log")
  if ! alive "$pid"; then
    not_measured "$name" "it ended (see $log)"
    return
  fi
  awk -v n="$name" -v w="$name_width" -v t=$((t1 - t0)) -v k=$((k1 - k0)) -v f=$((f1 - f0)) -v hz="$hz" \
    -v s="$span" -v l="$(cut -d' ' -f1 /proc/loadavg)" \
    'BEGIN { printf "%-*s own %5.1f%%   frames a second %5.1f   KWin %5.1f%%   load %s\n", w, n, 100*t/hz/s, f/s,
             100*k/hz/s, l }'
}

# greeter <wallpaper plugin>: the lock screen's greeter with it, settled.
greeter() {
  printf '[Greeter]\nWallpaperPlugin=%s\n' "$1" >"$HOME/.config/kscreenlockerrc"
  QSG_RENDER_TIMING=1 QSG_INFO=1 "$libexec/kscreenlocker_greet" --testing >"$work/greeter-$1.log" 2>&1 &
  client_pid=$!
  started+=("$client_pid")
  sleep 10
}

echo "$size, $span s each, share of one core (load before: $(cut -d' ' -f1-3 /proc/loadavg))"
for plugin in org.corvaplexine.cloth org.kde.image; do
  greeter "$plugin"
  span_of "greeter, $plugin" "$client_pid" "$work/greeter-$plugin.log"
  echo "  $(grep -m1 -o 'GL_RENDERER:.*' "$work/greeter-$plugin.log")"
  kill "$client_pid"; wait "$client_pid" 2>/dev/null
done

# plasmashell, with its activity manager, first with its own default
# wallpaper (Plasma's image), then with the cloth.
dbus-update-activation-environment WAYLAND_DISPLAY="$WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland
"$libexec/kactivitymanagerd" >"$work/activities.log" 2>&1 &
started+=("$!")
sleep 3
QSG_RENDER_TIMING=1 plasmashell --no-respawn >"$work/plasmashell.log" 2>&1 &
shell=$!
started+=("$shell")
sleep 20
set_wallpaper() {
  gdbus call --session --dest org.kde.plasmashell --object-path /PlasmaShell \
    --method org.kde.PlasmaShell.evaluateScript \
    "desktops().forEach(function (d) { d.wallpaperPlugin = '$1'; d.reloadConfig(); });" >/dev/null
  sleep 10
}
set_wallpaper org.kde.image
span_of "plasmashell, org.kde.image" "$shell" "$work/plasmashell.log"
set_wallpaper org.corvaplexine.cloth
span_of "plasmashell, org.corvaplexine.cloth" "$shell" "$work/plasmashell.log"
kill "$shell"; wait "$shell" 2>/dev/null

# The Wayland saver, full screen on the same output.
WAYLAND_DEBUG=client "$saver" >"$work/saver.log" 2>&1 &
saver_pid=$!
started+=("$saver_pid")
sleep 5
span_of "corvaplexine-wayland" "$saver_pid" "$work/saver.log"
[ "$unmeasured" = 0 ]
