#!/usr/bin/env bash
# Builds the Windows release into dist/: Corvaplexine-<version>.msi, the
# portable Corvaplexine-<version>-win32.zip and SHA256SUMS.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# Configure only a new build folder: an existing one keeps its own settings.
[ -f build/windows/CMakeCache.txt ] || cmake --preset windows >/dev/null
cmake --build --preset windows --target dist
ls -l dist
