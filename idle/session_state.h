// What the desktop says about starting a saver now, asked on the session
// bus before each start. Where a service is not on the bus, it says
// nothing: the saver may start.
#pragma once

#include <gio/gio.h>

// Why the saver must not start now, or null: idleness inhibited in
// org.gnome.SessionManager (a video player, a presentation), or the session
// locked or its screen saver active as org.gnome.ScreenSaver or
// org.freedesktop.ScreenSaver says. A null bus says nothing.
const char* SaverHeldBack(GDBusConnection* bus);
