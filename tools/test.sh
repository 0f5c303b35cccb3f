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

# The names of the tests that ctest's log lists under a heading such as
# "The following tests FAILED:", joined by spaces.
listed_after() {
  awk -v heading="$1" '
    index($0, heading) == 1 { inside = 1; next }
    inside && /^[[:space:]]+[0-9]+ - / { sub(/^[[:space:]]+[0-9]+ - /, ""); sub(/ \(.*\)$/, ""); printf "%s ", $0; next }
    { inside = 0 }' "$2"
}

# Configures, builds and tests one preset, and adds its line to the summary.
run_preset() {
  local preset=$1 log=$logs/$1.log
  echo "== $preset"
  if ! cmake --preset "$preset" || ! cmake --build --preset "$preset"; then
    summary+=("$preset: configure or build FAILED")
    status=1
    return
  fi
  ctest --preset "$preset" 2>&1 | tee "$log"
  local ctest_status=${PIPESTATUS[0]}
  local total failed skipped failed_names skipped_names line
  total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -1)
  failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
  failed_names=$(listed_after "The following tests FAILED:" "$log")
  skipped_names=$(listed_after "The following tests did not run:" "$log")
  skipped=$(wc -w <<<"$skipped_names")
  if [ -z "$total" ]; then
    line="$preset: no test results (ctest exited $ctest_status)"
  else
    line="$preset: $((total - ${failed:-0} - skipped)) passed, ${failed:-0} failed, $skipped skipped of $total"
  fi
  [ -z "$failed_names" ] || line+=$'\n'"    failed: $failed_names"
  [ -z "$skipped_names" ] || line+=$'\n'"    skipped: $skipped_names"
  summary+=("$line")
  [ "$ctest_status" -eq 0 ] && [ -n "$total" ] || status=1
}

for preset in native web native-sanitize windows windows-x64; do
  run_preset "$preset"
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
[ "$status" -eq 0 ] && echo "all presets passed" || echo "some presets FAILED"
exit "$status"
