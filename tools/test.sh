#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, the page in the
# browser (its pictures are checked against the native frame tool's), the
# native suite under the address and undefined-behaviour sanitizers, then the Windows
# suites under Wine (the 32-bit product build, and the same sources built
# for 64-bit Windows, whose tests run where 32-bit programs cannot).
# Every preset runs even when an earlier one fails; a short summary of all of
# them ends the output, and the exit status is 1 if any preset failed.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh || exit 1

logs=build/test-logs
mkdir -p "$logs"
summary=()
status=0

# Configures, builds and tests one preset, and adds its line to the summary.
run_preset() {
  local preset=$1 log=$logs/$1.log junit=$PWD/$logs/$1.xml
  echo "== $preset"
  if ! cmake --preset "$preset" || ! cmake --build --preset "$preset"; then
    summary+=("$preset: configure or build FAILED")
    status=1
    return
  fi
  # The counts and names come from ctest's JUnit file, not its log's wording.
  rm -f "$junit"
  ctest --preset "$preset" --output-junit "$junit" 2>&1 | tee "$log"
  local ctest_status=${PIPESTATUS[0]} line
  if [ ! -s "$junit" ] || ! line=$(tools/test_summary.py "$preset" "$junit"); then
    line="$preset: no test results (ctest exited $ctest_status)"
    ctest_status=1
  fi
  summary+=("$line")
  [ "$ctest_status" -eq 0 ] || status=1
}

for preset in native web native-sanitize windows windows-x64; do
  run_preset "$preset"
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
[ "$status" -eq 0 ] && echo "all presets passed" || echo "some presets FAILED"
exit "$status"
