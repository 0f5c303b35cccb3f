// SIGTERM, SIGINT and SIGHUP end a Linux saver at its next frame:
// xscreensaver ends its display modes with SIGTERM, swayidle's resume
// command may too. The handler sets a flag and writes a byte to a pipe,
// which wakes the frame loop from its sleep.
//
// A display server that does not answer keeps the saver inside its client
// library (Xlib waits again after every signal), so the first stop also
// sets a deadline: if the saver has not ended half a second later,
// kStopDeadlineSignal ends the process there with exit 0. Nothing needs
// more: the server forgets a client that is gone, and shared memory is
// already marked for removal or unlinked.
#pragma once

#include <csignal>

// The signal the deadline is given with. Exported for the tests, which wait
// for it.
constexpr int kStopDeadlineSignal = SIGALRM;

// Installs the handlers. False if the pipe or the deadline's timer cannot be
// made.
bool InstallStopSignals();

// True once one of the signals has arrived.
bool StopRequested();

// The descriptor that becomes readable when a signal arrives.
int StopSignalDescriptor();

// Empties the pipe, so that it wakes no one until the next signal.
void DrainStopSignals();
