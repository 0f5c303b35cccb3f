// corvaplexine-idle under GNOME Shell 43, headless, as people run GNOME:
// the shell's top bar, its overview (where a session starts) and its lock
// screen, on our stand-in for the display manager (mutter_session.h).
// Under the shell the watcher covers the whole screen, the top bar too,
// with the overview open when it starts; a key ends the saver and it starts
// again; it never starts over the locked session, nor while an idle
// inhibitor is held. Headless gnome-shell keeps every frame a client draws
// through shared memory, so each test has a shell of its own, and the saver
// stands still after a few frames.
#include "tests/idle/protocol_log.h"
#include "tests/posix/child_process.h"
#include "tests/posix/pictures.h"
#include "tests/posix/wait_for.h"
#include "tests/wayland/mutter_session.h"
#include "tests/wayland/output_pictures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const unsigned kSeed = 7;
const int kFrames = 10;

long SaverStarts(const std::string& log)
{
    return CountMessages(log, "xdg_toplevel", "set_fullscreen");
}

class IdleWatcherGnomeShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session_ = std::make_unique<MutterSession>(GnomeCompositor::Shell);
        ASSERT_TRUE(session_->Ready()) << session_->Log();
        watcherPath_ = session_->Place(WATCHER_PROGRAM);
        // The saver the watcher starts: ours, at a fixed seed, standing
        // still after a few frames.
        const std::string saver = session_->Place(SAVER_PROGRAM);
        saverPath_ = session_->WorkFolder() + "/still-saver";
        std::ofstream(saverPath_) << "#!/bin/sh\nexec " << saver << " --seed " << kSeed << " --frames " << kFrames
                                  << "\n";
        std::filesystem::permissions(saverPath_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
    }

    std::unique_ptr<ChildProcess> StartWatcher()
    {
        return session_->Start(watcherPath_, {"--delay", "1", "--saver", saverPath_}, {{"WAYLAND_DEBUG", "1"}});
    }

    // What gdbus prints for a call on the session bus; empty if it fails.
    std::string Call(const std::string& name, const std::string& path, const std::string& method,
                     const std::vector<std::string>& args = {})
    {
        // Locking waits for the lock screen's animation: slow on a loaded
        // machine, past gdbus's own 25 seconds.
        std::vector<std::string> call = {"call",          "--session", "--timeout", "60",   "--dest",
                                         name,            "--object-path", path,   "--method", method};
        call.insert(call.end(), args.begin(), args.end());
        auto gdbus = session_->Start("/usr/bin/gdbus", call);
        return gdbus->WaitForExit(kPatience) == 0 ? gdbus->Output() : "";
    }

    std::string OverviewActive()
    {
        return Call("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties.Get",
                    {"org.gnome.Shell", "OverviewActive"});
    }

    // The shell's own word on its lock screen.
    std::string ShieldActive()
    {
        return Call("org.gnome.Shell.ScreenShield", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver.GetActive");
    }

    std::string BusCall(const std::string& method, const std::string& name)
    {
        return Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus." + method, {name});
    }

    std::unique_ptr<MutterSession> session_;
    std::string watcherPath_;
    std::string saverPath_;
};

// The session starts in the overview, where a window shows only as a
// thumbnail: the watcher closes it, and the saver's pixels are the frame
// tool's over the whole 1920 x 1080, where the top bar was. A key given
// through Mutter's remote desktop ends it, and the watcher starts it again.
TEST_F(IdleWatcherGnomeShellTest, CoversTheWholeScreenFromTheOverviewAndStartsAgainAfterAKey)
{
    ASSERT_TRUE(WaitFor(kPatience, [&] { return OverviewActive() == "(<true>,)\n"; }))
        << "the session did not start in the overview";
    const Picture expected = FrameToolPicture(*session_, 1920, 1080, kSeed, kFrames);
    ASSERT_EQ(expected.width, 1920);

    auto watcher = StartWatcher();
    EXPECT_EQ(WaitForPicture(*session_, "screen", expected), 0)
        << "the screen is not the frame tool's picture: " << session_->WorkFolder() << "/screen.png\n"
        << watcher->ErrorOutput();
    EXPECT_EQ(OverviewActive(), "(<false>,)\n");
    // Kept for the documents.
    std::filesystem::create_directories(SCREENSHOT_FOLDER);
    std::filesystem::copy_file(session_->WorkFolder() + "/screen.png", SCREENSHOT_FOLDER "/gnome-shell.png",
                               std::filesystem::copy_options::overwrite_existing);

    auto key = session_->Start(PRESS_KEY_PROGRAM, {});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return key->Output() == "pressed\n" || key->Exited(); }));
    ASSERT_EQ(key->Output(), "pressed\n") << key->ErrorOutput();
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        const std::string log = watcher->ErrorOutput();
        return CountMessages(log, "xdg_toplevel", "destroy", "", true) == 1 && SaverStarts(log) == 2;
    })) << "a key did not end the saver, or the watcher did not start it again";
    key->Signal(SIGTERM);
    EXPECT_EQ(WaitForPicture(*session_, "screen", expected), 0) << "the saver started again does not cover the screen";

    watcher->Signal(SIGTERM);
    EXPECT_EQ(watcher->WaitForExit(kPatience), 0);
}

// Locked through org.gnome.ScreenSaver.Lock. That name is a proxy that the
// bus starts on demand and that is often not running; the shell's own
// ScreenShield says whether the session is locked. The proxy is ended once
// the lock is on, as in a session that locked by itself (Super+L, or its
// own delay), and the watcher asks the shell at every idle period and
// starts nothing.
TEST_F(IdleWatcherGnomeShellTest, NeverStartsOverTheLockedSession)
{
    // The shell offers its lock only beside systemd's login manager, which
    // it finds by this folder.
    if (!std::filesystem::exists("/run/systemd/seats"))
        GTEST_SKIP() << "no /run/systemd/seats: GNOME Shell offers no lock screen without systemd-logind";
    ASSERT_EQ(Call("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver.Lock"), "()\n");
    ASSERT_TRUE(WaitFor(kPatience, [&] { return ShieldActive() == "(true,)\n"; })) << session_->Log();
    const std::string owner = BusCall("GetConnectionUnixProcessID", "org.gnome.ScreenSaver");
    ASSERT_EQ(owner.rfind("(uint32 ", 0), 0u) << owner;
    kill(std::stoi(owner.substr(8)), SIGTERM);
    ASSERT_TRUE(WaitFor(kPatience, [&] { return BusCall("NameHasOwner", "org.gnome.ScreenSaver") == "(false,)\n"; }));

    auto monitor = session_->Start("/usr/bin/dbus-monitor", {"--session", "type='method_call',member='GetActive'"});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return CountText(monitor->Output(), "NameAcquired") >= 1; }));
    auto watcher = StartWatcher();
    // Three checks before a start, each asking the shell.
    const auto askedTheShell = [&] { return CountText(monitor->Output(), "destination=org.gnome.Shell.ScreenShield"); };
    EXPECT_TRUE(WaitFor(kPatience, [&] { return askedTheShell() >= 3 || SaverStarts(watcher->ErrorOutput()) > 0; }))
        << monitor->Output();
    EXPECT_EQ(SaverStarts(watcher->ErrorOutput()), 0) << "started over the lock screen";
    EXPECT_EQ(ShieldActive(), "(true,)\n");
    EXPECT_EQ(BusCall("NameHasOwner", "org.gnome.ScreenSaver"), "(false,)\n") << "the proxy was started again";
}

// While a program holds an idle inhibitor in the session manager, Mutter
// holds back its idle watches: the watcher's watch is armed, as the bus's
// monitor shows, and the session stays idle for three delays without a
// saver; once the inhibitor goes, the saver starts.
TEST_F(IdleWatcherGnomeShellTest, AnIdleInhibitorKeepsTheSaverAway)
{
    auto inhibitor = session_->Start("/usr/bin/gnome-session-inhibit", {"--inhibit", "idle", "--inhibit-only"});
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        return Call("org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager.IsInhibited",
                    {"8"}) == "(true,)\n";
    })) << inhibitor->ErrorOutput();
    auto monitor = session_->Start("/usr/bin/dbus-monitor", {"--session", "type='method_call',member='AddIdleWatch'"});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return CountText(monitor->Output(), "NameAcquired") >= 1; }));

    auto watcher = StartWatcher();
    ASSERT_TRUE(WaitFor(kPatience, [&] { return CountText(monitor->Output(), "member=AddIdleWatch") >= 1; }))
        << watcher->ErrorOutput() << monitor->ErrorOutput();
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        const std::string idle = Call("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                                      "org.gnome.Mutter.IdleMonitor.GetIdletime");
        return idle.rfind("(uint64 ", 0) == 0 && std::stol(idle.substr(8)) > 3000;
    }));
    EXPECT_EQ(SaverStarts(watcher->ErrorOutput()), 0) << "started over an inhibitor";

    inhibitor->Signal(SIGTERM);
    EXPECT_TRUE(WaitFor(kPatience, [&] { return SaverStarts(watcher->ErrorOutput()) == 1; }))
        << "not started once the inhibitor went";
}

}  // namespace
