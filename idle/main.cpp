// corvaplexine-idle: stays in the session and starts corvaplexine-wayland
// once the session has been idle for a delay, then waits for the saver's
// end and for the next idle period, as xscreensaver's daemon and swayidle
// do. Idleness comes from the compositor (ext-idle-notify-v1, else
// org_kde_kwin_idle) or, on GNOME, from Mutter's idle monitor on the
// session bus. It never inhibits idleness, so the desktop's own blanking
// and lock still happen. Exit codes: 0 when ended by SIGTERM, SIGINT or
// SIGHUP (the saver it started ends too); 1 in an X11 session, or when the
// session offers no idle source or loses it; 2 for bad input, or a saver
// that cannot be run.
#include "idle/mutter_idle.h"
#include "idle/program_options.h"
#include "idle/saver_child.h"
#include "idle/watch_loop.h"
#include "idle/wayland_idle.h"
#include "posix/user_settings.h"
#include "saver/logic/program_opening.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cstdlib>

#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kX11Session =
    "this is an X11 session, where corvaplexine-wayland cannot show: use xscreensaver, with corvaplexine among "
    "its display modes, or the desktop's own screen saver";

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
    HoldStopSignals();

    std::vector<OptionValue> values;
    const std::vector<OptionRow>& table = WatcherTable();
    const std::string usage = UsageLine(kWatcherProgram, table) + "\n" + UserSettingsHelp();
    if (const std::optional<int> code = OpenProgram(kWatcherProgram, usage, table, argc, argv, values)) return *code;
    WatcherOptions options = ReadWatcherOptions(values, ReadUserSettings(), OwnPath(argv[0]));
    std::string error;
    const std::string saver = FindSaver(options.saver, error);
    if (saver.empty()) return FailProgram(kWatcherProgram, 2, "cannot run the saver " + options.saver + ": " + error);
    options.saver = saver;

    // The bus where there is one: GNOME's idle monitor, inhibitors and lock.
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    std::string missing;
    const IdleSource* source = &kWaylandIdle;
    const WaylandIdle wayland = ConnectWaylandIdle(missing);
    if (wayland != WaylandIdle::Bound) {
        // Mutter's idle monitor answers in GNOME's X11 sessions too, where
        // no Wayland saver can show.
        if (wayland == WaylandIdle::NoCompositor && std::getenv("DISPLAY"))
            return FailProgram(kWatcherProgram, 1, kX11Session);
        if (!bus) return FailProgram(kWatcherProgram, 1, "no idle source: " + missing + ", and no session bus");
        if (!ConnectMutterIdle(bus, error))
            return FailProgram(kWatcherProgram, 1, "no idle source: " + missing + ", and " + error);
        source = &kMutterIdle;
    }
    return RunWatcher(options, *source, bus);
}
