// Takes a screenshot of the whole screen through GNOME Shell's own
// interface, org.gnome.Shell.Screenshot, into a PNG file:
//   shell_screenshot FILE
// The shell answers only callers it lets take pictures; one of them is the
// owner of the bus name org.gnome.Screenshot, which this program takes
// first. Exits 1 with one line when the shell refuses.
#include <gio/gio.h>

#include <cstdio>

namespace {

const int kTimeoutMs = 60000;

int Fail(const char* what, GError* error)
{
    std::fprintf(stderr, "shell_screenshot: %s: %s\n", what, error ? error->message : "refused");
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_screenshot FILE\n");
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) return Fail("no session bus", error);
    const guint32 kDoNotQueue = 4;    // DBUS_NAME_FLAG_DO_NOT_QUEUE
    const guint32 kPrimaryOwner = 1;  // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
    GVariant* named = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.gnome.Screenshot", kDoNotQueue),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr,
                                                  &error);
    if (!named) return Fail("cannot own org.gnome.Screenshot", error);
    guint32 reply = 0;
    g_variant_get(named, "(u)", &reply);
    if (reply != kPrimaryOwner) return Fail("org.gnome.Screenshot has another owner", nullptr);
    GVariant* shot = g_dbus_connection_call_sync(
        bus, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot", "Screenshot",
        g_variant_new("(bbs)", FALSE, FALSE, argv[1]), G_VARIANT_TYPE("(bs)"), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs,
        nullptr, &error);
    if (!shot) return Fail("Screenshot", error);
    gboolean done = FALSE;
    g_variant_get(shot, "(b&s)", &done, nullptr);
    return done ? 0 : Fail("Screenshot", nullptr);
}
