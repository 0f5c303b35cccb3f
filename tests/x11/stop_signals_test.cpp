// The stop signals' handler and pipe, in this process: the handler may run
// between any two instructions, so it must leave errno as it found it, even
// when its write fails on a full pipe; the loop empties the pipe it wakes on;
// the first stop sets the deadline, and later ones do not put it off.
// That a stop ends the saver even while Xlib waits on a server is seen end
// to end, in the saver's tests.
#include "posix/stop_signals.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>

namespace {

bool Readable(int fd)
{
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

TEST(StopSignalsTest, TheHandlerKeepsErrnoAndTheDrainEmptiesThePipe)
{
    // The deadline that the first stop sets would end this test's process.
    sigset_t deadline;
    sigemptyset(&deadline);
    sigaddset(&deadline, kStopDeadlineSignal);
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &deadline, nullptr), 0);

    ASSERT_TRUE(InstallStopSignals());
    const int fd = StopSignalDescriptor();
    // A pipe of one page fills after 4096 signals; from then on the handler's write fails.
    const int bytes = fcntl(fd, F_SETPIPE_SZ, 4096);
    ASSERT_GT(bytes, 0);
    for (int i = 0; i <= bytes; ++i) raise(SIGTERM);
    EXPECT_TRUE(StopRequested());

    errno = EDOM;
    raise(SIGTERM);
    EXPECT_EQ(errno, EDOM) << "the failed write's errno leaked out of the handler";

    EXPECT_TRUE(Readable(fd));
    DrainStopSignals();
    EXPECT_FALSE(Readable(fd)) << "the pipe still wakes the loop";
    raise(SIGHUP);
    EXPECT_TRUE(Readable(fd)) << "the next signal wakes it again";

    // The first stop set the deadline, and later stops do not put it off: a
    // saver stuck where stops keep coming still reaches it. Its signal is
    // taken here instead of ending the process, whose later children then
    // start with it unblocked again.
    EXPECT_TRUE(WaitFor(60, [&] {
        raise(SIGTERM);
        sigset_t pending;
        return sigpending(&pending) == 0 && sigismember(&pending, kStopDeadlineSignal) == 1;
    })) << "stops kept putting the deadline off";
    const timespec now = {0, 0};
    EXPECT_EQ(sigtimedwait(&deadline, nullptr, &now), kStopDeadlineSignal);
    ASSERT_EQ(sigprocmask(SIG_UNBLOCK, &deadline, nullptr), 0);
}

}  // namespace
