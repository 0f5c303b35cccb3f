// The Windows test harness itself: a program built for the target runs
// under Wine with a display.
#include <gtest/gtest.h>
#include <windows.h>

TEST(Harness, RunsWithADesktop)
{
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}
