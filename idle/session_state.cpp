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
    // GNOME Shell's own lock screen: org.gnome.ScreenSaver above is only a
    // proxy for it that the bus starts on demand, absent until something
    // asks, so the shell is asked itself.
    if (AskYesNo(bus, "org.gnome.Shell.ScreenShield", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "GetActive",
                 nullptr))
        return "the session is locked";
    if (AskYesNo(bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                 "GetActive", nullptr))
        return "the session is locked";
    return nullptr;
}

void LeaveShellOverview(GDBusConnection* bus)
{
    if (!bus) return;
    g_autoptr(GVariant) reply =
        CallOnBus(bus, "org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get",
                  g_variant_new("(ss)", "org.gnome.Shell", "OverviewActive"), G_VARIANT_TYPE("(v)"), nullptr);
    if (!reply) return;
    g_autoptr(GVariant) open = nullptr;
    g_variant_get(reply, "(v)", &open);
    if (!g_variant_is_of_type(open, G_VARIANT_TYPE_BOOLEAN) || !g_variant_get_boolean(open)) return;
    g_autoptr(GVariant) closed =
        CallOnBus(bus, "org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Set",
                  g_variant_new("(ssv)", "org.gnome.Shell", "OverviewActive", g_variant_new_boolean(FALSE)), nullptr,
                  nullptr);
}
