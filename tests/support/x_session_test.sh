# Sourced by the end-to-end tests that run a desktop's program on a virtual
# X display (xscreensaver, MATE's screen saver, the idle watcher beside
# mutter on X11): Xvfb's start, and the few steps each of them takes.
# The sourcing script sets patience, in tenths of a second.
source "$(dirname "${BASH_SOURCE[0]}")/../../cmake/xvfb.sh"

# Waits until the command succeeds, polling every tenth of a second.
poll() {
  local i
  for ((i = 0; i < patience; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

fail() { echo "FAILED: $*"; exit 1; }

# unpack_package <package.deb> <folder>: the package's files, readable by
# everyone, since the session runs as an unprivileged user.
unpack_package() {
  dpkg-deb -x "$1" "$2" || fail "cannot unpack $1"
  chmod -R a+rX "$2"
}
