// corvaplexine-idle in a headless GNOME session (mutter 43 and
// gnome-session), idleness from Mutter's idle monitor on the session bus
// (its round with a key is in watcher_sessions_test.cpp): an idle
// inhibitor held in the session manager keeps the saver away, and the
// watcher outlives a restart of Mutter. Headless mutter has no screenshot
// interface of its own (GNOME Shell's is the shell's, and a screen cast
// needs PipeWire), so what the saver shows is read from its protocol log.
#include "tests/idle/protocol_log.h"
#include "tests/posix/child_process.h"
#include "tests/wayland/mutter_session.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

// In the shared protocol log of the watcher and its saver, a start asks
// for full screen.
long SaverStarts(const std::string& log)
{
    return CountMessages(log, "xdg_toplevel", "set_fullscreen");
}

class IdleWatcherGnomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session_ = std::make_unique<MutterSession>();
        ASSERT_TRUE(session_->Ready()) << session_->Log();
        watcherPath_ = session_->Place(WATCHER_PROGRAM);
        session_->Place(SAVER_PROGRAM);  // beside the watcher, where it looks first
    }

    std::unique_ptr<ChildProcess> StartWatcher(const std::vector<std::string>& args)
    {
        return session_->Start(watcherPath_, args, {{"WAYLAND_DEBUG", "1"}});
    }

    // What gdbus prints for a method's answer; empty if the call fails.
    std::string Ask(const char* name, const char* path, const char* method, const std::vector<std::string>& args)
    {
        std::vector<std::string> call = {"call", "--session", "--dest", name, "--object-path", path, "--method",
                                         std::string(name) + "." + method};
        call.insert(call.end(), args.begin(), args.end());
        auto gdbus = session_->Start("/usr/bin/gdbus", call);
        return gdbus->WaitForExit(kPatience) == 0 ? gdbus->Output() : "";
    }

    // gnome-session-inhibit holding an idle inhibitor, once the session
    // manager says idleness is inhibited; Mutter holds its watches back
    // meanwhile.
    std::unique_ptr<ChildProcess> StartInhibitor()
    {
        auto inhibitor = session_->Start("/usr/bin/gnome-session-inhibit", {"--inhibit", "idle", "--inhibit-only"});
        EXPECT_TRUE(WaitFor(kPatience, [&] {
            return Ask("org.gnome.SessionManager", "/org/gnome/SessionManager", "IsInhibited", {"8"}) == "(true,)\n";
        })) << inhibitor->ErrorOutput();
        return inhibitor;
    }

    // dbus-monitor printing each call of AddIdleWatch, once it listens.
    std::unique_ptr<ChildProcess> WatchAddIdleWatch()
    {
        auto monitor = session_->Start("/usr/bin/dbus-monitor", {"--session", "type='method_call',member='AddIdleWatch'"});
        EXPECT_TRUE(WaitFor(kPatience, [&] { return CountText(monitor->Output(), "NameAcquired") >= 1; }));
        return monitor;
    }

    std::unique_ptr<MutterSession> session_;
    std::string watcherPath_;
};

long IdleWatches(const ChildProcess& monitor)
{
    return CountText(monitor.Output(), "member=AddIdleWatch");
}

// While a program holds an idle inhibitor in the session manager, no saver:
// Mutter itself holds back its idle watches then, and the watcher's own
// check before a start, asked directly, says so too (for the moment between
// a watch firing and an inhibitor taken). The watch is armed, as the bus's
// monitor shows, and the session stays idle for three delays without a
// saver; once the inhibitor goes, the saver starts.
TEST_F(IdleWatcherGnomeTest, AnIdleInhibitorKeepsTheSaverAway)
{
    const std::string askHeldBack = session_->Place(HELD_BACK_PROGRAM);
    const auto heldBack = [&] {
        auto ask = session_->Start(askHeldBack, {});
        return ask->WaitForExit(kPatience) == 0 ? ask->Output() : "no answer: " + ask->ErrorOutput();
    };
    EXPECT_EQ(heldBack(), "free\n");

    auto inhibitor = StartInhibitor();
    EXPECT_EQ(heldBack(), "idleness is inhibited\n") << "the watcher's own check";
    auto monitor = WatchAddIdleWatch();

    auto watcher = StartWatcher({"--delay", "1"});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return IdleWatches(*monitor) >= 1; }))
        << monitor->Output() << monitor->ErrorOutput();
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        const std::string idle = Ask("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                                     "GetIdletime", {});
        return idle.rfind("(uint64 ", 0) == 0 && std::stol(idle.substr(8)) > 3000;
    }));
    EXPECT_EQ(SaverStarts(watcher->ErrorOutput()), 0) << "started over an inhibitor";

    inhibitor->Signal(SIGTERM);
    EXPECT_TRUE(WaitFor(kPatience, [&] { return SaverStarts(watcher->ErrorOutput()) == 1; }))
        << "not started once the inhibitor went";
}

// Mutter restarting on the same bus, as it does under a GNOME Shell on X11
// that restarts, takes its idle watches with it: the watcher says so once
// each time and watches again once the new Mutter is there. First while
// it waits (an inhibitor holds the watch back), then while the saver runs,
// whose window goes too; each time the saver starts over the new Mutter.
TEST_F(IdleWatcherGnomeTest, WatchesAgainAfterMutterRestarts)
{
    auto inhibitor = StartInhibitor();
    auto monitor = WatchAddIdleWatch();
    auto watcher = StartWatcher({"--delay", "1"});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return IdleWatches(*monitor) >= 1; })) << watcher->ErrorOutput();
    const std::string left =
        "corvaplexine-idle: org.gnome.Mutter.IdleMonitor left the session bus; the watcher waits for it to return\n";

    ASSERT_TRUE(session_->RestartMutter()) << session_->Log();
    EXPECT_TRUE(WaitFor(kPatience, [&] { return IdleWatches(*monitor) >= 2; })) << "no watch on the new Mutter";
    inhibitor->Signal(SIGTERM);
    EXPECT_TRUE(WaitFor(kPatience, [&] { return MonitorBuffers(watcher->ErrorOutput()) >= 1; }))
        << "not started over the new Mutter" << watcher->ErrorOutput() << session_->Log();
    EXPECT_EQ(CountText(watcher->ErrorOutput(), left), 1);

    ASSERT_TRUE(session_->RestartMutter()) << session_->Log();
    EXPECT_TRUE(WaitFor(kPatience, [&] { return MonitorBuffers(watcher->ErrorOutput()) >= 2; }))
        << "not started again over the next Mutter" << watcher->ErrorOutput();
    EXPECT_EQ(CountText(watcher->ErrorOutput(), left), 2);
    watcher->Signal(SIGTERM);
    EXPECT_EQ(watcher->WaitForExit(kPatience), 0);
}

}  // namespace
