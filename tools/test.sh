#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, the page in the
# browser (its pictures are checked against the native frame tool's), the
# native suite under the address and undefined-behaviour sanitizers, and the
# Windows suites under Wine (the 32-bit product build, and the same sources
# built for 64-bit Windows, whose tests run where 32-bit programs cannot).
#
# The presets are built one after the other, each with the build preset's
# jobs; a preset's tests start as soon as its build is done and run while
# the next preset builds, several at once (the test preset's jobs), since
# most of them wait on a compositor, Wine or a browser rather than compute.
# Tests that share something (a fixed display, a package the build made)
# say so to ctest with resource locks and fixtures.
#
# Every preset runs even when an earlier one fails. Each preset's ctest log
# is printed once its tests are done, and a short summary of all of them
# ends the output; the exit status is 1 if any preset failed.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh || exit 1

# The order keeps both cores busy to the end: the presets whose tests run
# longest start early, and the last build is one whose tests are short
# (the 32-bit Wine tests skip where the kernel cannot run them). The 64-bit
# Wine tests come first: they run one after another, since they share a
# display, and together they take longest. The page's tests compare with
# the native frame tool's pictures, so native is built before web.
presets=(windows-x64 native web native-sanitize windows)
logs=build/test-logs
mkdir -p "$logs"
rm -f "$logs"/*.summary "$logs"/*.status

# Background tests ignore the terminal's Ctrl-C: an interrupted run ends
# them too, rather than leave compositors running.
trap 'trap - INT TERM; kill -TERM 0; exit 130' INT TERM

# Runs one preset's tests into its log and JUnit file; writes its line of
# the summary to $logs/<preset>.summary, and 0 or 1 to $logs/<preset>.status.
test_preset() {
  local preset=$1 log=$logs/$1.log junit=$PWD/$logs/$1.xml start=$SECONDS
  # The counts and names come from ctest's JUnit file, not its log's wording.
  rm -f "$junit"
  ctest --preset "$preset" --output-junit "$junit" >"$log" 2>&1
  local ctest_status=$? line
  echo "(the tests took $((SECONDS - start)) s)" >>"$log"
  if [ ! -s "$junit" ] || ! line=$(tools/test_summary.py "$preset" "$junit"); then
    line="$preset: no test results (ctest exited $ctest_status)"
    ctest_status=1
  fi
  printf '%s\n' "$line" >"$logs/$preset.summary"
  [ "$ctest_status" -eq 0 ] && echo 0 >"$logs/$preset.status" || echo 1 >"$logs/$preset.status"
}

testing=()
for preset in "${presets[@]}"; do
  echo "== $preset: configure and build"
  start=$SECONDS
  # At a lower priority, so that the tests already running, which wait on
  # compositors, get the processor when they need it.
  if ! cmake --preset "$preset" || ! nice -n 10 cmake --build --preset "$preset"; then
    echo "$preset: configure or build FAILED" >"$logs/$preset.summary"
    echo 1 >"$logs/$preset.status"
    continue
  fi
  echo "== $preset: built in $((SECONDS - start)) s; its tests run in the background ($logs/$preset.log)"
  test_preset "$preset" &
  testing+=("$!:$preset")
done

# Each preset's log, in the order the presets were started.
for entry in "${testing[@]}"; do
  wait "${entry%%:*}"
  preset=${entry#*:}
  echo
  echo "== $preset: tests"
  cat "$logs/$preset.log"
done

echo
echo "== summary ($SECONDS s)"
status=0
for preset in "${presets[@]}"; do
  cat "$logs/$preset.summary"
  [ "$(cat "$logs/$preset.status")" = 0 ] || status=1
done
[ "$status" -eq 0 ] && echo "all presets passed" || echo "some presets FAILED"
exit "$status"
