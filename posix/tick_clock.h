// The rhythm of the Linux savers' frame loops, on the monotonic clock: the
// deadline of the next tick (kTickMilliseconds apart), and the sleep until
// it, an event from the display server or a stop signal. The X11 and the
// Wayland loops differ only in what they wait for from their server.
#pragma once

#include <chrono>

using TickClock = std::chrono::steady_clock;

// The first tick's deadline after a start: one tick from now.
TickClock::time_point FirstTickDeadline();

// The deadline after a tick made at now: one tick after the last, or after
// a stall one tick from now, so the cloth resumes its rhythm rather than
// catching up in a burst.
TickClock::time_point NextTickDeadline(TickClock::time_point deadline, TickClock::time_point now);

// Sleeps until the server's descriptor has something to read, a stop signal
// arrives (which is then drained) or the deadline passes; with a null
// deadline, without limit. Returns poll's events for the descriptor: 0 when
// it woke for something else.
short AwaitServer(int descriptor, const TickClock::time_point* deadline);
