// corvaplexine-idle under a headless KWin 5.27, whose idleness comes
// through ext-idle-notify-v1 (its round with a key is in
// watcher_sessions_test.cpp): while the session is locked, the watcher
// holds the saver back and says why.
#include "tests/idle/protocol_log.h"
#include "tests/posix/child_process.h"
#include "tests/posix/wait_for.h"
#include "tests/wayland/kwin_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>

namespace {

// Under KWin the saver covers the output with a layer surface.
long SaverStarts(const std::string& log)
{
    return CountMessages(log, "zwlr_layer_shell_v1", "get_layer_surface");
}

// What gdbus prints for a method's answer on the session's bus; empty if
// the call fails.
std::string Ask(const KWinServer& kwin, const std::string& name, const std::string& path, const std::string& method)
{
    auto gdbus = kwin.Start("/usr/bin/gdbus",
                            {"call", "--session", "--dest", name, "--object-path", path, "--method", name + "." + method});
    return gdbus->WaitForExit(kPatience) == 0 ? gdbus->Output() : "";
}

// A session the desktop says is locked, under each name the watcher asks:
// KWin's own lock, which serves org.freedesktop.ScreenSaver itself, and a
// screen saver service of the test's own as org.gnome.ScreenSaver (GNOME
// Shell's, which this session does not have).
struct Lock {
    const char* name;
    bool ownLock;  // KWin's own, which no test can end: no key reaches a greeter that takes one
};

const Lock kLocks[] = {{"org.freedesktop.ScreenSaver", true}, {"org.gnome.ScreenSaver", false}};

// While the session is locked, no saver: the watcher says why once per
// idle period while it asks again after each delay; a key starts a new
// idle period, said again; once the lock goes, the saver starts.
TEST(IdleWatcherKWinTest, ALockedSessionKeepsTheSaverAwaySaidOncePerIdlePeriod)
{
    const std::string line = "corvaplexine-idle: not starting the saver: the session is locked\n";
    for (const Lock& lock : kLocks) {
        SCOPED_TRACE(lock.name);
        KWinServer kwin(640, 480, "1", 1);
        ASSERT_TRUE(kwin.Ready()) << kwin.Log();
        const std::string watcherPath = kwin.Place(WATCHER_PROGRAM);
        kwin.Place(SAVER_PROGRAM);
        std::string path = std::string("/") + lock.name;
        std::replace(path.begin(), path.end(), '.', '/');

        std::unique_ptr<ChildProcess> service;
        if (lock.ownLock) {
            ASSERT_EQ(Ask(kwin, lock.name, path, "Lock"), "()\n") << kwin.Log();
        } else {
            service = kwin.Start(kwin.Place(SCREEN_SAVER_PROGRAM), {lock.name});
            ASSERT_TRUE(WaitFor(kPatience, [&] { return !service->Output().empty() || service->Exited(); }));
        }
        ASSERT_TRUE(WaitFor(kPatience, [&] { return Ask(kwin, lock.name, path, "GetActive") == "(true,)\n"; }))
            << kwin.Log() << (service ? service->ErrorOutput() : "");
        auto monitor = kwin.Start("/usr/bin/dbus-monitor",
                                  {"--session", std::string("type='method_call',member='GetActive',interface='") +
                                                    lock.name + "'"});
        ASSERT_TRUE(WaitFor(kPatience, [&] { return CountText(monitor->Output(), "NameAcquired") >= 1; }));
        const auto questions = [&] { return CountText(monitor->Output(), "member=GetActive"); };

        auto watcher = kwin.Start(watcherPath, {"--delay", "1"}, {{"WAYLAND_DEBUG", "1"}});
        ASSERT_TRUE(WaitFor(kPatience, [&] { return questions() >= 3; })) << watcher->ErrorOutput();
        EXPECT_EQ(CountText(watcher->ErrorOutput(), line), 1) << "said once for three questions";
        EXPECT_EQ(SaverStarts(watcher->ErrorOutput()), 0) << "started over a locked session";

        ASSERT_TRUE(kwin.PressKey());
        EXPECT_TRUE(WaitFor(kPatience, [&] { return CountText(watcher->ErrorOutput(), line) == 2; }))
            << "not said again in the next idle period";

        if (service) {
            service->Signal(SIGTERM);
            EXPECT_TRUE(WaitFor(kPatience, [&] { return SaverStarts(watcher->ErrorOutput()) == 1; }))
                << "not started once the lock went";
        }
        watcher->Signal(SIGTERM);
        EXPECT_EQ(watcher->WaitForExit(kPatience), 0);
    }
}

}  // namespace
