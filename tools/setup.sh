#!/usr/bin/env bash
# Installs with apt-get whatever the builds and tests need and the machine lacks.
# Quick when everything is present: it only asks dpkg.
#   setup.sh        everything, for every build and test
#   setup.sh run    only what tools/run.sh uses
set -euo pipefail

# tools/run.sh: the Windows builds (cmake and Ninja, the mingw-w64
# compilers, the GoogleTest sources they configure with), Wine in the
# saver's Chinese locale, and a virtual display (Xvfb, and xdpyinfo to
# know it is up) with its screenshot (ImageMagick's import) and key
# (xdotool).
run_packages=(
  cmake ninja-build googletest
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 fonts-wine locales xvfb x11-utils imagemagick xdotool
)

packages=(
  "${run_packages[@]}"
  g++ libgtest-dev libgmock-dev libbenchmark-dev libpng-dev fonts-wqy-microhei
  # Windows packages: wixl builds the MSI, msitools patches and reads it, faketime pins its
  # time stamp, zip makes the portable archive, libgsf-bin reads the MSI's summary stream.
  wixl msitools faketime zip libgsf-bin
  # The X11 saver: Xlib and MIT-SHM headers; xscreensaver and its display modes for the end-to-end
  # test and the benchmarks; xmllint, dpkg-shlibdeps and man to check the package.
  libx11-dev libxext-dev xscreensaver xscreensaver-data xscreensaver-data-extra libxml2-utils dpkg-dev man-db
  # The Wayland saver: the client library, the xdg shell's XML and wayland-scanner (pkgconf finds
  # them); headless sway, grim, wtype and swayidle run it in its tests, swaylock locks beside it,
  # and a bus of the test's own (dbus-daemon, sd-bus) tells swayidle the machine goes to sleep.
  libwayland-dev wayland-protocols pkgconf sway grim wtype swayidle swaylock dbus-daemon libsystemd-dev
  # Headless KWin for the tests at fractional scales, on a session bus of its own: its screenshots
  # read with sd-bus, keys through its fake input (plasma-wayland-protocols' XML), outputs turned
  # off and on by kscreen-doctor, which needs Qt's Wayland platform.
  kwin-wayland plasma-wayland-protocols libkf5screen-bin qtwayland5
  # The idle watcher: GDBus for GNOME's idle monitor (org_kde_kwin_idle's XML is in
  # plasma-wayland-protocols); its tests run headless mutter with gnome-session, and call and
  # watch the session bus with gdbus, dbus-monitor and gnome-session-inhibit.
  libglib2.0-dev mutter gnome-session-bin libglib2.0-bin dbus-bin
  # GNOME Shell headless for the watcher's tests under the shell (its lock, overview and
  # screenshots); gjs runs the shell's own D-Bus services, such as org.gnome.ScreenSaver.
  gnome-shell gjs
  # MATE's screen saver, run under Xvfb by the test of the X11 saver as one of its themes.
  mate-screensaver
  # The settings window: GTK 4, libadwaita and gettext's msgfmt; its tests drive it through the
  # accessibility bus (at-spi2-core) with libatspi, and check its desktop entry.
  libgtk-4-dev libadwaita-1-dev gettext at-spi2-core libatspi2.0-dev desktop-file-utils
  # The Plasma wallpaper: Qt 5's Quick headers for its QML module; its tests run Plasma's own
  # lock screen greeter and shell (plasma-workspace; plasma-desktop holds the desktop shell's
  # package) under headless KWin, with layer-shell-qt, without which the greeter stays black;
  # its item's tests draw with OpenGL too, through Mesa's GLX in an Xvfb that xvfb-run starts
  # (with xauth); qmlscene shows the item in a window of its own, for KWin to minimise.
  qtdeclarative5-dev plasma-workspace plasma-desktop layer-shell-qt xauth libgl1-mesa-dri libglx-mesa0
  qmlscene
  # lintian checks the Debian package; libwebp-dev lets the frame tool write an animation, and
  # webp's webpmux reads it back in the tests.
  lintian libwebp-dev webp
  # The page in the browser: emscripten builds it, esbuild bundles its script, Chromium runs its
  # tests, Python serves it.
  emscripten esbuild chromium python3
)

case ${1:-} in
  '') ;;
  run) packages=("${run_packages[@]}") ;;
  *) echo "usage: tools/setup.sh [run]" >&2; exit 2 ;;
esac

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_ apt-get -o DPkg::Lock::Timeout=900 update -qq
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
elif [ -n "${need_update:-}" ]; then
  sudo_ apt-get -o DPkg::Lock::Timeout=900 update -qq
fi

# The Windows tests run in the Chinese locale the dialogs are written for and
# in an English one; Wine takes the ANSI code page from the locale.
for locale in zh_CN en_US; do
  if ! locale -a 2>/dev/null | grep -qix "$locale.utf8"; then
    sudo_ sed -i "s/^# *\($locale.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen || echo "$locale.UTF-8 UTF-8" | sudo_ tee -a /etc/locale.gen >/dev/null
    need_locales=1
  fi
done
[ -z "${need_locales:-}" ] || sudo_ locale-gen >/dev/null

[ -z "${1:-}" ] || exit 0

# The browser tests' driver, puppeteer-core, pinned by web/tests/package-lock.json;
# installed again only when the lock file changes.
tests=$(cd "$(dirname "$0")/../web/tests" && pwd)
if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json"; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null && cp package-lock.json node_modules/.installed-lock.json)
fi
