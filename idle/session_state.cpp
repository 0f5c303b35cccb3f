#include "idle/session_state.h"

#include "idle/bus_call.h"

namespace {

// The inhibited action of org.gnome.SessionManager's IsInhibited that means
// "do not treat the session as idle".
const guint32 kInhibitIdle = 8;

// The boolean answer of a method; false when the service is missing or
// answers otherwise.
bool AskYesNo(GDBusConnection* bus, const char* name, const char* path, const char* interface, const char* method,
              GVariant* parameters)
{
    g_autoptr(GVariant) reply =
        CallOnBus(bus, name, path, interface, method, parameters, G_VARIANT_TYPE("(b)"), nullptr);
    if (!reply) return false;
    gboolean yes = FALSE;
    g_variant_get(reply, "(b)", &yes);
    return yes;
}

}  // namespace

const char* SaverHeldBack(GDBusConnection* bus)
{
    if (!bus) return nullptr;
    if (AskYesNo(bus, "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
                 "IsInhibited", g_variant_new("(u)", kInhibitIdle)))
        return "idleness is inhibited";
    if (AskYesNo(bus, "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "GetActive",
                 nullptr))
        return "the session is locked";
    if (AskYesNo(bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                 "GetActive", nullptr))
        return "the session is locked";
    return nullptr;
}
