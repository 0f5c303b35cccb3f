// How soon the watcher arms again after the saver's run. A saver that keeps
// failing at once (it cannot start, or ends with an error within moments)
// must not be started again in a tight loop: Mutter's watch, armed again
// while the session is still idle, fires at once.
#pragma once

// A failed run shorter than this, in seconds, is a failure at once.
constexpr double kQuickFailure = 2.0;
// Failures at once in a row before the watcher starts to pause.
constexpr int kFailuresBeforePause = 3;
// The first pause, doubled after each further failure, up to the longest.
constexpr int kFirstPause = 10;
constexpr int kLongestPause = 600;

// The rule's memory: failures at once since the last good run.
struct RestartPause {
    int failuresInARow = 0;
};

struct Pause {
    int seconds;  // before the watcher arms again; 0 for at once
    bool say;     // the first pause since the last good run, said in one line
};

// Counts a run of the saver (failed: it could not start, or ended other
// than with 0; seconds: how long it ran) and gives the pause before the
// watcher arms again: none after a good or long run and for the first
// failures at once, then kFirstPause, doubling, up to kLongestPause.
Pause PauseAfterRun(RestartPause& rule, bool failed, double seconds);
