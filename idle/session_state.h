// What the desktop says about starting a saver now, asked on the session
// bus before each start, and what it is asked to do first. Where a service
// is not on the bus, it says nothing: the saver may start.
#pragma once

#include <gio/gio.h>

// Why the saver must not start now, or null: idleness inhibited in
// org.gnome.SessionManager (a video player, a presentation), or the session
// locked or its screen saver active as org.gnome.ScreenSaver, GNOME Shell's
// org.gnome.Shell.ScreenShield or org.freedesktop.ScreenSaver says. A null
// bus says nothing.
const char* SaverHeldBack(GDBusConnection* bus);

// Closes GNOME Shell's overview where it is open, as activating a window
// from it does: a window started over the overview shows only as a
// thumbnail in it, and the first key goes to its search. Elsewhere nothing
// happens. A null bus does nothing.
void LeaveShellOverview(GDBusConnection* bus);
