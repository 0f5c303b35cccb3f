// Stands in for systemd-logind on a test's own system bus, and for nothing
// else: it owns org.freedesktop.login1 with one session that every process
// is in, and answers what KWin's screen locker (Plasma 5.27) asks of
// logind. The Manager's GetSession (by id, or "auto" for the caller's)
// names that session, and Inhibit gives an inhibitor; the session takes
// SetLockedHint and shows it as its LockedHint property. On SIGUSR1 the
// session sends Unlock, as logind does for `loginctl unlock-session`.
// Prints "inhibitor taken" for each Inhibit and "locked hint true" or
// "... false" for each SetLockedHint; ends at SIGTERM.
#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <glib-unix.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const char kIntrospection[] =
    "<node>"
    "<interface name='org.freedesktop.login1.Manager'>"
    "<method name='GetSession'><arg type='s' name='id' direction='in'/>"
    "<arg type='o' name='session' direction='out'/></method>"
    "<method name='Inhibit'><arg type='s' name='what' direction='in'/><arg type='s' name='who' direction='in'/>"
    "<arg type='s' name='why' direction='in'/><arg type='s' name='mode' direction='in'/>"
    "<arg type='h' name='pipe_fd' direction='out'/></method>"
    "</interface>"
    "<interface name='org.freedesktop.login1.Session'>"
    "<method name='SetLockedHint'><arg type='b' name='locked' direction='in'/></method>"
    "<property name='LockedHint' type='b' access='read'/>"
    "<signal name='Unlock'/>"
    "</interface>"
    "</node>";
const char kManagerPath[] = "/org/freedesktop/login1";
const char kSessionPath[] = "/org/freedesktop/login1/session/c1";

struct State {
    GDBusConnection* bus = nullptr;
    GMainLoop* loop = nullptr;
    bool lockedHint = false;
};

// What was asked, for a failing test's message.
void Log(const gchar* call, GVariant* parameters)
{
    gchar* arguments = g_variant_print(parameters, FALSE);
    std::fprintf(stderr, "logind_stand_in: %s%s\n", call, arguments);
    g_free(arguments);
}

void OnManagerCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer)
{
    Log(method, parameters);
    if (std::strcmp(method, "Inhibit") != 0) {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kSessionPath));
        return;
    }
    // An inhibitor is a pipe's end that its holder closes to let go; as
    // nothing here sleeps, the other end is closed at once.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        g_dbus_method_invocation_return_error_literal(invocation, G_IO_ERROR, G_IO_ERROR_FAILED, "no pipe");
        return;
    }
    close(ends[0]);
    GUnixFDList* held = g_unix_fd_list_new_from_array(&ends[1], 1);
    g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", 0), held);
    g_object_unref(held);
    std::printf("inhibitor taken\n");
    std::fflush(stdout);
}

void OnSessionCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    auto* state = static_cast<State*>(data);
    Log(method, parameters);
    gboolean locked = FALSE;
    g_variant_get(parameters, "(b)", &locked);
    state->lockedHint = locked;
    std::printf("locked hint %s\n", locked ? "true" : "false");
    std::fflush(stdout);
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* OnSessionProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**,
                            gpointer data)
{
    return g_variant_new_boolean(static_cast<State*>(data)->lockedHint);
}

void OnNameLost(GDBusConnection*, const gchar*, gpointer data)
{
    std::fprintf(stderr, "logind_stand_in: org.freedesktop.login1 not owned\n");
    g_main_loop_quit(static_cast<State*>(data)->loop);
}

gboolean OnUnlockRequest(gpointer data)
{
    auto* state = static_cast<State*>(data);
    g_dbus_connection_emit_signal(state->bus, nullptr, kSessionPath, "org.freedesktop.login1.Session", "Unlock",
                                  nullptr, nullptr);
    g_dbus_connection_flush_sync(state->bus, nullptr, nullptr);
    std::fprintf(stderr, "logind_stand_in: sent Unlock\n");
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main()
{
    GError* error = nullptr;
    State state;
    state.bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!state.bus) {
        std::fprintf(stderr, "logind_stand_in: no system bus: %s\n", error->message);
        return 1;
    }
    state.loop = g_main_loop_new(nullptr, FALSE);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    const GDBusInterfaceVTable manager = {OnManagerCall, nullptr, nullptr, {}};
    const GDBusInterfaceVTable session = {OnSessionCall, OnSessionProperty, nullptr, {}};
    g_dbus_connection_register_object(state.bus, kManagerPath, node->interfaces[0], &manager, &state, nullptr,
                                      nullptr);
    g_dbus_connection_register_object(state.bus, kSessionPath, node->interfaces[1], &session, &state, nullptr,
                                      nullptr);
    g_unix_signal_add(SIGUSR1, OnUnlockRequest, &state);
    g_unix_signal_add(SIGTERM, [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return gboolean(G_SOURCE_REMOVE);
    }, state.loop);
    g_bus_own_name_on_connection(state.bus, "org.freedesktop.login1", G_BUS_NAME_OWNER_FLAGS_NONE, nullptr,
                                 OnNameLost, &state, nullptr);
    g_main_loop_run(state.loop);
    return 0;
}
