#include "posix/stop_signals.h"

#include <cerrno>
#include <ctime>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace {

// How long an orderly end may take after the first stop signal.
const long kGraceNanoseconds = 500'000'000;

volatile std::sig_atomic_t g_stopRequested = 0;  // set by HandleStop
int g_wakePipe[2] = {-1, -1};                      // read end polled by the frame loop; written by HandleStop
timer_t g_deadline;                                // made by InstallStopSignals, armed by the first HandleStop

// The deadline has passed: the saver is stuck, most likely waiting on its
// display server, and ends here.
void HandleDeadline(int)
{
    _exit(0);
}

// Runs between any two instructions of the program, so it leaves errno as
// it found it. Only the first stop sets the deadline: later ones do not
// put it off.
void HandleStop(int)
{
    const int savedErrno = errno;
    if (!g_stopRequested) {
        itimerspec once = {};
        once.it_value.tv_nsec = kGraceNanoseconds;
        timer_settime(g_deadline, 0, &once, nullptr);
    }
    g_stopRequested = 1;
    const char byte = 0;
    // A full pipe already wakes the loop; nothing else to do on failure.
    [[maybe_unused]] ssize_t written = write(g_wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void Handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

bool InstallStopSignals()
{
    if (pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    sigevent expiry = {};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = kStopDeadlineSignal;
    if (timer_create(CLOCK_MONOTONIC, &expiry, &g_deadline) != 0) return false;
    // The deadline's handler first, so that no stop can arm it without it.
    Handle(kStopDeadlineSignal, HandleDeadline);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) Handle(signal, HandleStop);
    return true;
}

bool StopRequested()
{
    return g_stopRequested != 0;
}

int StopSignalDescriptor()
{
    return g_wakePipe[0];
}

void DrainStopSignals()
{
    char bytes[64];
    while (read(g_wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}
