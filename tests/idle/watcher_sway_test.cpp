// corvaplexine-idle under a headless sway 1.7, whose idleness comes through
// org_kde_kwin_idle (its round with a key is in watcher_sessions_test.cpp):
// the stop signals end it and its saver with 0, the saver gone and waited
// for, even one that ignores SIGTERM; a saver that cannot start, or keeps
// failing at once, is retried at the next idle period and then less often,
// said once, a crash named as a shell names it.
#include "tests/posix/child_process.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/sway_server.h"
#include "tests/idle/protocol_log.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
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

// A saver that is gone after the watcher started: one line each idle
// period, then pauses.
TEST_F(IdleWatcherSwayTest, SaverThatCannotStartIsTriedAtTheNextIdlePeriod)
{
    const std::string saver = sway_->WorkFolder() + "/going-saver";
    std::ofstream(saver) << "#!/bin/sh\nexit 0\n";
    chmod(saver.c_str(), 0755);
    auto watcher = StartWatcher({"--delay", "1", "--saver", saver});
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        return CountMessages(watcher->ErrorOutput(), "org_kde_kwin_idle", "get_idle_timeout") >= 1;
    })) << watcher->ErrorOutput();
    ASSERT_EQ(unlink(saver.c_str()), 0);
    const std::string line = "corvaplexine-idle: cannot start " + saver + ": No such file or directory\n";
    EXPECT_TRUE(WaitFor(kPatience, [&] { return CountText(watcher->ErrorOutput(), line) >= 2; }))
        << watcher->ErrorOutput();
    EXPECT_FALSE(watcher->WaitForExit(0)) << watcher->ErrorOutput();
}

// A stand-in saver, in the work folder, that counts its starts in a file.
struct FailingSaver {
    const char* name;
    const char* end;     // the script's last line
    const char* signal;  // what the watcher says of each end, as a shell would; null for nothing
};

const FailingSaver kFailingSavers[] = {
    {"exits with 3", "exit 3", nullptr},
    {"crashes", "ulimit -c 0; kill -SEGV $$", "Segmentation fault"},
};

// A saver that fails at once: the first three starts come one idle period
// apart, then the watcher says once that it waits longer, and still starts
// it again. A crash is named at each one, as a shell names it.
TEST_F(IdleWatcherSwayTest, SaverFailingAtOnceIsStartedLessOftenSaidOnce)
{
    for (const FailingSaver& failing : kFailingSavers) {
        SCOPED_TRACE(failing.name);
        const std::string starts = sway_->WorkFolder() + "/starts";
        const std::string saver = sway_->WorkFolder() + "/failing-saver";
        std::ofstream(saver) << "#!/bin/sh\necho started >> " << starts << "\n" << failing.end << "\n";
        chmod(saver.c_str(), 0755);
        std::ofstream(starts).close();
        chmod(starts.c_str(), 0666);
        const auto startCount = [&] {
            std::ifstream in(starts);
            return static_cast<long>(
                std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
        };

        auto watcher = StartWatcher({"--delay", "1", "--saver", saver});
        const char* const pausing = "corvaplexine-idle: the saver keeps failing at once";
        ASSERT_TRUE(WaitFor(kPatience, [&] { return CountText(watcher->ErrorOutput(), pausing) == 1; }))
            << watcher->ErrorOutput();
        EXPECT_EQ(startCount(), 3) << "said after the third failure at once";
        const std::string named = "corvaplexine-idle: the saver " + saver + " ended: ";
        if (failing.signal)
            EXPECT_EQ(CountText(watcher->ErrorOutput(), named + failing.signal + "\n"), 3) << watcher->ErrorOutput();
        else
            EXPECT_EQ(CountText(watcher->ErrorOutput(), named), 0) << watcher->ErrorOutput();
        EXPECT_TRUE(WaitFor(kPatience, [&] { return startCount() >= 4; })) << "not started again after the pause";
        EXPECT_EQ(CountText(watcher->ErrorOutput(), pausing), 1) << watcher->ErrorOutput();
        EXPECT_FALSE(watcher->WaitForExit(0));
        watcher->Signal(SIGTERM);
        EXPECT_EQ(watcher->WaitForExit(kPatience), 0);
    }
}

// The saver, or a stand-in that ignores SIGTERM and sleeps; each known by
// its name in /proc once it runs.
struct StubbornSaver {
    const char* name;
    const char* script;   // the stand-in's lines; null for the saver itself
    const char* running;  // its name in /proc/PID/status once it runs
    const char* said;     // what the watcher says when it stops it
};

const StubbornSaver kStubbornSavers[] = {
    {"the saver", nullptr, "Name:\tcorvaplexine-wa", ""},
    {"a saver that ignores SIGTERM", "#!/bin/sh\ntrap '' TERM\nexec sleep 3600\n", "Name:\tsleep",
     "corvaplexine-idle: the saver did not end within 5 seconds of SIGTERM; killed it\n"},
};

// The watcher started with SIGTERM and SIGALRM blocked, as a session may
// start it: its saver starts with nothing blocked (the saver's own end
// after a stop comes by SIGALRM). SIGTERM still ends the watcher, and by
// its end the saver is gone and waited for, even one that ignores SIGTERM.
// The test takes in orphans, so a saver left behind would still be there,
// unwaited for.
TEST_F(IdleWatcherSwayTest, StopEndsAndWaitsForTheSaverStartedWithNothingBlocked)
{
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const StubbornSaver& stubborn : kStubbornSavers) {
        SCOPED_TRACE(stubborn.name);
        std::vector<std::string> args = {"--delay", "1"};
        if (stubborn.script) {
            const std::string saver = sway_->WorkFolder() + "/stubborn-saver";
            std::ofstream(saver) << stubborn.script;
            chmod(saver.c_str(), 0755);
            args.insert(args.end(), {"--saver", saver});
        }
        sigset_t blocked, before;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigaddset(&blocked, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &blocked, &before);
        auto watcher = sway_->Start(watcherPath_, args);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);

        // The watcher's one child, read once it runs as the saver.
        const std::string children = "/proc/" + std::to_string(watcher->Id()) + "/task/" +
                                     std::to_string(watcher->Id()) + "/children";
        pid_t saver = 0;
        std::string name, blockedMask;
        ASSERT_TRUE(WaitFor(kPatience, [&] {
            if (!(std::ifstream(children) >> saver)) return false;
            std::ifstream status("/proc/" + std::to_string(saver) + "/status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("Name:", 0) == 0) name = line;
                if (line.rfind("SigBlk:", 0) == 0) blockedMask = line;
            }
            return name == stubborn.running;
        })) << name << watcher->ErrorOutput();
        EXPECT_EQ(blockedMask, "SigBlk:\t0000000000000000");

        watcher->Signal(SIGTERM);
        EXPECT_EQ(watcher->WaitForExit(kPatience), 0) << watcher->ErrorOutput();
        EXPECT_EQ(kill(saver, 0), -1) << "the saver outlived its watcher, or was not waited for";
        EXPECT_EQ(errno, ESRCH);
        EXPECT_EQ(watcher->ErrorOutput(), stubborn.said);
    }
}

}  // namespace
