// Presses one key through Mutter's remote-desktop interface,
// org.gnome.Mutter.RemoteDesktop, on the session bus: the way a test gives
// a headless mutter input. The session's keyboard appears with its first
// key, after the key went down, so the key is held: a client learns of it
// as a key down when the new keyboard enters. Mutter ends a remote-desktop
// session with the bus connection that made it, so the program keeps the
// connection and the key down until SIGTERM, then lets go of the key and
// ends. Prints "pressed" once the key is down; exits 1 with one line when
// Mutter refuses.
#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const char kName[] = "org.gnome.Mutter.RemoteDesktop";
const int kTimeoutMs = 60000;
const guint32 kKeysymA = 0x61;

GVariant* Call(GDBusConnection* bus, const char* path, const char* interface, const char* method,
               GVariant* parameters, const GVariantType* reply)
{
    GError* error = nullptr;
    GVariant* result = g_dbus_connection_call_sync(bus, kName, path, interface, method, parameters, reply,
                                                   G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &error);
    if (!result) {
        std::fprintf(stderr, "mutter_press_key: %s failed: %s\n", method, error->message);
        std::exit(1);
    }
    return result;
}

}  // namespace

int main()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "mutter_press_key: no session bus: %s\n", error->message);
        return 1;
    }
    GVariant* created = Call(bus, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                             "CreateSession", nullptr, G_VARIANT_TYPE("(o)"));
    const gchar* session = nullptr;
    g_variant_get(created, "(&o)", &session);
    const char kSession[] = "org.gnome.Mutter.RemoteDesktop.Session";
    g_variant_unref(Call(bus, session, kSession, "Start", nullptr, nullptr));
    g_variant_unref(
        Call(bus, session, kSession, "NotifyKeyboardKeysym", g_variant_new("(ub)", kKeysymA, TRUE), nullptr));
    std::printf("pressed\n");
    std::fflush(stdout);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGTERM, [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return gboolean(G_SOURCE_REMOVE);
    }, loop);
    g_main_loop_run(loop);
    g_variant_unref(
        Call(bus, session, kSession, "NotifyKeyboardKeysym", g_variant_new("(ub)", kKeysymA, FALSE), nullptr));
    g_variant_unref(Call(bus, session, kSession, "Stop", nullptr, nullptr));
    return 0;
}
