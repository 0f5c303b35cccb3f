// The Linux savers' rhythm: where the next tick's deadline falls, and the
// sleep that wakes for the server.
#include "saver/logic/animation.h"
#include "posix/tick_clock.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(TickClockTest, FirstDeadlineIsOneTickAfterTheCall)
{
    const milliseconds tick(kTickMilliseconds);
    const TickClock::time_point before = TickClock::now();
    const TickClock::time_point first = FirstTickDeadline();
    const TickClock::time_point after = TickClock::now();
    EXPECT_GE(first, before + tick);
    EXPECT_LE(first, after + tick);
}

TEST(TickClockTest, NextDeadlineKeepsTheRhythmAndRestartsItAfterAStall)
{
    const milliseconds tick(kTickMilliseconds);
    const TickClock::time_point deadline{std::chrono::seconds(100)};
    struct Case {
        const char* what;
        milliseconds late;  // how long after the deadline the tick was made
        TickClock::time_point next;
    } cases[] = {
        {"on time: one tick after the last deadline", milliseconds(0), deadline + tick},
        {"a little late: still one tick after the last", tick - milliseconds(1), deadline + tick},
        {"a whole tick late: one tick from now", tick, deadline + 2 * tick},
        {"a stall of many ticks: one tick from now, no burst", 10 * tick + milliseconds(5),
         deadline + 11 * tick + milliseconds(5)},
    };
    for (const Case& c : cases) EXPECT_EQ(NextTickDeadline(deadline, deadline + c.late), c.next) << c.what;
}

TEST(TickClockTest, AwaitServerWakesForTheServerAndForAPassedDeadline)
{
    int server[2];
    ASSERT_EQ(pipe(server), 0);
    const TickClock::time_point passed = TickClock::now() - milliseconds(1);
    EXPECT_EQ(AwaitServer(server[0], &passed), 0) << "nothing from the server";
    ASSERT_EQ(write(server[1], "x", 1), 1);
    EXPECT_TRUE(AwaitServer(server[0], nullptr) & POLLIN) << "without a deadline it waits for the server";
    close(server[0]);
    close(server[1]);
}

// poll counts whole milliseconds: a wait rounded down would wake before a
// deadline that falls between two of them. Nothing comes from the server,
// so each wait ends at its deadline.
TEST(TickClockTest, AwaitServerWakesOnlyOnceTheDeadlineHasPassed)
{
    int server[2];
    ASSERT_EQ(pipe(server), 0);
    for (int i = 0; i < 20; ++i) {
        const TickClock::time_point deadline = TickClock::now() + std::chrono::microseconds(1900);
        EXPECT_EQ(AwaitServer(server[0], &deadline), 0);
        EXPECT_GE(TickClock::now(), deadline) << "woke early at wait " << i;
    }
    close(server[0]);
    close(server[1]);
}

}  // namespace
