#include "posix/tick_clock.h"

#include "saver/logic/animation.h"
#include "posix/stop_signals.h"

#include <poll.h>

namespace {

const TickClock::duration kTick = std::chrono::milliseconds(kTickMilliseconds);

// poll's timeout until the deadline, in whole milliseconds rounded up so the
// loop never wakes just before it; -1 without a deadline.
int TimeoutUntil(const TickClock::time_point* deadline)
{
    if (!deadline) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - TickClock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

TickClock::time_point FirstTickDeadline()
{
    return TickClock::now() + kTick;
}

TickClock::time_point NextTickDeadline(TickClock::time_point deadline, TickClock::time_point now)
{
    deadline += kTick;
    return deadline <= now ? now + kTick : deadline;
}

short AwaitServer(int descriptor, const TickClock::time_point* deadline)
{
    pollfd fds[2] = {{descriptor, POLLIN, 0}, {StopSignalDescriptor(), POLLIN, 0}};
    if (poll(fds, 2, TimeoutUntil(deadline)) <= 0) return 0;
    if (fds[1].revents & POLLIN) DrainStopSignals();
    return fds[0].revents;
}
