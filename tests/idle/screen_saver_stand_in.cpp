// A screen saver service of the test's own, for the watcher's lock check:
// it owns the name given (org.freedesktop.ScreenSaver or
// org.gnome.ScreenSaver) on the session bus and answers GetActive with true
// at the name's path, as a desktop's locker does while the session is
// locked. It stands in for the locker, which the watcher's tests do not
// test. Prints "owned" once it has the name, or "taken" on standard error
// when another owns it; ends on SIGTERM, and the name goes with it.
#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
            GDBusMethodInvocation* invocation, gpointer)
{
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", TRUE));
}

const GDBusInterfaceVTable kVTable = {OnCall, nullptr, nullptr, {}};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) return 2;
    const std::string name = argv[1];
    std::string path = "/" + name;
    for (char& c : path)
        if (c == '.') c = '/';
    const std::string xml = "<node><interface name='" + name +
                            "'><method name='GetActive'><arg type='b' direction='out'/></method></interface></node>";

    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    g_autoptr(GDBusNodeInfo) node = bus ? g_dbus_node_info_new_for_xml(xml.c_str(), &error) : nullptr;
    if (!node || !g_dbus_connection_register_object(bus, path.c_str(), node->interfaces[0], &kVTable, nullptr,
                                                    nullptr, &error)) {
        std::fprintf(stderr, "screen_saver_stand_in: %s\n", error->message);
        return 1;
    }
    g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(
        bus, name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer) {
            std::printf("owned\n");
            std::fflush(stdout);
        },
        [](GDBusConnection*, const gchar* name, gpointer loop) {
            std::fprintf(stderr, "screen_saver_stand_in: %s is taken\n", name);
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
        },
        loop, nullptr);
    g_unix_signal_add(SIGTERM, [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return gboolean(G_SOURCE_REMOVE);
    }, loop);
    g_main_loop_run(loop);
    return 0;
}
