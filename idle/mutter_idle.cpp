#include "idle/mutter_idle.h"

namespace {

const char kName[] = "org.gnome.Mutter.IdleMonitor";
const char kPath[] = "/org/gnome/Mutter/IdleMonitor/Core";
const char kInterface[] = "org.gnome.Mutter.IdleMonitor";
// Long enough for a loaded machine; a call is answered in milliseconds.
const int kCallTimeoutMs = 10000;

GDBusConnection* g_bus;   // the session bus; set by ConnectMutterIdle
guint32 g_watch;          // the armed watch's id; 0 for none
void (*g_onIdle)();       // what the armed watch calls

void OnWatchFired(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                  gpointer)
{
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    if (id != 0 && id == g_watch && g_onIdle) g_onIdle();
}

// The reply's value, or null with the error's message.
GVariant* Call(const char* method, GVariant* parameters, const GVariantType* reply, std::string& error)
{
    GError* failure = nullptr;
    GVariant* result = g_dbus_connection_call_sync(g_bus, kName, kPath, kInterface, method, parameters, reply,
                                                   G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, &failure);
    if (!result) {
        error = failure->message;
        g_error_free(failure);
    }
    return result;
}

}  // namespace

bool ConnectMutterIdle(GDBusConnection* bus)
{
    g_bus = bus;
    std::string error;
    GVariant* idletime = Call("GetIdletime", nullptr, G_VARIANT_TYPE("(t)"), error);
    if (!idletime) return false;
    g_variant_unref(idletime);
    g_dbus_connection_signal_subscribe(bus, kName, kInterface, "WatchFired", kPath, nullptr,
                                       G_DBUS_SIGNAL_FLAGS_NONE, OnWatchFired, nullptr, nullptr);
    return true;
}

bool ArmMutterIdle(unsigned delayMs, void (*onIdle)(), std::string& error)
{
    if (g_watch != 0) {
        if (GVariant* removed = Call("RemoveWatch", g_variant_new("(u)", g_watch), nullptr, error))
            g_variant_unref(removed);
        g_watch = 0;
    }
    g_onIdle = onIdle;
    GVariant* added = Call("AddIdleWatch", g_variant_new("(t)", static_cast<guint64>(delayMs)),
                           G_VARIANT_TYPE("(u)"), error);
    if (!added) return false;
    g_variant_get(added, "(u)", &g_watch);
    g_variant_unref(added);
    return true;
}
