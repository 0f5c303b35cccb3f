#include "idle/mutter_idle.h"

#include "idle/bus_call.h"
#include "idle/program_options.h"
#include "saver/logic/program_opening.h"

namespace {

const char kName[] = "org.gnome.Mutter.IdleMonitor";
const char kPath[] = "/org/gnome/Mutter/IdleMonitor/Core";
const char kInterface[] = "org.gnome.Mutter.IdleMonitor";

GDBusConnection* g_bus;  // the session bus; set by ConnectMutterIdle
IdleEvents g_events;     // where the watches' events go; set by Attach
unsigned g_delayMs;      // the armed watch's interval, armed again on a new owner
guint32 g_watch;         // the armed idle watch's id; 0 for none
guint32 g_activeWatch;   // the watch for the next input, while idle; 0 for none
guint g_subscription;    // WatchFired
guint g_ownerWatch;      // the monitor's owner
gulong g_closedHandler;  // the bus's "closed"
bool g_ownerLeft;        // the owner left; the next one gets the watch again

// The answer, or null with why in failure where it is given.
GVariant* Call(const char* method, GVariant* parameters, const GVariantType* reply, GError** failure)
{
    return CallOnBus(g_bus, kName, kPath, kInterface, method, parameters, reply, failure);
}

// A watch's id from AddIdleWatch or AddUserActiveWatch; 0 when refused.
guint32 AddWatch(const char* method, GVariant* parameters, GError** failure)
{
    g_autoptr(GVariant) added = Call(method, parameters, G_VARIANT_TYPE("(u)"), failure);
    guint32 id = 0;
    if (added) g_variant_get(added, "(u)", &id);
    return id;
}

void RemoveWatch(guint32& id)
{
    if (id != 0) g_autoptr(GVariant) removed = Call("RemoveWatch", g_variant_new("(u)", id), nullptr, nullptr);
    id = 0;
}

void OnWatchFired(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                  gpointer)
{
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    if (id == 0) return;
    if (id == g_watch) {
        // The idle period's end comes as an active watch, which fires once.
        if (g_activeWatch == 0) g_activeWatch = AddWatch("AddUserActiveWatch", nullptr, nullptr);
        g_events.idle(g_events.data);
    } else if (id == g_activeWatch) {
        g_activeWatch = 0;
        g_events.active(g_events.data);
    }
}

// The monitor's owner left the bus, and its watches with it: said once; the
// idle period, if any, is over. The next owner gets the watch again.
void OwnerGone()
{
    if (g_ownerLeft) return;
    g_ownerLeft = true;
    g_watch = 0;
    g_activeWatch = 0;
    FailProgram(kWatcherProgram, 0, std::string(kName) + " left the session bus; the watcher waits for it to return");
    g_events.active(g_events.data);
}

// While the owner is away the watch waits for the next one; the bus may
// tell of its leaving only after a call has found it gone.
bool Arm(unsigned delayMs, std::string& error)
{
    g_delayMs = delayMs;
    if (g_ownerLeft) return true;
    RemoveWatch(g_watch);
    RemoveWatch(g_activeWatch);
    g_autoptr(GError) failure = nullptr;
    g_watch = AddWatch("AddIdleWatch", g_variant_new("(t)", static_cast<guint64>(delayMs)), &failure);
    if (g_watch != 0) return true;
    if (!NameHasNoOwner(failure)) {
        error = std::string("Mutter's idle monitor refused a watch: ") + failure->message;
        return false;
    }
    OwnerGone();
    return true;
}

void OnOwnerLeft(GDBusConnection*, const gchar*, gpointer)
{
    OwnerGone();
}

void OnOwnerCame(GDBusConnection*, const gchar*, const gchar*, gpointer)
{
    if (!g_ownerLeft) return;
    g_ownerLeft = false;
    std::string error;
    if (!Arm(g_delayMs, error)) g_events.lost(g_events.data, error);
}

void OnBusClosed(GDBusConnection*, gboolean, GError*, gpointer)
{
    g_events.lost(g_events.data, "lost the session bus");
}

void Attach(const IdleEvents& events)
{
    g_events = events;
    g_subscription = g_dbus_connection_signal_subscribe(g_bus, kName, kInterface, "WatchFired", kPath, nullptr,
                                                        G_DBUS_SIGNAL_FLAGS_NONE, OnWatchFired, nullptr, nullptr);
    g_ownerWatch = g_bus_watch_name_on_connection(g_bus, kName, G_BUS_NAME_WATCHER_FLAGS_NONE, OnOwnerCame,
                                                  OnOwnerLeft, nullptr, nullptr);
    g_dbus_connection_set_exit_on_close(g_bus, FALSE);
    g_closedHandler = g_signal_connect(g_bus, "closed", G_CALLBACK(OnBusClosed), nullptr);
}

void Detach()
{
    if (!g_bus) return;
    if (g_closedHandler != 0) g_signal_handler_disconnect(g_bus, g_closedHandler);
    if (g_ownerWatch != 0) g_bus_unwatch_name(g_ownerWatch);
    if (g_subscription != 0) g_dbus_connection_signal_unsubscribe(g_bus, g_subscription);
    if (!g_ownerLeft && !g_dbus_connection_is_closed(g_bus)) {
        RemoveWatch(g_watch);
        RemoveWatch(g_activeWatch);
    }
    g_closedHandler = 0;
    g_ownerWatch = 0;
    g_subscription = 0;
    g_bus = nullptr;
}

}  // namespace

const IdleSource kMutterIdle = {Attach, Arm, Detach};

bool ConnectMutterIdle(GDBusConnection* bus, std::string& error)
{
    g_bus = bus;
    g_autoptr(GError) failure = nullptr;
    g_autoptr(GVariant) idletime = Call("GetIdletime", nullptr, G_VARIANT_TYPE("(t)"), &failure);
    if (idletime) return true;
    g_bus = nullptr;
    error = NameHasNoOwner(failure) ? std::string("the session bus has no ") + kName
                                    : std::string(kName) + " did not answer: " + failure->message;
    return false;
}
