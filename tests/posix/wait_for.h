// Polling with a generous limit, for tests that wait on another process.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

// Between two looks it waits as long as the last look took, and at least
// 20 ms: a look that takes a screenshot costs the compositor as much as
// the test, and a loaded machine should not spend most of its time looking.
template <typename Condition>
bool WaitFor(double seconds, Condition condition)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        const auto look = Clock::now();
        if (condition()) return true;
        const auto now = Clock::now();
        if (now > end) return false;
        std::this_thread::sleep_for(std::max<Clock::duration>(now - look, std::chrono::milliseconds(20)));
    }
}
