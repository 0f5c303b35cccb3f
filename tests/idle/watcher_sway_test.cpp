// corvaplexine-idle under a headless sway 1.7, whose idleness comes through
// org_kde_kwin_idle: it starts the saver after the delay, a key ends the
// saver and the watcher starts it again; the stop signals end both with 0;
// a saver that cannot start, or keeps failing at once, is retried at the
// next idle period and then less often, said once.
#include "tests/posix/child_process.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/sway_server.h"
#include "tests/idle/protocol_log.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const kOneOutput = "output HEADLESS-1 resolution 640x480 position 0 0\n";

class IdleWatcherSwayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sway_ = std::make_unique<SwayServer>(kOneOutput, 1);
        ASSERT_TRUE(sway_->Ready()) << sway_->Log();
        watcherPath_ = sway_->Place(WATCHER_PROGRAM);
        sway_->Place(SAVER_PROGRAM);  // beside the watcher, where it looks first
    }

    // The watcher, with the protocol log of it and of the saver it starts.
    std::unique_ptr<ChildProcess> StartWatcher(const std::vector<std::string>& args)
    {
        return sway_->Start(watcherPath_, args, {{"WAYLAND_DEBUG", "1"}});
    }

    bool Shows(bool cloth) { return WaitForCloth(*sway_, "HEADLESS-1", cloth); }

    std::unique_ptr<SwayServer> sway_;
    std::string watcherPath_;
};

// Starts of the saver in the shared log: each asks for full screen once;
// an end destroys the window.
long SaverStarts(const std::string& log)
{
    return CountMessages(log, "xdg_toplevel", "set_fullscreen");
}

long SaverEnds(const std::string& log)
{
    return CountMessages(log, "xdg_toplevel", "destroy", "", true);
}

TEST_F(IdleWatcherSwayTest, StartsTheSaverWhenIdleAndAgainAfterAKey)
{
    auto watcher = StartWatcher({"--delay", "1"});
    ASSERT_TRUE(Shows(true)) << watcher->ErrorOutput();
    EXPECT_EQ(CountMessages(watcher->ErrorOutput(), "org_kde_kwin_idle", "get_idle_timeout"), 1);
    EXPECT_EQ(CountText(watcher->ErrorOutput(), "ext_idle_notifier"), 0) << "sway 1.7 has no ext-idle-notify-v1";

    ASSERT_EQ(sway_->Run("/usr/bin/wtype", {"a"}), 0);
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        const std::string log = watcher->ErrorOutput();
        return SaverEnds(log) >= 1 && SaverStarts(log) >= 2;
    })) << "not started again after a key";
    EXPECT_TRUE(Shows(true));
    EXPECT_FALSE(watcher->WaitForExit(0)) << watcher->ErrorOutput();
}

struct Stop {
    const char* name;
    int signal;
};

const Stop kStops[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

// With the saver showing, and while it waits for idleness.
TEST_F(IdleWatcherSwayTest, StopSignalsEndTheWatcherAndItsSaverWithZero)
{
    for (const Stop& stop : kStops) {
        SCOPED_TRACE(stop.name);
        auto watcher = StartWatcher({"--delay", "1"});
        ASSERT_TRUE(Shows(true)) << watcher->ErrorOutput();
        watcher->Signal(stop.signal);
        EXPECT_EQ(watcher->WaitForExit(kPatience), 0) << watcher->ErrorOutput();
        EXPECT_TRUE(Shows(false)) << "the saver outlived its watcher";

        auto waiting = StartWatcher({"--delay", "3600"});
        ASSERT_TRUE(WaitFor(kPatience, [&] { return CountMessages(waiting->ErrorOutput(), "org_kde_kwin_idle", "get_idle_timeout") == 1; }));
        waiting->Signal(stop.signal);
        EXPECT_EQ(waiting->WaitForExit(kPatience), 0) << waiting->ErrorOutput();
    }
}

// A saver that cannot be started: one line each idle period, then pauses.
TEST_F(IdleWatcherSwayTest, SaverThatCannotStartIsTriedAtTheNextIdlePeriod)
{
    auto watcher = StartWatcher({"--delay", "1", "--saver", "/nonexistent/corvaplexine-wayland"});
    const char* const line = "corvaplexine-idle: cannot start /nonexistent/corvaplexine-wayland: No such file or directory\n";
    EXPECT_TRUE(WaitFor(kPatience, [&] { return CountText(watcher->ErrorOutput(), line) >= 2; })) << watcher->ErrorOutput();
    EXPECT_FALSE(watcher->WaitForExit(0)) << watcher->ErrorOutput();
}

// A saver that ends with an error at once, each start counted in a file:
// the first three starts come one idle period apart, then the watcher says
// once that it waits longer, and still starts it again.
TEST_F(IdleWatcherSwayTest, SaverFailingAtOnceIsStartedLessOftenSaidOnce)
{
    const std::string starts = sway_->WorkFolder() + "/starts";
    const std::string saver = sway_->WorkFolder() + "/failing-saver";
    std::ofstream(saver) << "#!/bin/sh\necho started >> " << starts << "\nexit 3\n";
    chmod(saver.c_str(), 0755);
    std::ofstream(starts).close();
    chmod(starts.c_str(), 0666);
    const auto startCount = [&] {
        std::ifstream in(starts);
        return static_cast<long>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
    };

    auto watcher = StartWatcher({"--delay", "1", "--saver", saver});
    const char* const pausing = "corvaplexine-idle: the saver keeps failing at once";
    ASSERT_TRUE(WaitFor(kPatience, [&] { return CountText(watcher->ErrorOutput(), pausing) == 1; }))
        << watcher->ErrorOutput();
    EXPECT_EQ(startCount(), 3) << "said after the third failure at once";
    EXPECT_TRUE(WaitFor(kPatience, [&] { return startCount() >= 4; })) << "not started again after the pause";
    EXPECT_EQ(CountText(watcher->ErrorOutput(), pausing), 1) << watcher->ErrorOutput();
    EXPECT_FALSE(watcher->WaitForExit(0));
}

}  // namespace
