#!/usr/bin/env bash
# Builds the page in the browser if needed (the web preset) and serves it on
# this machine only, printing its address:
#   tools/web.sh              # http://127.0.0.1:8000/
#   PORT=8123 tools/web.sh    # another port
# The same index.html also opens by double-click, from build/web/web/.
# WEB_BUILD names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${WEB_BUILD:-build/web}
port=${PORT:-8000}

tools/setup.sh
[ -f "$build/CMakeCache.txt" ] || cmake --preset web -B "$build" >/dev/null
# The page and its zip together, so that the build folder stays whole.
cmake --build "$build" -j2 --target web_page web_zip >/dev/null

echo "Corvaplexine in the browser: http://127.0.0.1:$port/ (Ctrl+C ends it)"
cd "$build/web"
exec python3 -m http.server --bind 127.0.0.1 "$port"
