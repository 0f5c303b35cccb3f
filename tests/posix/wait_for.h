// Polling with a generous limit, for tests that wait on another process.
#pragma once

#include <chrono>
#include <thread>

template <typename Condition>
bool WaitFor(double seconds, Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
