/*
 * Counts quick failures in a row and turns the count into a pause.
 */
#include "idle/restart_pause.h"

Pause PauseAfterRun(RestartPause& rule, bool failed, double seconds)
{
    if (!failed || seconds >= kQuickFailure) {
        rule.failuresInARow = 0;
        return {0, false};
    }
    ++rule.failuresInARow;
    if (rule.failuresInARow < kFailuresBeforePause) return {0, false};
    int pause = kFirstPause;
    // The third failure gives 10, the fourth 20, the ninth 640, cut to 600 below.
    for (int n = kFailuresBeforePause; n < rule.failuresInARow && pause < kLongestPause; ++n) pause *= 2;
    return {pause < kLongestPause ? pause : kLongestPause, rule.failuresInARow == kFailuresBeforePause};
}
