#!/usr/bin/env bash
# Builds the release into dist/: the Windows installer Corvaplexine-<version>.msi
# and the portable Corvaplexine-<version>-win32.zip, the Debian package
# corvaplexine_<version>_amd64.deb, the page's corvaplexine-web-<version>.zip,
# and SHA256SUMS over all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# Configure only a new build folder: an existing one keeps its own settings.
for preset in native windows web; do
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
done
cmake --build --preset native --target package
cmake --build --preset windows --target dist
cmake --build --preset web --target dist
ls -l dist
