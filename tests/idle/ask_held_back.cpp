// Prints what the watcher's check before a start says in this session (the
// reason the saver must wait, or "free"), for the tests: Mutter holds its
// idle watches back itself while idleness is inhibited, so the watcher's own
// check is seen only when it is asked directly.
#include "idle/session_state.h"

#include <cstdio>

int main()
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return 1;
    const char* reason = SaverHeldBack(bus);
    std::printf("%s\n", reason ? reason : "free");
    g_object_unref(bus);
    return 0;
}
