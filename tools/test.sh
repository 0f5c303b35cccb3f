#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, the page in the
# browser (its pictures are checked against the native frame tool's), the
# native suite under the address and undefined-behaviour sanitizers, then the Windows
# suites under Wine (the 32-bit product build, and the same sources built
# for 64-bit Windows, whose tests run where 32-bit programs cannot).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
for preset in native web native-sanitize windows windows-x64; do
  echo "== $preset"
  cmake --workflow --preset "$preset"
done
