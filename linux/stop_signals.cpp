#include "stop_signals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;  // set by HandleStop
int g_wakePipe[2] = {-1, -1};                      // read end polled by the frame loop; written by HandleStop

// Runs between any two instructions of the program, so it leaves errno as
// it found it.
void HandleStop(int)
{
    const int savedErrno = errno;
    g_stopRequested = 1;
    const char byte = 0;
    // A full pipe already wakes the loop; nothing else to do on failure.
    [[maybe_unused]] ssize_t written = write(g_wakePipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

bool InstallStopSignals()
{
    if (pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action = {};
    action.sa_handler = HandleStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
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
