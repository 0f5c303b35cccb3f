// corvaplexine-wayland end to end under a headless sway of each test's own:
// what it draws on every output, what ends it and what does not, and how
// it fails.
#include "saver/logic/animation.h"
#include "tests/posix/child_process.h"
#include "tests/posix/silent_socket.h"
#include "tests/wayland/frame_record.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/sway_server.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Two outputs side by side, of different sizes; the second drawn at twice
// its logical size.
const char* const kTwoOutputs =
    "output HEADLESS-1 resolution 640x480 position 0 0\n"
    "output HEADLESS-2 resolution 400x300 position 640 0 scale 2\n";

const char* const kOneOutput = "output HEADLESS-1 resolution 640x480 position 0 0\n";

class WaylandSaverTest : public ::testing::Test {
protected:
    // Starts sway; the saver and the pointer tool are copied where its
    // user may run them.
    void StartSway(const char* configuration, int outputs)
    {
        sway_ = std::make_unique<SwayServer>(configuration, outputs);
        ASSERT_TRUE(sway_->Ready()) << sway_->Log();
        saver_ = sway_->Place(SAVER_PROGRAM);
        pointer_ = sway_->Place(POINTER_PROGRAM);
        sleep_ = sway_->Place(SLEEP_PROGRAM);
    }

    std::unique_ptr<ChildProcess> StartSaver(const std::vector<std::string>& args,
                                             const std::vector<std::pair<std::string, const char*>>& environment = {})
    {
        return sway_->Start(saver_, args, environment);
    }

    std::unique_ptr<SwayServer> host_;  // the sway that sway_ runs in, for outputs that can be unplugged
    std::unique_ptr<SwayServer> sway_;
    std::string saver_;
    std::string pointer_;
    std::string sleep_;
};

// The pixels of a seed after N frames are the frame tool's, on each output
// at its own device pixels: a 640 x 480 output, and a 400 x 300 one of
// scale 2 (200 x 150 logical), which shows the top-left part of the one
// cloth. An output added while it runs (sway makes it 1920 x 1080) gets
// covered, and the cloth starts afresh at the new largest size.
TEST_F(WaylandSaverTest, DrawsTheFrameToolsPixelsOnEveryOutput)
{
    StartSway(kTwoOutputs, 2);
    auto saver = StartSaver({"--seed", "7", "--frames", "10"});
    const Picture small = FrameToolPicture(*sway_, 640, 480, 7, 10);
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-1", small), 0) << saver->ErrorOutput();
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-2", Crop(small, 400, 300)), 0);

    ASSERT_EQ(sway_->Run("/usr/bin/swaymsg", {"create_output"}), 0);
    const Picture large = FrameToolPicture(*sway_, 1920, 1080, 7, 10);
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-3", large), 0) << "the added output is not covered";
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-1", Crop(large, 640, 480)), 0);
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-2", Crop(large, 400, 300)), 0);
    EXPECT_FALSE(saver->WaitForExit(0)) << saver->ErrorOutput();
}

// The seat's keyboard as the saver starts: none, one with no key down, or
// one holding a key down.
enum class StartKeyboard { None, Idle, KeyHeld };

struct Ending {
    const char* name;
    StartKeyboard keyboard;
    bool keyHeld;     // then a key pressed and held, by a keyboard of its own
    int across;       // pixels the pointer moves right after entering
    int down;         // then down
    bool buttonHeld;  // a button pressed and held
    int signal;       // a signal sent, 0 for none
    bool ends;        // the saver ends, with 0
};

const Ending kEndings[] = {
    {"a key pressed and held", StartKeyboard::Idle, true, 0, 0, false, 0, true},
    {"the first key of a keyboard that comes later", StartKeyboard::None, true, 0, 0, false, 0, true},
    {"a key held down as it starts", StartKeyboard::KeyHeld, false, 0, 0, false, 0, false},
    {"a nudge of 4 pixels right", StartKeyboard::None, false, 4, 0, false, 0, false},
    {"a nudge of 4 pixels down", StartKeyboard::None, false, 0, 4, false, 0, false},
    {"a move of 5 pixels right", StartKeyboard::None, false, 5, 0, false, 0, true},
    {"a drift of 5 pixels down", StartKeyboard::None, false, 0, 5, false, 0, true},
    {"a move of 3 right and 2 down", StartKeyboard::None, false, 3, 2, false, 0, true},
    {"a move of 40 pixels", StartKeyboard::None, false, 40, 0, false, 0, true},
    {"a button pressed and held", StartKeyboard::None, false, 0, 0, true, 0, true},
    {"SIGTERM", StartKeyboard::None, false, 0, 0, false, SIGTERM, true},
    {"SIGINT", StartKeyboard::None, false, 0, 0, false, SIGINT, true},
    {"SIGHUP", StartKeyboard::None, false, 0, 0, false, SIGHUP, true},
};

bool Has(const ChildProcess& saver, const char* pattern)
{
    return std::regex_search(saver.ErrorOutput(), std::regex(pattern));
}

// The end of what the saver wrote, for a failure's message: with its
// protocol log, the last of it.
std::string Tail(const ChildProcess& saver)
{
    const std::string error = saver.ErrorOutput();
    return error.substr(error.size() - std::min<std::size_t>(error.size(), 3000));
}

// wtype has sent its keys, each a roundtrip the compositor answered, once
// it sleeps (its -s, the only sleep it makes).
bool Sleeping(const ChildProcess& process)
{
    long call = -1;
    std::ifstream("/proc/" + std::to_string(process.Id()) + "/syscall") >> call;
    return call == SYS_clock_nanosleep || call == SYS_nanosleep;
}

// A keyboard of its own that holds the key down (or, with no key, has none
// down) until it is killed; it returns once the compositor has the press.
std::unique_ptr<ChildProcess> HoldKey(const SwayServer& sway, const char* key)
{
    std::vector<std::string> args;
    if (key) args = {"-P", key};
    args.insert(args.end(), {"-s", "3600000"});
    auto keyboard = sway.Start("/usr/bin/wtype", args);
    EXPECT_TRUE(WaitFor(kPatience, [&] { return Sleeping(*keyboard); })) << keyboard->ErrorOutput();
    return keyboard;
}

// Gives the seat a pointer, which enters the saver where the cursor is,
// then moves it or presses its button. The saver's protocol log
// (WAYLAND_DEBUG) says when the pointer entered, so that nothing comes
// before the saver listens.
std::unique_ptr<ChildProcess> UsePointer(const SwayServer& sway, const std::string& tool, const ChildProcess& saver,
                                         const Ending& ending)
{
    std::vector<std::string> args = {std::to_string(ending.across), std::to_string(ending.down)};
    if (ending.buttonHeld) args = {"press"};
    args.push_back(sway.WorkFolder());
    auto pointer = sway.Start(tool, args);
    EXPECT_TRUE(WaitFor(kPatience, [&] { return Has(saver, R"(wl_pointer@[0-9]+\.enter\()"); })) << Tail(saver);
    std::ofstream(sway.WorkFolder() + "/move");
    if (!ending.buttonHeld) {
        EXPECT_EQ(pointer->WaitForExit(kPatience), 0) << pointer->ErrorOutput();
    }
    return pointer;
}

// What ends the saver: a key or a button as it goes down, with no release
// needed; a move of more than 4 pixels, across plus down; a key that a
// keyboard coming later holds down as it comes; a stop signal. A key
// already down as it starts (the one that started it, say) does not.
TEST_F(WaylandSaverTest, EndsWithZeroOnInputAndSignalsButNotOnANudge)
{
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        StartSway(kOneOutput, 1);
        std::unique_ptr<ChildProcess> keyboard;
        if (ending.keyboard != StartKeyboard::None)
            keyboard = HoldKey(*sway_, ending.keyboard == StartKeyboard::KeyHeld ? "space" : nullptr);
        auto saver = sway_->Start(saver_, {}, {{"WAYLAND_DEBUG", "1"}});
        ASSERT_TRUE(WaitForCloth(*sway_, "HEADLESS-1")) << Tail(*saver);
        std::unique_ptr<ChildProcess> device;
        if (ending.keyboard != StartKeyboard::None) {
            // The saver has its keyboard's focus, with the key held, if any.
            const char* const enter = ending.keyboard == StartKeyboard::KeyHeld
                                          ? R"(wl_keyboard@[0-9]+\.enter\([^)]*array\[[1-9])"
                                          : R"(wl_keyboard@[0-9]+\.enter\()";
            ASSERT_TRUE(WaitFor(kPatience, [&] { return Has(*saver, enter); })) << Tail(*saver);
        }
        if (ending.keyHeld) device = HoldKey(*sway_, "x");
        if (ending.across || ending.down || ending.buttonHeld) device = UsePointer(*sway_, pointer_, *saver, ending);
        if (ending.signal) saver->Signal(ending.signal);
        if (ending.ends) {
            EXPECT_EQ(saver->WaitForExit(kPatience), 0) << Tail(*saver);
        } else {
            // Still drawing after the input: a new picture comes.
            const Picture before = Shot(*sway_, "HEADLESS-1");
            EXPECT_TRUE(WaitFor(kPatience, [&] { return DifferentPixels(Shot(*sway_, "HEADLESS-1"), before) > 0; }));
            EXPECT_FALSE(saver->WaitForExit(0)) << Tail(*saver);
        }
        sway_.reset();
    }
}

// Waits until the client, run with WAYLAND_DEBUG, has attached a picture
// to a surface.
bool WaitUntilShowing(const ChildProcess& client)
{
    return WaitFor(kPatience, [&] { return Has(client, R"(-> wl_surface@[0-9]+\.attach\(wl_buffer)"); });
}

// One saver per session: a second one, as an idle daemon starts after a
// pointer nudge, ends at once with 0 without a word to the compositor
// (its protocol log stays empty), while a --window, which is no saver,
// neither holds nor heeds the lock. A saver killed outright keeps no one
// out. A second session of the same user, with the same runtime folder,
// has a saver of its own while the first one's shows.
TEST_F(WaylandSaverTest, OneSaverPerSession)
{
    StartSway(kOneOutput, 1);
    const std::vector<std::pair<std::string, const char*>> debug = {{"WAYLAND_DEBUG", "1"}};
    auto window = sway_->Start(saver_, {"--window"}, debug);
    ASSERT_TRUE(WaitUntilShowing(*window)) << window->ErrorOutput().substr(0, 2000);
    auto first = sway_->Start(saver_, {}, debug);
    ASSERT_TRUE(WaitUntilShowing(*first)) << first->ErrorOutput().substr(0, 2000);

    auto second = sway_->Start(saver_, {}, debug);
    EXPECT_EQ(second->WaitForExit(kPatience), 0);
    EXPECT_EQ(second->ErrorOutput().substr(0, 2000), "");
    auto secondWindow = sway_->Start(saver_, {"--window"}, debug);
    EXPECT_TRUE(WaitUntilShowing(*secondWindow)) << secondWindow->ErrorOutput().substr(0, 2000);
    EXPECT_FALSE(first->WaitForExit(0));
    EXPECT_FALSE(window->WaitForExit(0));

    first->Signal(SIGKILL);
    first->WaitForExit(kPatience);
    ASSERT_TRUE(first->Exited());
    auto third = sway_->Start(saver_, {}, debug);
    EXPECT_TRUE(WaitUntilShowing(*third)) << third->ErrorOutput().substr(0, 2000);

    SwayServer other(kOneOutput, 1, nullptr, sway_.get());
    ASSERT_TRUE(other.Ready()) << other.Log();
    auto otherSaver = other.Start(other.Place(SAVER_PROGRAM), {});
    EXPECT_TRUE(WaitForCloth(other, "HEADLESS-1")) << otherSaver->ErrorOutput();
    EXPECT_FALSE(otherSaver->WaitForExit(0)) << otherSaver->ErrorOutput();
    EXPECT_FALSE(third->WaitForExit(0));
}

// An output whose scale changes while the saver shows is drawn again at
// its device pixels under the new scale: HEADLESS-1 from 1 to 2 (320 x 240
// logical), HEADLESS-2 from 2 to 1 (400 x 300 logical). The device sizes
// stay, and so do the pixels. The saver's protocol log says when the
// compositor has given both views their new logical sizes, so that the
// pictures compared are those after the change.
TEST_F(WaylandSaverTest, DrawsAnOutputAgainAtItsNewScale)
{
    StartSway(kTwoOutputs, 2);
    auto saver = StartSaver({"--seed", "7", "--frames", "10"}, {{"WAYLAND_DEBUG", "1"}});
    const Picture expected = FrameToolPicture(*sway_, 640, 480, 7, 10);
    ASSERT_EQ(WaitForPicture(*sway_, "HEADLESS-1", expected), 0) << Tail(*saver);
    ASSERT_EQ(sway_->Run("/usr/bin/swaymsg", {"output HEADLESS-1 scale 2, output HEADLESS-2 scale 1"}), 0);
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        return Has(*saver, R"(xdg_toplevel@[0-9]+\.configure\(320, 240,)") &&
               Has(*saver, R"(xdg_toplevel@[0-9]+\.configure\(400, 300,)");
    })) << Tail(*saver);
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-1", expected), 0);
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-2", Crop(expected, 400, 300)), 0);
    EXPECT_FALSE(saver->WaitForExit(0)) << Tail(*saver);
}

// The frames' pacing as the protocol log records it, over two outputs, one
// of which refreshes 5 times a second, so that its frame callbacks come far
// more slowly than the saver's steps: no surface commits again before the
// frame callback of its last commit is done, and no buffer is attached
// again before the compositor released it.
TEST_F(WaylandSaverTest, CommitsOnlyWhenAFrameIsAskedForAndBuffersOnlyOnceReleased)
{
    StartSway("output HEADLESS-1 resolution 640x480 position 0 0\n"
              "output HEADLESS-2 mode --custom 400x300@5Hz position 640 0 scale 2\n",
              2);
    auto saver = StartSaver({}, {{"WAYLAND_DEBUG", "1"}});
    // 10 frames or more on each output: buffers swapped back and forth.
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        const FrameRecord record = ReadFrameRecord(saver->ErrorOutput());
        return record.commits.size() == 2 &&
               std::all_of(record.commits.begin(), record.commits.end(),
                           [](const auto& surface) { return surface.second >= 10; });
    })) << Tail(*saver);
    saver->Signal(SIGTERM);
    ASSERT_EQ(saver->WaitForExit(kPatience), 0) << Tail(*saver);
    const FrameRecord record = ReadFrameRecord(saver->ErrorOutput());
    EXPECT_EQ(record.breaches, std::vector<std::string>{});
}

// The number of frames committed in the log after the first offset bytes.
int CommitsAfter(const ChildProcess& saver, std::size_t offset)
{
    const std::string log = saver.ErrorOutput();
    int commits = 0;
    for (const auto& surface : ReadFrameRecord(log.substr(std::min(offset, log.size()))).commits)
        commits += surface.second;
    return commits;
}

// The process is stopped by a signal.
bool Stopped(const ChildProcess& process)
{
    std::ifstream stat("/proc/" + std::to_string(process.Id()) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    return state == "T";
}

// After a stall (stopped for a second, then continued) the saver steps at
// its 33 ms pace again, not in a burst that makes up for the steps
// missed; the compositor would take a burst, asking for a frame at every
// refresh (60 a second). Its steps are never closer than 33 ms on average
// from the first after the continue, so the frames committed since then
// are at most one per 33 ms of the time that passed, one more for that
// first step, and one for a frame painted just before the stop; a load
// can only make them fewer. Two more spare a picture shown again, as
// after a configure.
TEST_F(WaylandSaverTest, StepsAtItsPaceAgainAfterAStall)
{
    using Clock = std::chrono::steady_clock;
    StartSway(kOneOutput, 1);
    auto saver = StartSaver({}, {{"WAYLAND_DEBUG", "1"}});
    ASSERT_TRUE(WaitFor(kPatience, [&] { return CommitsAfter(*saver, 0) >= 10; })) << Tail(*saver);
    saver->Signal(SIGSTOP);
    ASSERT_TRUE(WaitFor(kPatience, [&] { return Stopped(*saver); }));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::size_t offset = saver->ErrorOutput().size();
    const Clock::time_point continued = Clock::now();
    saver->Signal(SIGCONT);
    int commits = 0;
    Clock::duration passed{};
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        commits = CommitsAfter(*saver, offset);
        passed = Clock::now() - continued;
        return commits >= 40;
    })) << Tail(*saver);
    EXPECT_LE(commits, passed / std::chrono::milliseconds(33) + 4)
        << commits << " frames in " << std::chrono::duration_cast<std::chrono::milliseconds>(passed).count()
        << " ms";
}

// The saver's views in sway's tree; -1 when swaymsg fails.
int CountViews(const SwayServer& sway)
{
    auto message = sway.Start("/usr/bin/swaymsg", {"-t", "get_tree"});
    if (message->WaitForExit(kPatience) != 0) return -1;
    const std::string tree = message->Output();
    const std::string view = "\"app_id\": \"corvaplexine\"";
    int count = 0;
    for (std::size_t at = tree.find(view); at != std::string::npos; at = tree.find(view, at + 1)) ++count;
    return count;
}

// An output unplugged while the saver shows takes its view with it, and the
// rest goes on drawing: a surface whose output has gone gets no more frame
// callbacks, and the saver must not wait for them. sway 1.7 cannot unplug
// or even disable a headless output (its wlroots refuses the commit), so
// the saver's sway runs inside a headless one, its two outputs windows
// there; the host closes one.
TEST_F(WaylandSaverTest, LetsAnUnpluggedOutputsViewGoAndDrawsOn)
{
    host_ = std::make_unique<SwayServer>(kOneOutput, 1);
    ASSERT_TRUE(host_->Ready()) << host_->Log();
    sway_ = std::make_unique<SwayServer>("", 2, host_.get());
    ASSERT_TRUE(sway_->Ready()) << sway_->Log();
    saver_ = sway_->Place(SAVER_PROGRAM);
    auto saver = StartSaver({});
    ASSERT_TRUE(WaitForCloth(*sway_, "WL-1") && WaitForCloth(*sway_, "WL-2")) << saver->ErrorOutput();
    ASSERT_EQ(CountViews(*sway_), 2);

    ASSERT_EQ(host_->Run("/usr/bin/swaymsg", {R"([title="WL-2$"] kill)"}), 0);
    EXPECT_TRUE(WaitFor(kPatience, [&] { return CountViews(*sway_) == 1; })) << saver->ErrorOutput();
    // WL-1 shows new pictures, again and again.
    for (int i = 0; i < 3; ++i) {
        const Picture before = Shot(*sway_, "WL-1");
        EXPECT_TRUE(WaitFor(kPatience, [&] { return DifferentPixels(Shot(*sway_, "WL-1"), before) > 0; }));
    }
    EXPECT_FALSE(saver->WaitForExit(0)) << saver->ErrorOutput();
}

// A line of /proc/PID/status in KiB: VmRSS, VmHWM; -1 without it.
long StatusKilobytes(const ChildProcess& process, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(process.Id()) + "/status");
    std::string name;
    long value = -1;
    while (status >> name) {
        if (name == field + ":") {
            status >> value;
            return value;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

// Memory given back when the largest output shrinks: at 4096 x 4096 the
// cloth and each of the two buffers take 64 MiB; once the output is
// 640 x 480 the saver's resident memory falls under 32 MiB.
TEST_F(WaylandSaverTest, GivesMemoryBackWhenTheLargestOutputShrinks)
{
    StartSway("output HEADLESS-1 resolution 4096x4096 position 0 0\n", 1);
    // AddressSanitizer would hold freed memory back in its quarantine.
    auto saver = StartSaver({}, {{"WAYLAND_DEBUG", "1"}, {"ASAN_OPTIONS", "quarantine_size_mb=0"}});
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        return Has(*saver, R"(-> wl_surface@[0-9]+\.attach\(wl_buffer)") &&
               StatusKilobytes(*saver, "VmHWM") > 150 * 1024;
    })) << Tail(*saver);
    ASSERT_EQ(sway_->Run("/usr/bin/swaymsg", {"output HEADLESS-1 resolution 640x480"}), 0);
    ASSERT_TRUE(WaitFor(kPatience, [&] { return Has(*saver, R"(create_buffer\([^)]*, 640, 480, 2560,)"); }))
        << Tail(*saver);
    long resident = -1;
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        resident = StatusKilobytes(*saver, "VmRSS");
        return resident >= 0 && resident < 32 * 1024;
    })) << resident << " KiB resident after the shrink";
    EXPECT_FALSE(saver->WaitForExit(0)) << Tail(*saver);
}

// sway leaves the size of a full-screen window to the saver until it
// first shows: the saver takes its output's, so that its cloth starts once,
// at that size, and no buffer is ever of another.
TEST_F(WaylandSaverTest, StartsOnceAtTheOutputsSize)
{
    StartSway(kOneOutput, 1);
    auto saver = StartSaver({"--seed", "7", "--frames", "10"}, {{"WAYLAND_DEBUG", "1"}});
    EXPECT_EQ(WaitForPicture(*sway_, "HEADLESS-1", FrameToolPicture(*sway_, 640, 480, 7, 10)), 0) << Tail(*saver);
    const std::string log = saver->ErrorOutput();
    EXPECT_TRUE(Has(*saver, R"(xdg_toplevel@[0-9]+\.configure\(0, 0,)")) << "sway now gives the size at once";
    const auto count = [&](const char* pattern) {
        const std::regex wanted(pattern);
        return std::distance(std::sregex_iterator(log.begin(), log.end(), wanted), std::sregex_iterator());
    };
    const auto buffers = count(R"(create_buffer\()");
    const auto outputSized = count(R"(create_buffer\([^)]*, 640, 480, 2560,)");
    EXPECT_EQ(buffers, 2) << Tail(*saver);
    EXPECT_EQ(outputSized, 2) << Tail(*saver);
    EXPECT_FALSE(saver->WaitForExit(0)) << Tail(*saver);
}

// A window made larger than the largest frame side draws at that side in
// its top-left part, and runs on, as the X11 saver does. Its cloth's start
// and its first picture, a copy of 1 GiB into fresh shared memory, take
// seconds of a core on a quiet machine and over a minute on a loaded one:
// its waits have a longer limit.
TEST_F(WaylandSaverTest, AWindowBeyondTheLargestFrameIsDrawnAtIt)
{
    const double patience = 5 * kPatience;
    StartSway("output HEADLESS-1 resolution 640x480 position 0 0\nfloating_maximum_size -1 x -1\n", 1);
    auto window = StartSaver({"--window", "--frames", "1"}, {{"WAYLAND_DEBUG", "1"}});
    const std::string side = std::to_string(kMaxFrameSide);
    const std::regex created("create_buffer\\(new id wl_buffer@[0-9]+, 0, " + side + ", " + side + ", ");
    // sway sizes a window again when it first maps it: a resize asked for
    // before then is lost, so it is asked again until the window has it.
    // The buffers are made once the cloth has started at the largest side.
    std::size_t createdAt = 0;  // where the log says so
    EXPECT_TRUE(WaitFor(patience, [&] {
        if (!Has(*window, R"(configure\(20000, 20000,)")) {
            sway_->Run("/usr/bin/swaymsg", {"[app_id=corvaplexine] floating enable, resize set 20000 20000"});
            return false;
        }
        const std::string log = window->ErrorOutput();
        std::smatch match;
        if (!std::regex_search(log, match, created)) return false;
        createdAt = static_cast<std::size_t>(match.position(0));
        return true;
    })) << Tail(*window);
    // Then its picture goes to the compositor.
    EXPECT_TRUE(WaitFor(patience, [&] {
        const std::string log = window->ErrorOutput();
        return log.find("-> wl_surface", createdAt) != std::string::npos &&
               std::regex_search(log.substr(createdAt), std::regex(R"(-> wl_surface@[0-9]+\.attach)"));
    })) << Tail(*window);
    EXPECT_FALSE(window->WaitForExit(0)) << Tail(*window);
}

// A compositor that dies ends the saver with one line and 1, without a
// hang or a spin.
TEST_F(WaylandSaverTest, EndsWithOneLineWhenTheCompositorDies)
{
    StartSway(kOneOutput, 1);
    auto saver = StartSaver({});
    ASSERT_TRUE(WaitForCloth(*sway_, "HEADLESS-1")) << saver->ErrorOutput();
    sway_->Kill();
    EXPECT_EQ(saver->WaitForExit(kPatience), 1);
    EXPECT_EQ(saver->ErrorOutput(), "corvaplexine-wayland: the compositor closed the connection\n");
}

// The README's recipe, its times made short: swayidle -w, with the saver
// started in the background so that waiting holds back neither the lock
// nor before-sleep. swayidle starts the saver after a second without input,
// and a key ends it with 0.
TEST_F(WaylandSaverTest, StartedBySwayidleAndEndedByAKey)
{
    StartSway(kOneOutput, 1);
    const std::string code = sway_->WorkFolder() + "/code";
    auto idle = sway_->Start("/usr/bin/swayidle", {"-w", "timeout", "1", "(" + saver_ + "; echo $? >" + code + ") &"});
    ASSERT_TRUE(WaitForCloth(*sway_, "HEADLESS-1")) << idle->ErrorOutput();
    std::string written;
    // A key typed before the saver has its keyboard is lost: typed again
    // until the saver has ended.
    WaitFor(kPatience, [&] {
        sway_->Run("/usr/bin/wtype", {"x"});
        std::ifstream(code) >> written;
        return !written.empty();
    });
    EXPECT_EQ(written, "0");
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct LockingCase {
    const char* name;
    const char* lockAfter;  // seconds without input before the timeout's lock
    int nudges;             // 1-pixel pointer nudges while the saver shows
    bool sleep;             // logind's word that the machine goes to sleep
};

const LockingCase kLockingCases[] = {
    {"the lock's timeout, after two nudges", "5", 2, false},
    {"before sleep", "3600", 0, true},
};

// The README's recipe locks while the saver shows, with swaylock (a solid
// red screen): at the lock's timeout, and on before-sleep, which swayidle
// runs on logind's PrepareForSleep, here sent on a bus of the test's own
// that swayidle takes for the system bus. A pointer nudge under the
// saver's tolerance restarts swayidle's timer, and the saver it starts a
// second later ends at once: each start and end is noted in a log, and the
// first saver never ends.
TEST_F(WaylandSaverTest, TheRecipeLocksWhileTheSaverShows)
{
    for (const LockingCase& test : kLockingCases) {
        SCOPED_TRACE(test.name);
        StartSway(kOneOutput, 1);
        const std::string work = sway_->WorkFolder();
        const std::string log = work + "/log";
        const std::string address = "unix:path=" + work + "/bus";
        const std::vector<std::pair<std::string, const char*>> bus = {{"DBUS_SYSTEM_BUS_ADDRESS", address.c_str()}};
        const auto daemon = sway_->StartBus(work + "/bus");
        ASSERT_TRUE(daemon);

        const std::string lock = "swaylock -f -c ff0000";
        auto idle = sway_->Start("/usr/bin/swayidle",
                                 {"-w", "timeout", "1",
                                  "echo start >>" + log + "; (" + saver_ + "; echo end $? >>" + log + ") &",
                                  "timeout", test.lockAfter, lock, "before-sleep", lock},
                                 bus);
        ASSERT_TRUE(WaitForCloth(*sway_, "HEADLESS-1")) << idle->ErrorOutput();
        std::string expected = "start\n";
        for (int nudge = 0; nudge < test.nudges; ++nudge) {
            std::ofstream(work + "/move");
            EXPECT_EQ(sway_->Run(pointer_, {"1", "0", work}), 0);
            expected += "start\nend 0\n";
            EXPECT_TRUE(WaitFor(kPatience, [&] { return ReadText(log) == expected; })) << ReadText(log);
        }
        if (test.sleep) {
            auto sleep = sway_->Start(sleep_, {}, bus);
            EXPECT_EQ(sleep->WaitForExit(kPatience), 0) << sleep->ErrorOutput();
        }

        EXPECT_TRUE(WaitFor(kPatience, [&] {
            const Picture shot = Shot(*sway_, "HEADLESS-1");
            return CountColours(shot) == 1 && shot.pixels[0] == 0xFF0000u;
        })) << idle->ErrorOutput();
        EXPECT_EQ(ReadText(log), expected) << "the saver ended, or a second one stayed";
        sway_.reset();
    }
}

struct Refusal {
    std::vector<std::string> args;
    const char* runtime;  // XDG_RUNTIME_DIR, empty of sockets; null for none
    int code;
    const char* line;
};

// Without a compositor, or with a bad command line, it ends at once with
// one line.
TEST(WaylandSaverRefusalTest, RefusesWithOneLine)
{
    char runtime[] = "/tmp/corvaplexine-runtime-XXXXXX";
    ASSERT_TRUE(mkdtemp(runtime));
    const Refusal refusals[] = {
        {{}, runtime, 1, "corvaplexine-wayland: cannot connect to a Wayland compositor\n"},
        {{}, nullptr, 1, nullptr},
        {{"--speed", "999"}, nullptr, 2, nullptr},
        {{"--bogus"}, nullptr, 2, nullptr},
        {{"--seed"}, nullptr, 2, nullptr},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.args.empty() ? "no compositor" : refusal.args[0]);
        ChildProcess saver(SAVER_PROGRAM, refusal.args, "",
                           {{"XDG_RUNTIME_DIR", refusal.runtime}, {"WAYLAND_DISPLAY", nullptr}});
        EXPECT_EQ(saver.WaitForExit(kPatience), refusal.code);
        const std::string error = saver.ErrorOutput();
        if (refusal.line)
            EXPECT_EQ(error, refusal.line);
        else
            EXPECT_EQ(error.rfind("corvaplexine-wayland: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    }
    rmdir(runtime);
}

// A socket that accepts but never speaks Wayland: the saver gives up after
// a few seconds with one line and 1, instead of waiting for ever.
TEST(WaylandSaverRefusalTest, GivesUpOnASocketThatNeverAnswers)
{
    char runtime[] = "/tmp/corvaplexine-runtime-XXXXXX";
    ASSERT_TRUE(mkdtemp(runtime));
    {
        const SilentSocket silent(std::string(runtime) + "/silent");
        ASSERT_TRUE(silent.Listening());
        ChildProcess saver(SAVER_PROGRAM, {}, "", {{"XDG_RUNTIME_DIR", runtime}, {"WAYLAND_DISPLAY", "silent"}});
        EXPECT_EQ(saver.WaitForExit(kPatience), 1);
        EXPECT_EQ(saver.ErrorOutput(), "corvaplexine-wayland: the compositor did not answer within 5 seconds\n");
    }
    std::filesystem::remove_all(runtime);
}

}  // namespace
