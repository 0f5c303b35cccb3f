// The wallpaper in Plasma's own programs under a headless KWin of each
// test's own, as the user nobody when run as root: the lock screen's greeter
// in its testing mode, a real lock through org.freedesktop.ScreenSaver and
// its unlock through logind (a stand-in on KWin's system bus), plasmashell's
// desktop, and the item in a window that KWin minimises. The QML module is
// found through QML2_IMPORT_PATH, the wallpaper package under the test's
// HOME, as a user's own install.
#include "saver/logic/animation.h"
#include "tests/posix/child_process.h"
#include "tests/posix/wait_for.h"
#include "tests/wayland/kwin_server.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/test_folder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Gives the tree to the session's user, who may then write beside it.
void GiveTo(const fs::path& root, const std::optional<std::string>& user)
{
    if (!user) return;
    const passwd* entry = getpwnam(user->c_str());
    if (!entry) return;
    if (lchown(root.c_str(), entry->pw_uid, entry->pw_gid) != 0) return;
    for (const auto& file : fs::recursive_directory_iterator(root))
        if (lchown(file.path().c_str(), entry->pw_uid, entry->pw_gid) != 0) return;
}

// The pixels of two pictures of one size that differ inside the box
// (x from left to right, y from top to bottom) and outside it.
struct Differences {
    long inside = -1;
    long outside = -1;
};

Differences Compare(const Picture& a, const Picture& b, int left, int top, int right, int bottom)
{
    Differences d;
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return d;
    d.inside = d.outside = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            if (a.pixels[i] == b.pixels[i]) continue;
            const bool in = x >= left && x < right && y >= top && y < bottom;
            ++(in ? d.inside : d.outside);
        }
    }
    return d;
}

class PlasmaWallpaperTest : public ::testing::Test {
protected:
    // KWin with one output, the module and the wallpaper in place, and the
    // lock screen's settings choosing the wallpaper with these values.
    void StartKWin(int width, int height, const std::string& scale, const std::string& wallpaperSettings)
    {
        qml_ = MakeTestFolder("/tmp/corvaplexine-qml-XXXXXX", ClientUser());
        ASSERT_FALSE(qml_.empty());
        fs::copy(MODULE_ROOT, qml_, fs::copy_options::recursive);
        GiveTo(qml_, ClientUser());
        kwin_ = std::make_unique<KWinServer>(width, height, scale, 1,
                                             std::vector<std::pair<std::string, const char*>>{
                                                 {"QML2_IMPORT_PATH", qml_.c_str()}});
        ASSERT_TRUE(kwin_->Ready()) << kwin_->Log();
        const fs::path home = kwin_->WorkFolder();
        fs::create_directories(home / ".local/share/plasma/wallpapers");
        fs::copy(WALLPAPER_PACKAGE, home / ".local/share/plasma/wallpapers/org.corvaplexine.cloth",
                 fs::copy_options::recursive);
        fs::create_directories(home / ".config");
        std::ofstream(home / ".config/kscreenlockerrc")
            << "[Greeter]\nWallpaperPlugin=org.corvaplexine.cloth\n\n"
            << "[Greeter][Wallpaper][org.corvaplexine.cloth][General]\n"
            << wallpaperSettings;
        GiveTo(home / ".local", ClientUser());
        GiveTo(home / ".config", ClientUser());
    }

    void TearDown() override
    {
        kwin_.reset();
        if (!qml_.empty()) fs::remove_all(qml_);
    }

    // The greeter, at Qt's own scale where one is given.
    std::unique_ptr<ChildProcess> StartGreeter(const std::vector<std::string>& args, const char* qtScale = nullptr)
    {
        return kwin_->Start(GREETER, args,
                            {{"QT_QPA_PLATFORM", "wayland"}, {"QML2_IMPORT_PATH", qml_.c_str()},
                             {"QT_SCALE_FACTOR", qtScale}});
    }

    // Polls until the picture changes: the cloth moves.
    bool WaitForChange()
    {
        const Picture before = Shot(*kwin_, "Virtual-0");
        return WaitFor(kPatience, [&] { return DifferentPixels(Shot(*kwin_, "Virtual-0"), before) > 0; });
    }

    // What gdbus printed for a call on the session bus; empty when it failed.
    std::string Call(const std::vector<std::string>& call)
    {
        std::vector<std::string> args = {"call", "--session"};
        args.insert(args.end(), call.begin(), call.end());
        auto gdbus = kwin_->Start("/usr/bin/gdbus", args);
        return gdbus->WaitForExit(kPatience) == 0 ? gdbus->Output() : std::string();
    }

    std::string qml_;
    std::unique_ptr<KWinServer> kwin_;
};

// An output, and the scale Qt draws the greeter at. KWin's own fractional
// scales reach no Qt 5 window (Qt 5.15 has no fractional-scale-v1: at 1.5
// it is given 2 and KWin shrinks its picture), so the greeter's fractional
// device pixel ratio is Qt's own, QT_SCALE_FACTOR, on an output at scale 1.
struct Screen {
    const char* qtScale;  // QT_SCALE_FACTOR; null for none
    int width;            // the output's pixels
    int height;
};

// The greeter, before a key, shows the frame tool's picture at the
// output's device pixels wherever its clock is not (the top third's middle
// half), at a device pixel ratio of 1 and of 1.5. After a key its prompt
// shows over the cloth, and the picture is no longer the bare cloth outside
// the clock.
TEST_F(PlasmaWallpaperTest, GreeterShowsTheFrameToolsPictureBehindItsClock)
{
    for (const Screen& s : {Screen{nullptr, 1280, 720}, Screen{"1.5", 1920, 1080}}) {
        SCOPED_TRACE(s.qtScale ? s.qtScale : "1");
        StartKWin(s.width, s.height, "1", "Seed=7\nFrames=10\n");
        auto greeter = StartGreeter({"--testing"}, s.qtScale);
        const Picture expected = FrameToolPicture(*kwin_, s.width, s.height, 7, 10);
        const int left = s.width / 4, right = s.width * 3 / 4, bottom = s.height / 3;
        Differences d;
        WaitFor(kPatience, [&] {
            d = Compare(Shot(*kwin_, "Virtual-0"), expected, left, 0, right, bottom);
            return d.outside == 0 && d.inside > 0;
        });
        EXPECT_EQ(d.outside, 0) << greeter->ErrorOutput();
        EXPECT_GT(d.inside, 0) << "no clock";

        ASSERT_TRUE(kwin_->PressKey());
        EXPECT_TRUE(WaitFor(kPatience, [&] {
            return Compare(Shot(*kwin_, "Virtual-0"), expected, left, 0, right, bottom).outside > 0;
        })) << "no prompt";
        EXPECT_FALSE(greeter->WaitForExit(0)) << greeter->ErrorOutput();
        // The prompt faded in, the cloth dimmed behind it: the picture is
        // kept in the build folder (docs/plasma-lock-screen.png is one).
        if (!s.qtScale && WaitFor(kPatience, [&] {
                return Compare(Shot(*kwin_, "Virtual-0"), expected, 0, 0, 0, 0).outside > s.width * s.height / 2;
            })) {
            std::error_code ignored;
            fs::copy_file(kwin_->WorkFolder() + "/Virtual-0.png", LOCK_SCREEN_PICTURE,
                          fs::copy_options::overwrite_existing, ignored);
        }
        TearDown();
    }
}

// Without an end to its frames the cloth moves behind the greeter, before a
// key and after it, with the prompt shown.
TEST_F(PlasmaWallpaperTest, GreeterClothMovesBeforeAndAfterAKey)
{
    StartKWin(1280, 720, "1", "");
    auto greeter = StartGreeter({"--testing"});
    ASSERT_TRUE(WaitForCloth(*kwin_, "Virtual-0")) << greeter->ErrorOutput();
    EXPECT_TRUE(WaitForChange());
    ASSERT_TRUE(kwin_->PressKey());
    EXPECT_TRUE(WaitForChange());
    EXPECT_FALSE(greeter->WaitForExit(0)) << greeter->ErrorOutput();
}

// The process of that name whose parent is the given one; 0 if none.
pid_t ChildNamed(pid_t parent, const std::string& name)
{
    for (pid_t child : ChildrenOf(parent)) {
        std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name) return child;
    }
    return 0;
}

bool MapsFile(pid_t process, const std::string& file)
{
    std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find(file) != std::string::npos;
}

// A real lock, asked of KWin's screen locker as a session's idle manager
// asks: KWin starts the greeter, which loads the wallpaper's module and
// keeps running; the locker says the screen is locked. KWin answers no
// screenshot while locked, so that is what can be seen from outside. Then
// logind unlocks the session, as `loginctl unlock-session` makes it do,
// and all is as before: the locker says the screen is not locked and tells
// logind so, the greeter is gone, and KWin's screenshots show the window
// that was open. logind is a stand-in (logind_stand_in) on KWin's system
// bus, in place of the password a test cannot give; it is not what is
// tested. KWin, its locker and the greeter are Plasma's own.
TEST_F(PlasmaWallpaperTest, ARealLockLoadsTheWallpaperAndLogindUnlocksIt)
{
    StartKWin(1280, 720, "1", "");
    auto logind = kwin_->Start(kwin_->Place(LOGIND_PROGRAM), {});
    auto logindSaid = [&](const std::string& line) { return logind->Output().find(line + "\n") != std::string::npos; };
    // The locker, once it has found its session and asked for its Unlock,
    // takes an inhibitor.
    ASSERT_TRUE(WaitFor(kPatience, [&] { return logindSaid("inhibitor taken") || logind->Exited(); }) &&
                !logind->Exited())
        << logind->ErrorOutput() << kwin_->Log();
    // A window of one colour, as the user's open window.
    const std::uint32_t colour = 0x3080c0;
    const std::string scene = qml_ + "/window.qml";
    std::ofstream(scene) << "import QtQuick 2.15\nRectangle { width: 640; height: 360; color: '#3080c0' }\n";
    auto window = kwin_->Start(QMLSCENE, {scene}, {{"QT_QPA_PLATFORM", "wayland"}});
    auto windowShown = [&] {
        const Picture shot = Shot(*kwin_, "Virtual-0");
        return std::count(shot.pixels.begin(), shot.pixels.end(), colour) >= 640 * 360;
    };
    ASSERT_TRUE(WaitFor(kPatience, windowShown)) << window->ErrorOutput();

    const std::vector<std::string> screenSaver = {"--dest", "org.freedesktop.ScreenSaver", "--object-path",
                                                  "/ScreenSaver", "--method"};
    auto with = [&](const std::string& method) {
        std::vector<std::string> call = screenSaver;
        call.push_back(method);
        return call;
    };
    auto active = [&] { return Call(with("org.freedesktop.ScreenSaver.GetActive")); };
    ASSERT_EQ(active(), "(false,)\n");
    ASSERT_FALSE(Call(with("org.freedesktop.ScreenSaver.Lock")).empty()) << kwin_->Log();
    EXPECT_TRUE(WaitFor(kPatience, [&] { return active() == "(true,)\n"; }));
    pid_t greeter = 0;
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        greeter = ChildNamed(kwin_->Id(), "kscreenlocker_g");
        return greeter && MapsFile(greeter, "libcorvaplexineclothplugin.so");
    })) << kwin_->Log();
    EXPECT_EQ(ChildNamed(kwin_->Id(), "kscreenlocker_g"), greeter) << "the greeter ended: " << kwin_->Log();

    // The locker tells logind the session is locked once it is, and from
    // then on heeds its Unlock.
    ASSERT_TRUE(WaitFor(kPatience, [&] { return logindSaid("locked hint true"); }))
        << logind->ErrorOutput() << kwin_->Log();
    logind->Signal(SIGUSR1);
    // KWin holds a screenshot asked while locked until the lock ends: the
    // window is looked for once the locker says it has.
    std::string state;
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        state = "locked: " + active() + "greeter: " + std::to_string(ChildNamed(kwin_->Id(), "kscreenlocker_g")) +
                "\nlogind told: " + (logindSaid("locked hint false") ? "unlocked" : "locked");
        if (state != "locked: (false,)\ngreeter: 0\nlogind told: unlocked") return false;
        const bool shown = windowShown();
        state += std::string("\nwindow shown: ") + (shown ? "yes" : "no");
        return shown;
    })) << state << "\n" << logind->ErrorOutput() << kwin_->Log();
}

// plasmashell with the wallpaper chosen through its scripting interface,
// as a user's Configure Desktop does: the desktop shows the frame tool's
// picture where the panel is not.
TEST_F(PlasmaWallpaperTest, PlasmashellShowsTheCloth)
{
    StartKWin(1280, 720, "1", "");
    const std::string display = "WAYLAND_DISPLAY=" + FindEntry(kwin_->WorkFolder() + "/runtime", "wayland-", ".lock");
    ASSERT_EQ(kwin_->Run("/usr/bin/dbus-update-activation-environment", {display, "QT_QPA_PLATFORM=wayland"}), 0);
    // Plasma's activity manager, which plasmashell needs, and which this
    // bus does not start by itself.
    auto activities = kwin_->Start(ACTIVITY_MANAGER, {}, {{"QT_QPA_PLATFORM", "wayland"}});
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        return !Call({"--dest", "org.kde.ActivityManager", "--object-path", "/ActivityManager/Activities", "--method",
                      "org.kde.ActivityManager.Activities.CurrentActivity"})
                    .empty();
    })) << activities->ErrorOutput();
    auto shell = kwin_->Start("/usr/bin/plasmashell", {"--no-respawn"},
                              {{"QT_QPA_PLATFORM", "wayland"}, {"QML2_IMPORT_PATH", qml_.c_str()}});
    const std::string script =
        "desktops().forEach(function (d) { d.wallpaperPlugin = 'org.corvaplexine.cloth';"
        " d.currentConfigGroup = ['Wallpaper', 'org.corvaplexine.cloth', 'General'];"
        " d.writeConfig('Seed', 7); d.writeConfig('Frames', 10); d.reloadConfig(); });";
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        return !Call({"--dest", "org.kde.plasmashell", "--object-path", "/PlasmaShell", "--method",
                      "org.kde.PlasmaShell.evaluateScript", script})
                    .empty();
    })) << shell->ErrorOutput();
    const Picture expected = FrameToolPicture(*kwin_, 1280, 720, 7, 10);
    // The panel along the bottom, and the desktop's tool box at the top right.
    Differences d;
    WaitFor(kPatience, [&] {
        const Picture shot = Shot(*kwin_, "Virtual-0");
        d = Compare(Crop(shot, 1280 - 160, 720 - 80), Crop(expected, 1280 - 160, 720 - 80), 0, 0, 0, 0);
        return d.outside == 0;
    });
    EXPECT_EQ(d.outside, 0) << shell->ErrorOutput();
}

// How many lines of the text hold the words.
int LinesWith(const std::string& text, const std::string& words)
{
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(words) != std::string::npos;
    return count;
}

// The last line of the text that holds the words, or "".
std::string LastLineWith(const std::string& text, const std::string& words)
{
    std::istringstream lines(text);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (line.find(words) != std::string::npos) last = line;
    return last;
}

// The cloth ticks only while its window can be seen: a window of the item's
// own (Qt's qmlscene) that KWin minimises stops the clock and takes no tick
// until it is restored. The ticks are counted from the module's own debug
// output; KWin sends a minimised window no frame callbacks, and Qt then
// takes it for not exposed. Qt also takes a window whose frame callback
// comes late, as on a loaded machine, for not exposed a moment: the clock
// may stop and start again before the minimise, and a callback sent just
// before it may start the clock once more. So what is waited for is a
// clock that has stayed stopped for ten ticks' time.
TEST_F(PlasmaWallpaperTest, NoTicksWhileKWinMinimisesTheWindow)
{
    StartKWin(1280, 720, "1", "");
    const std::string scene = qml_ + "/cloth.qml";
    std::ofstream(scene) << "import QtQuick 2.15\nimport org.corvaplexine.cloth 1.0\n"
                         << "Cloth { width: 640; height: 360 }\n";
    auto window = kwin_->Start(QMLSCENE, {scene},
                               {{"QT_QPA_PLATFORM", "wayland"}, {"QML2_IMPORT_PATH", qml_.c_str()},
                                {"QT_LOGGING_RULES", "corvaplexine.cloth.debug=true"}});
    auto ticks = [&] { return LinesWith(window->ErrorOutput(), "corvaplexine.cloth: tick "); };
    ASSERT_TRUE(WaitFor(kPatience, [&] { return ticks() > 2; })) << window->ErrorOutput();

    ASSERT_TRUE(kwin_->MinimiseWindowsOf(window->Id(), true)) << kwin_->Log();
    const auto steady = std::chrono::milliseconds(10 * kTickMilliseconds);
    auto stoppedSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor(kPatience, [&] {
        const auto now = std::chrono::steady_clock::now();
        if (LastLineWith(window->ErrorOutput(), "corvaplexine.cloth: clock ").find("stopped") == std::string::npos)
            stoppedSince = now;
        return now - stoppedSince >= steady;
    })) << window->ErrorOutput();
    const int hidden = ticks();
    // Ten ticks' time, minimised: no tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * kTickMilliseconds));
    EXPECT_EQ(ticks(), hidden);

    ASSERT_TRUE(kwin_->MinimiseWindowsOf(window->Id(), false)) << kwin_->Log();
    EXPECT_TRUE(WaitFor(kPatience, [&] { return ticks() > hidden + 2; })) << window->ErrorOutput();
}

}  // namespace
