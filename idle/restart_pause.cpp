#include "idle/restart_pause.h"

int g_failuresInARow;

int PauseAfterRun(bool failed, double seconds)
{
    if (!failed || seconds >= kQuickFailure) {
        g_failuresInARow = 0;
        return 0;
    }
    ++g_failuresInARow;
    if (g_failuresInARow < kFailuresBeforePause) return 0;
    int pause = kFirstPause;
    for (int n = kFailuresBeforePause; n < g_failuresInARow && pause < kLongestPause; ++n) pause *= 2;
    return pause < kLongestPause ? pause : kLongestPause;
}
