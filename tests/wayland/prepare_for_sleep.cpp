// The tests' stand-in for logind's word that the machine goes to sleep:
// on the bus that DBUS_SYSTEM_BUS_ADDRESS names (a bus of the test's own),
// it takes logind's name and sends the Manager's PrepareForSleep(true), the
// signal an idle daemon runs its before-sleep command on. Nothing sleeps.
//   prepare_for_sleep
// Exit codes: 0 when the signal was sent; 1 when the bus refused.
#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstring>

int main()
{
    sd_bus* bus = nullptr;
    int result = sd_bus_open_system(&bus);
    if (result >= 0) result = sd_bus_request_name(bus, "org.freedesktop.login1", 0);
    if (result >= 0)
        result = sd_bus_emit_signal(bus, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                    "PrepareForSleep", "b", 1);
    if (result >= 0) result = sd_bus_flush(bus);
    sd_bus_flush_close_unref(bus);
    if (result < 0) {
        std::fprintf(stderr, "prepare_for_sleep: %s\n", std::strerror(-result));
        return 1;
    }
    return 0;
}
