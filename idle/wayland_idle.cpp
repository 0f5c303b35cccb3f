/*
 * Turns a Wayland compositor's idle notifications into the watcher's idle, active and lost events.
 * ConnectWaylandIdle comes first and fills the statics that the rest shares: the connection, a
 * seat and one idle protocol. Attach then stores the callbacks and puts the connection's
 * descriptor into GLib's main loop, Arm asks for a watch, and OnCompositor dispatches what arrives
 * to the listeners. Disconnect undoes all of it, after a run as well as after a failed connect.
 */
#include "idle/wayland_idle.h"

#include "idle/ext-idle-notify-v1-client-protocol.h"
#include "idle/idle-client-protocol.h"
#include "wayland/handshake.h"

#include <glib-unix.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

namespace {

wl_display* g_display;                     // the connection; null before ConnectWaylandIdle
wl_registry* g_registry;                   // its registry
wl_seat* g_seat;                           // the first seat announced
ext_idle_notifier_v1* g_notifier;          // ext-idle-notify-v1, when offered
org_kde_kwin_idle* g_kdeIdle;              // org_kde_kwin_idle, when offered and the other is not
ext_idle_notification_v1* g_notification;  // the armed watch under ext-idle-notify-v1
org_kde_kwin_idle_timeout* g_timeout;      // the armed watch under org_kde_kwin_idle
IdleEvents g_events;                       // where the watch's events go; set by Attach
guint g_source;                            // the main loop's watch on the connection

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    // Each test for null keeps the first global of its kind; a later one would overwrite the
    // pointer and leak the earlier proxy. Binding version 1 keeps to the requests and events that
    // every version has.
    if (!g_seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        g_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!g_notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        g_notifier =
            static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (!g_kdeIdle && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        g_kdeIdle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

// Has to exist though it does nothing: libwayland aborts when an event finds a null listener
// entry.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Both protocols tell of the idle period's start and of its end.
void OnIdled()
{
    g_events.idle(g_events.data);
}

void OnResumed()
{
    g_events.active(g_events.data);
}

const ext_idle_notification_v1_listener kNotificationListener = {
    [](void*, ext_idle_notification_v1*) { OnIdled(); }, [](void*, ext_idle_notification_v1*) { OnResumed(); }};

const org_kde_kwin_idle_timeout_listener kTimeoutListener = {
    [](void*, org_kde_kwin_idle_timeout*) { OnIdled(); }, [](void*, org_kde_kwin_idle_timeout*) { OnResumed(); }};

// Clears both pointers, so it may be called with no watch armed or twice in a row.
void DropWatch()
{
    if (g_notification) ext_idle_notification_v1_destroy(g_notification);
    if (g_timeout) org_kde_kwin_idle_timeout_release(g_timeout);
    g_notification = nullptr;
    g_timeout = nullptr;
}

// The compositor sent something, or the connection ended.
gboolean OnCompositor(gint, GIOCondition, gpointer)
{
    // EAGAIN from the flush only means that the socket is full for now, not that the connection is
    // lost.
    if (wl_display_dispatch(g_display) >= 0 && (wl_display_flush(g_display) >= 0 || errno == EAGAIN))
        return G_SOURCE_CONTINUE;
    // Returning G_SOURCE_REMOVE destroys this source, so its id is forgotten first; otherwise
    // Disconnect would remove it a second time.
    g_source = 0;
    g_events.lost(g_events.data, "lost the connection to the Wayland compositor");
    return G_SOURCE_REMOVE;
}

// Has to run before events are dispatched, since the listeners call through g_events unchecked.
void Attach(const IdleEvents& events)
{
    g_events = events;
    g_source = g_unix_fd_add(wl_display_get_fd(g_display), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                             OnCompositor, nullptr);
}

bool Arm(unsigned delayMs, std::string&)
{
    // The old watch goes first, or it would go on reporting beside the new one and its proxy would
    // leak.
    DropWatch();
    // Needs a successful ConnectWaylandIdle, which leaves a seat and exactly one of the two
    // protocols bound.
    if (g_notifier) {
        g_notification = ext_idle_notifier_v1_get_idle_notification(g_notifier, delayMs, g_seat);
        ext_idle_notification_v1_add_listener(g_notification, &kNotificationListener, nullptr);
    } else {
        g_timeout = org_kde_kwin_idle_get_idle_timeout(g_kdeIdle, g_seat, delayMs);
        org_kde_kwin_idle_timeout_add_listener(g_timeout, &kTimeoutListener, nullptr);
    }
    // Requests wait in the client's buffer until flushed, and the loop polls for input only;
    // without this the compositor might not hear of the watch while both sides wait.
    wl_display_flush(g_display);
    return true;
}

void Disconnect()
{
    if (!g_display) return;
    // The loop's watch goes before the descriptor it polls is closed, and every proxy before the
    // display it belongs to.
    if (g_source != 0) g_source_remove(g_source);
    g_source = 0;
    DropWatch();
    if (g_notifier) ext_idle_notifier_v1_destroy(g_notifier);
    if (g_kdeIdle) org_kde_kwin_idle_destroy(g_kdeIdle);
    if (g_seat) wl_seat_destroy(g_seat);
    if (g_registry) wl_registry_destroy(g_registry);
    wl_display_disconnect(g_display);
    // Nulling the statics makes a second call return at the top.
    g_display = nullptr;
    g_notifier = nullptr;
    g_kdeIdle = nullptr;
    g_seat = nullptr;
    g_registry = nullptr;
}

// What is missing, the connection dropped.
WaylandIdle Refuse(std::string& missing, const std::string& why, WaylandIdle result = WaylandIdle::Missing)
{
    missing = why;
    Disconnect();
    return result;
}

}  // namespace

const IdleSource kWaylandIdle = {Attach, Arm, Disconnect};

WaylandIdle ConnectWaylandIdle(std::string& missing)
{
    // OnGlobal fills the statics from the registry's events, so the checks below mean something
    // only once the handshake was answered.
    switch (GreetCompositor(kRegistryListener, g_display, g_registry)) {
    case Handshake::Answered:
        break;
    case Handshake::NoCompositor:
        return Refuse(missing, "no Wayland compositor to connect to", WaylandIdle::NoCompositor);
    case Handshake::Failed:
        return Refuse(missing, "the Wayland compositor closed the connection");
    case Handshake::Late:
        return Refuse(missing, "the Wayland compositor did not answer within " + std::to_string(kHandshakeSeconds) +
                                   " seconds");
    }
    // The other is not needed where ext-idle-notify-v1 is.
    if (g_notifier && g_kdeIdle) {
        org_kde_kwin_idle_destroy(g_kdeIdle);
        // Arm and Disconnect both go by this pointer, so it must not outlive its proxy.
        g_kdeIdle = nullptr;
    }
    if (!g_notifier && !g_kdeIdle)
        return Refuse(missing, "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle");
    if (!g_seat) return Refuse(missing, "the Wayland compositor offers no seat");
    return WaylandIdle::Bound;
}
