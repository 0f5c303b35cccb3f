// Idleness on GNOME: Mutter's org.gnome.Mutter.IdleMonitor on the session
// bus, through GLib's GDBus. A watch of AddIdleWatch fires once the user has
// been idle for its interval, counted from the last input, and again at
// each idle period after; one added when the session is already idle that
// long fires at once. A watch of AddUserActiveWatch fires once, at the next
// input.
//
// When the monitor's owner leaves the bus (Mutter restarting, as GNOME
// Shell on X11 does), its watches go with it: the source says so once, and
// arms again when a new owner comes.
#pragma once

#include "idle/idle_source.h"

#include <gio/gio.h>

#include <string>

// True when the session bus has the monitor; else false, with what is
// wrong in error.
bool ConnectMutterIdle(GDBusConnection* bus, std::string& error);

// The connected monitor as the watcher's idle source.
extern const IdleSource kMutterIdle;
