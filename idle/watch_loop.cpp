#include "idle/watch_loop.h"

#include "idle/mutter_idle.h"
#include "saver/logic/program_opening.h"
#include "idle/restart_pause.h"
#include "idle/saver_child.h"
#include "idle/session_state.h"
#include "posix/stop_signals.h"
#include "idle/wayland_idle.h"

#include <glib-unix.h>

namespace {

const char* const kProgram = "corvaplexine-idle";

WatcherOptions g_options;    // the delay and the saver; set by RunWatcher
IdleSource g_source;         // where idleness comes from; set by RunWatcher
GDBusConnection* g_bus;      // the session bus, or null; set by RunWatcher
GMainLoop* g_loop;           // the loop RunWatcher runs
int g_exitCode;              // what RunWatcher returns once the loop ends
pid_t g_saver = -1;          // the saver while it runs
guint g_saverWatch;          // the loop's watch on its end
gint64 g_startedAt;          // when it started, on the monotonic clock in microseconds
guint g_pause;               // the pending pause before arming again; 0 for none
bool g_saidPausing;          // the pausing was said, since the last good run

void OnSessionIdle();

void Quit(int code)
{
    g_exitCode = code;
    g_main_loop_quit(g_loop);
}

// A fresh watch for the next delay of idleness. False, after one line, when
// Mutter refuses it.
bool Arm()
{
    const unsigned delayMs = static_cast<unsigned>(g_options.delay) * 1000u;
    if (g_source == IdleSource::Wayland) {
        ArmWaylandIdle(delayMs, OnSessionIdle);
        return true;
    }
    std::string error;
    if (ArmMutterIdle(delayMs, OnSessionIdle, error)) return true;
    FailProgram(kProgram, 1, "Mutter's idle monitor refused a watch: " + error);
    return false;
}

gboolean OnPauseOver(gpointer)
{
    g_pause = 0;
    if (!Arm()) Quit(1);
    return G_SOURCE_REMOVE;
}

void ArmAfter(int seconds)
{
    if (seconds <= 0) {
        if (!Arm()) Quit(1);
    } else
        g_pause = g_timeout_add_seconds(static_cast<guint>(seconds), OnPauseOver, nullptr);
}

// After a run of the saver, or a start that failed: arm again, at once or
// after the pause that a saver failing again and again earns.
void AfterRun(bool failed)
{
    const double seconds = static_cast<double>(g_get_monotonic_time() - g_startedAt) / 1e6;
    const int pause = PauseAfterRun(failed, seconds);
    if (g_failuresInARow == 0) g_saidPausing = false;
    if (pause > 0 && !g_saidPausing) {
        FailProgram(kProgram, 0,
                    "the saver keeps failing at once; waiting " + std::to_string(kFirstPause) + " seconds, then up to " +
                        std::to_string(kLongestPause) + ", between its starts");
        g_saidPausing = true;
    }
    ArmAfter(pause);
}

void OnSaverEnded(GPid, gint status, gpointer)
{
    g_spawn_close_pid(g_saver);
    g_saver = -1;
    g_saverWatch = 0;
    AfterRun(!(WIFEXITED(status) && WEXITSTATUS(status) == 0));
}

void OnSessionIdle()
{
    if (g_saver > 0 || g_pause != 0) return;
    if (SaverHeldBack(g_bus)) {
        // Asked again after another delay; the desktop says when it changes
        // only in ways of its own.
        ArmAfter(g_options.delay);
        return;
    }
    g_startedAt = g_get_monotonic_time();
    std::string error;
    g_saver = StartSaver(g_options.saver, error);
    if (g_saver < 0) {
        FailProgram(kProgram, 0, "cannot start " + g_options.saver + ": " + error);
        AfterRun(true);
        return;
    }
    g_saverWatch = g_child_watch_add(g_saver, OnSaverEnded, nullptr);
}

gboolean OnStopSignal(gint, GIOCondition, gpointer)
{
    Quit(0);
    return G_SOURCE_REMOVE;
}

gboolean OnCompositor(gint, GIOCondition, gpointer)
{
    if (DispatchWaylandIdle()) return G_SOURCE_CONTINUE;
    Quit(FailProgram(kProgram, 1, "lost the connection to the Wayland compositor"));
    return G_SOURCE_REMOVE;
}

void OnBusClosed(GDBusConnection*, gboolean, GError*, gpointer)
{
    Quit(FailProgram(kProgram, 1, "lost the session bus"));
}

}  // namespace

int RunWatcher(const WatcherOptions& options, IdleSource source, GDBusConnection* bus)
{
    g_options = options;
    g_source = source;
    g_bus = bus;
    g_loop = g_main_loop_new(nullptr, FALSE);
    g_unix_fd_add(StopSignalDescriptor(), G_IO_IN, OnStopSignal, nullptr);
    if (source == IdleSource::Wayland)
        g_unix_fd_add(WaylandIdleDescriptor(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnCompositor,
                      nullptr);
    if (bus) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        if (source == IdleSource::Mutter) g_signal_connect(bus, "closed", G_CALLBACK(OnBusClosed), nullptr);
    }
    g_exitCode = Arm() ? 0 : 1;
    if (g_exitCode == 0 && !StopRequested()) g_main_loop_run(g_loop);
    if (g_saverWatch != 0) g_source_remove(g_saverWatch);
    StopSaver(g_saver);
    g_main_loop_unref(g_loop);
    return g_exitCode;
}
