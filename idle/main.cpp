// corvaplexine-idle: stays in the session and starts corvaplexine-wayland
// once the session has been idle for a delay, then waits for the saver's
// end and for the next idle period, as xscreensaver's daemon and swayidle
// do. Idleness comes from the compositor (ext-idle-notify-v1, else
// org_kde_kwin_idle) or, on GNOME, from Mutter's idle monitor on the
// session bus. It never inhibits idleness, so the desktop's own blanking
// and lock still happen. Exit codes: 0 when ended by SIGTERM, SIGINT or
// SIGHUP (the saver it started ends too); 1 when the session offers no idle
// source or loses it; 2 for bad input.
#include "idle/mutter_idle.h"
#include "saver/logic/program_opening.h"
#include "idle/program_options.h"
#include "posix/stop_signals.h"
#include "posix/user_settings.h"
#include "idle/watch_loop.h"
#include "idle/wayland_idle.h"

#include <gio/gio.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "corvaplexine-idle";

// The watcher's own program, where the saver is looked for by default.
std::string OwnPath(const char* argv0)
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return argv0;
    return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!InstallStopSignals()) return FailProgram(kProgram, 1, "cannot set up the stop signals");

    std::vector<OptionValue> values;
    const std::vector<OptionRow>& table = WatcherTable();
    const std::string usage = UsageLine(kProgram, table) + "\n" + UserSettingsHelp();
    if (const std::optional<int> code = OpenProgram(kProgram, usage, table, argc, argv, values)) return *code;
    const WatcherOptions options = ReadWatcherOptions(values, ReadUserSettings(), OwnPath(argv[0]));

    // The bus where there is one: GNOME's idle monitor, inhibitors and lock.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    std::string missing;
    IdleSource source = IdleSource::Wayland;
    if (!ConnectWaylandIdle(missing)) {
        DisconnectWaylandIdle();
        if (!bus || !ConnectMutterIdle(bus))
            return FailProgram(kProgram, 1,
                               "no idle source: " + missing + ", and the session bus has no org.gnome.Mutter.IdleMonitor");
        source = IdleSource::Mutter;
    }
    const int code = RunWatcher(options, source, bus);
    DisconnectWaylandIdle();
    if (bus) g_object_unref(bus);
    return code;
}
