// The watcher's loop, on GLib's main loop: one poll over the compositor's
// connection (or the session bus, for Mutter), the stop signals' pipe and
// the saver's end. It arms the idle source; when the session has been idle
// for the delay it asks the desktop whether a saver may start, starts it,
// waits for its end, and arms again, after a pause where the saver keeps
// failing at once.
#pragma once

#include "idle/program_options.h"

#include <gio/gio.h>

enum class IdleSource {
    Wayland,  // ext-idle-notify-v1 or org_kde_kwin_idle (wayland_idle.h)
    Mutter,   // org.gnome.Mutter.IdleMonitor (mutter_idle.h)
};

// Runs until a stop signal, which also ends the saver, or until the idle
// source is lost. The exit code: 0 after a stop signal, 1 when the source is
// lost (after one line saying so). bus may be null.
int RunWatcher(const WatcherOptions& options, IdleSource source, GDBusConnection* bus);
