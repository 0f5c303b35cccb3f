// SIGTERM, SIGINT and SIGHUP end the saver at its next frame: xscreensaver
// ends its display modes with SIGTERM. The handler only sets a flag and
// writes a byte to a pipe, which wakes the frame loop from its sleep.
#pragma once

// Installs the handlers. False if the pipe cannot be made.
bool InstallStopSignals();

// True once one of the signals has arrived.
bool StopRequested();

// The descriptor that becomes readable when a signal arrives.
int StopSignalDescriptor();

// Empties the pipe, so that it wakes no one until the next signal.
void DrainStopSignals();
