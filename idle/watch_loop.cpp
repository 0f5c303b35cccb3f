#include "idle/watch_loop.h"

#include "idle/restart_pause.h"
#include "idle/saver_child.h"
#include "idle/session_state.h"
#include "saver/logic/program_opening.h"

#include <glib-unix.h>

#include <csignal>
#include <sys/wait.h>

namespace {

// All the watcher's state, handed to each of its callbacks as their data.
struct Watcher {
    WatcherOptions options;     // the delay, and the saver's path
    const IdleSource* source;   // where idleness comes from
    GDBusConnection* bus;       // the session bus, or null
    GMainLoop* loop;            // the loop RunWatcher runs
    int exitCode = 0;           // what RunWatcher returns once the loop ends
    pid_t saver = -1;           // the saver while it runs
    guint saverWatch = 0;       // the loop's watch on its end
    gint64 startedAt = 0;       // when it started, on the monotonic clock in microseconds
    RestartPause restarts;      // failures at once, for the pause after the next run
    guint pause = 0;            // the pending pause before arming again; 0 for none
    bool idle = false;          // the armed watch fired, and no input came since
    guint askAgain = 0;         // while the desktop holds the saver back: the next question
    bool saidHeldBack = false;  // why it holds back was said in this idle period
};

void Quit(Watcher& watcher, int code)
{
    watcher.exitCode = code;
    g_main_loop_quit(watcher.loop);
}

// A fresh watch for the next delay of idleness. False, after one line, when
// the source refuses it.
bool Arm(Watcher& watcher)
{
    watcher.idle = false;
    std::string error;
    if (watcher.source->arm(static_cast<unsigned>(watcher.options.delay) * 1000u, error)) return true;
    Quit(watcher, FailProgram(kWatcherProgram, 1, error));
    return false;
}

gboolean OnPauseOver(gpointer data)
{
    Watcher& watcher = *static_cast<Watcher*>(data);
    watcher.pause = 0;
    Arm(watcher);
    return G_SOURCE_REMOVE;
}

// After a run of the saver, or a start that failed: arm again, at once or
// after the pause that a saver failing again and again earns.
void AfterRun(Watcher& watcher, bool failed)
{
    const double seconds = static_cast<double>(g_get_monotonic_time() - watcher.startedAt) / 1e6;
    const Pause pause = PauseAfterRun(watcher.restarts, failed, seconds);
    if (pause.say)
        FailProgram(kWatcherProgram, 0,
                    "the saver keeps failing at once; waiting " + std::to_string(kFirstPause) + " seconds, then up to " +
                        std::to_string(kLongestPause) + ", between its starts");
    if (pause.seconds > 0)
        watcher.pause = g_timeout_add_seconds(static_cast<guint>(pause.seconds), OnPauseOver, &watcher);
    else
        Arm(watcher);
}

void OnSaverEnded(GPid, gint status, gpointer data)
{
    Watcher& watcher = *static_cast<Watcher*>(data);
    g_spawn_close_pid(watcher.saver);
    watcher.saver = -1;
    watcher.saverWatch = 0;
    const std::string signal = SignalEnd(status);
    if (!signal.empty()) FailProgram(kWatcherProgram, 0, "the saver " + watcher.options.saver + " ended: " + signal);
    AfterRun(watcher, !(WIFEXITED(status) && WEXITSTATUS(status) == 0));
}

gboolean OnAskAgain(gpointer data);

// The session is idle: the saver starts, unless one runs, the watcher
// pauses, or the desktop holds it back, which is asked again after a delay
// while the session stays idle: the desktop says when that changes only in
// ways of its own.
void TryStart(Watcher& watcher)
{
    if (watcher.saver > 0 || watcher.pause != 0 || watcher.askAgain != 0) return;
    if (const char* reason = SaverHeldBack(watcher.bus)) {
        if (!watcher.saidHeldBack)
            FailProgram(kWatcherProgram, 0, std::string("not starting the saver: ") + reason);
        watcher.saidHeldBack = true;
        watcher.askAgain = g_timeout_add_seconds(static_cast<guint>(watcher.options.delay), OnAskAgain, &watcher);
        return;
    }
    LeaveShellOverview(watcher.bus);
    watcher.startedAt = g_get_monotonic_time();
    std::string error;
    watcher.saver = StartSaver(watcher.options.saver, error);
    if (watcher.saver < 0) {
        FailProgram(kWatcherProgram, 0, "cannot start " + watcher.options.saver + ": " + error);
        AfterRun(watcher, true);
        return;
    }
    watcher.saverWatch = g_child_watch_add(watcher.saver, OnSaverEnded, &watcher);
}

gboolean OnAskAgain(gpointer data)
{
    Watcher& watcher = *static_cast<Watcher*>(data);
    watcher.askAgain = 0;
    if (watcher.idle) TryStart(watcher);
    return G_SOURCE_REMOVE;
}

void OnIdle(void* data)
{
    Watcher& watcher = *static_cast<Watcher*>(data);
    watcher.idle = true;
    TryStart(watcher);
}

// Input came: the idle period is over, and with it any question pending.
void OnActive(void* data)
{
    Watcher& watcher = *static_cast<Watcher*>(data);
    watcher.idle = false;
    watcher.saidHeldBack = false;
    if (watcher.askAgain != 0) g_source_remove(watcher.askAgain);
    watcher.askAgain = 0;
}

void OnLost(void* data, const std::string& why)
{
    Watcher& watcher = *static_cast<Watcher*>(data);
    Quit(watcher, FailProgram(kWatcherProgram, 1, why));
}

gboolean OnStopSignal(gpointer data)
{
    Quit(*static_cast<Watcher*>(data), 0);
    return G_SOURCE_REMOVE;
}

// The signals that end the watcher, and the saver with it.
sigset_t StopSignals()
{
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, signal);
    return stops;
}

}  // namespace

void HoldStopSignals()
{
    const sigset_t stops = StopSignals();
    sigprocmask(SIG_BLOCK, &stops, nullptr);
}

int RunWatcher(const WatcherOptions& options, const IdleSource& source, GDBusConnection* bus)
{
    Watcher watcher;
    watcher.options = options;
    watcher.source = &source;
    watcher.bus = bus;
    watcher.loop = g_main_loop_new(nullptr, FALSE);
    // A stop held back so far comes as soon as the signals are let through.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, OnStopSignal, &watcher);
    const sigset_t stops = StopSignals();
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    source.attach({OnIdle, OnActive, OnLost, &watcher});
    if (Arm(watcher)) g_main_loop_run(watcher.loop);
    if (watcher.saverWatch != 0) g_source_remove(watcher.saverWatch);
    if (!StopSaver(watcher.saver))
        FailProgram(kWatcherProgram, 0,
                    "the saver did not end within " + std::to_string(kSaverStopSeconds) + " seconds of SIGTERM; killed it");
    source.detach();
    g_main_loop_unref(watcher.loop);
    return watcher.exitCode;
}
