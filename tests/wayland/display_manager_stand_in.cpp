// Stands in for GNOME's display manager (gdm) on a test's own system bus,
// and for nothing else: it owns org.gnome.DisplayManager and answers the
// manager's Version, which GNOME Shell reads to decide that a display
// manager can show a login screen again and that locking is therefore
// offered; a session registering itself is acknowledged. The shell, its
// lock screen and its screen-saver interface stay real. Prints "ready"
// once the name is owned; ends at SIGTERM.
#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>

namespace {

const char kIntrospection[] =
    "<node><interface name='org.gnome.DisplayManager.Manager'>"
    "<method name='RegisterSession'><arg type='a{sv}' name='details' direction='in'/></method>"
    "<property name='Version' type='s' access='read'/>"
    "</interface></node>";
// gdm's version in Debian 12; the shell asks for 3.5.91 or later.
const char kVersion[] = "43.0";

void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
            GDBusMethodInvocation* invocation, gpointer)
{
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**, gpointer)
{
    return g_variant_new_string(kVersion);
}

void OnNameAcquired(GDBusConnection*, const gchar*, gpointer)
{
    std::printf("ready\n");
    std::fflush(stdout);
}

void OnNameLost(GDBusConnection*, const gchar*, gpointer loop)
{
    std::fprintf(stderr, "display_manager_stand_in: org.gnome.DisplayManager not owned\n");
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}  // namespace

int main()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "display_manager_stand_in: no system bus: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    const GDBusInterfaceVTable vtable = {OnCall, OnGetProperty, nullptr, {}};
    g_dbus_connection_register_object(bus, "/org/gnome/DisplayManager/Manager", node->interfaces[0], &vtable, nullptr,
                                      nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(bus, "org.gnome.DisplayManager", G_BUS_NAME_OWNER_FLAGS_NONE, OnNameAcquired,
                                 OnNameLost, loop, nullptr);
    g_unix_signal_add(SIGTERM, [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return gboolean(G_SOURCE_REMOVE);
    }, loop);
    g_main_loop_run(loop);
    return 0;
}
