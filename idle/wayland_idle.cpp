#include "idle/wayland_idle.h"

#include "idle/ext-idle-notify-v1-client-protocol.h"
#include "idle/idle-client-protocol.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstring>

namespace {

wl_display* g_display;                           // the connection; null before ConnectWaylandIdle
wl_registry* g_registry;                         // its registry
wl_seat* g_seat;                                 // the first seat announced
ext_idle_notifier_v1* g_notifier;                // ext-idle-notify-v1, when offered
org_kde_kwin_idle* g_kdeIdle;                    // org_kde_kwin_idle, when offered and the other is not
ext_idle_notification_v1* g_notification;        // the armed watch under ext-idle-notify-v1
org_kde_kwin_idle_timeout* g_timeout;            // the armed watch under org_kde_kwin_idle
void (*g_onIdle)();                              // what the armed watch calls

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (!g_seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        g_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!g_notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        g_notifier =
            static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (!g_kdeIdle && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        g_kdeIdle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnIdled(void*, ext_idle_notification_v1*)
{
    if (g_onIdle) g_onIdle();
}

void OnResumed(void*, ext_idle_notification_v1*) {}

const ext_idle_notification_v1_listener kNotificationListener = {OnIdled, OnResumed};

void OnKdeIdle(void*, org_kde_kwin_idle_timeout*)
{
    if (g_onIdle) g_onIdle();
}

void OnKdeResumed(void*, org_kde_kwin_idle_timeout*) {}

const org_kde_kwin_idle_timeout_listener kTimeoutListener = {OnKdeIdle, OnKdeResumed};

void DropWatch()
{
    if (g_notification) ext_idle_notification_v1_destroy(g_notification);
    if (g_timeout) org_kde_kwin_idle_timeout_release(g_timeout);
    g_notification = nullptr;
    g_timeout = nullptr;
}

}  // namespace

bool ConnectWaylandIdle(std::string& missing)
{
    g_display = wl_display_connect(nullptr);
    if (!g_display) {
        missing = "no Wayland compositor to connect to";
        return false;
    }
    g_registry = wl_display_get_registry(g_display);
    wl_registry_add_listener(g_registry, &kRegistryListener, nullptr);
    if (wl_display_roundtrip(g_display) < 0) {
        missing = "the Wayland compositor closed the connection";
        return false;
    }
    // The other is not needed where ext-idle-notify-v1 is.
    if (g_notifier && g_kdeIdle) {
        org_kde_kwin_idle_destroy(g_kdeIdle);
        g_kdeIdle = nullptr;
    }
    if (!g_notifier && !g_kdeIdle) {
        missing = "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle";
        return false;
    }
    if (!g_seat) {
        missing = "the Wayland compositor offers no seat";
        return false;
    }
    return true;
}

const char* WaylandIdleName()
{
    return g_notifier ? "ext-idle-notify-v1" : "org_kde_kwin_idle";
}

void ArmWaylandIdle(unsigned delayMs, void (*onIdle)())
{
    DropWatch();
    g_onIdle = onIdle;
    if (g_notifier) {
        g_notification = ext_idle_notifier_v1_get_idle_notification(g_notifier, delayMs, g_seat);
        ext_idle_notification_v1_add_listener(g_notification, &kNotificationListener, nullptr);
    } else {
        g_timeout = org_kde_kwin_idle_get_idle_timeout(g_kdeIdle, g_seat, delayMs);
        org_kde_kwin_idle_timeout_add_listener(g_timeout, &kTimeoutListener, nullptr);
    }
    wl_display_flush(g_display);
}

int WaylandIdleDescriptor()
{
    return wl_display_get_fd(g_display);
}

bool DispatchWaylandIdle()
{
    if (wl_display_dispatch(g_display) < 0) return false;
    return wl_display_flush(g_display) >= 0 || errno == EAGAIN;
}

void DisconnectWaylandIdle()
{
    if (!g_display) return;
    DropWatch();
    if (g_notifier) ext_idle_notifier_v1_destroy(g_notifier);
    if (g_kdeIdle) org_kde_kwin_idle_destroy(g_kdeIdle);
    if (g_seat) wl_seat_destroy(g_seat);
    if (g_registry) wl_registry_destroy(g_registry);
    wl_display_disconnect(g_display);
    g_display = nullptr;
    g_notifier = nullptr;
    g_kdeIdle = nullptr;
    g_seat = nullptr;
    g_registry = nullptr;
}
