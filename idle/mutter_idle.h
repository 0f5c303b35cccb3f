// Idleness on GNOME: Mutter's org.gnome.Mutter.IdleMonitor on the session
// bus, through GLib's GDBus. A watch of AddIdleWatch fires once the user has
// been idle for its interval, counted from the last input; one added when
// the session is already idle that long fires at once.
#pragma once

#include <gio/gio.h>

#include <string>

// True when the session bus has the monitor; subscribes to its WatchFired.
bool ConnectMutterIdle(GDBusConnection* bus);

// A fresh watch for delayMs of idleness; the one before, if any, is removed.
// onIdle runs when it fires. False, with the error, when Mutter refuses.
bool ArmMutterIdle(unsigned delayMs, void (*onIdle)(), std::string& error);
