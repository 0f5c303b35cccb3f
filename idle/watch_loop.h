// The watcher's loop, on GLib's main loop: one poll over the idle source's
// connection (the compositor's, or the session bus for Mutter), the stop
// signals and the saver's end. It arms the idle source; when the session
// has been idle for the delay it asks the desktop whether a saver may
// start, starts it, waits for its end, and arms again, after a pause where
// the saver keeps failing at once. While the desktop holds the saver back,
// it says why once per idle period and asks again after each delay.
#pragma once

#include "idle/idle_source.h"
#include "idle/program_options.h"

#include <gio/gio.h>

// Runs until a stop signal, which also ends the saver, or until the idle
// source is lost. The exit code: 0 after a stop signal, 1 when the source is
// lost (after one line saying so). options.saver is the saver's path; bus
// may be null.
int RunWatcher(const WatcherOptions& options, const IdleSource& source, GDBusConnection* bus);

// Holds SIGTERM, SIGINT and SIGHUP back until RunWatcher's loop takes them
// (blocked; the loop unblocks them, also where the watcher was started with
// them blocked): one that comes while the watcher sets up ends it as soon
// as the loop runs.
void HoldStopSignals();
