#!/usr/bin/env bash
# Runs a Windows program of the build folder under Wine: the CTest emulator.
# Exits 77 (a skipped test) when this host cannot run this Wine at all.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
if ! wine_available; then
  echo "skipped: $WINELOADER cannot run on this host (no 32-bit program support in the kernel)" >&2
  exit 77
fi
exec "$WINELOADER" "$@"
