// corvaplexine-settings under a headless sway of each test's own, with a
// session bus of its own on which the accessibility bus starts as it does
// in a desktop session, driven as a screen reader's user drives it: through
// AT-SPI (atspi_driver, run as the session's user). The programs sit in
// bin/ of the work folder, with the translations in share/locale beside it,
// as installed; the settings file and the autostart folder are under the
// session's HOME.
#include "saver/logic/carried_settings.h"
#include "saver/logic/profile_text.h"
#include "tests/posix/pictures.h"
#include "tests/posix/wait_for.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/sway_server.h"
#include "tests/wayland/test_folder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One output, about the window's natural size; no borders, so that the
// window is the whole output.
const char* const kConfiguration = "output HEADLESS-1 resolution 680x840 position 0 0\ndefault_border none\n";
const char* const kOutput = "HEADLESS-1";
const int kPreviewWidth = 480;  // the preview's size in logical pixels, at scale 1
const int kPreviewHeight = 270;

using Environment = std::vector<std::pair<std::string, const char*>>;

// Whether swaymsg's tree has a full-screen view of the application: the
// node that names it holds its full-screen mode.
bool FullScreenApp(const std::string& tree, const std::string& app)
{
    const std::size_t name = tree.find("\"app_id\": \"" + app + "\"");
    if (name == std::string::npos) return false;
    // The node's own braces around the name.
    int depth = 0;
    std::size_t open = name;
    while (open > 0 && !(tree[open] == '{' && depth == 0)) {
        if (tree[open] == '}') ++depth;
        if (tree[open] == '{') --depth;
        --open;
    }
    depth = 0;
    std::size_t close = open;
    for (; close < tree.size(); ++close) {
        if (tree[close] == '{') ++depth;
        if (tree[close] == '}' && --depth == 0) break;
    }
    const std::string node = tree.substr(open, close - open);
    return node.find("\"fullscreen_mode\": 1") != std::string::npos;
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sway_ = std::make_unique<SwayServer>(kConfiguration, 1);
        ASSERT_TRUE(sway_->Ready()) << sway_->Log();
        const std::string work = sway_->WorkFolder();
        bin_ = work + "/bin";
        std::filesystem::create_directories(bin_);
        chmod(bin_.c_str(), 0755);
        settingsProgram_ = PlaceProgram(bin_, SETTINGS_PROGRAM);
        watcherProgram_ = PlaceProgram(bin_, WATCHER_PROGRAM);
        saverProgram_ = PlaceProgram(bin_, SAVER_PROGRAM);
        driver_ = PlaceProgram(bin_, DRIVER_PROGRAM);
        std::filesystem::create_directories(work + "/share");
        std::filesystem::copy(LOCALE_FOLDER, work + "/share/locale", std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(work + "/share"))
            chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        chmod((work + "/share").c_str(), 0755);
        configFolder_ = work + "/.config";
        settingsFile_ = configFolder_ + "/corvaplexine/Corvaplexine";
        autostartEntry_ = configFolder_ + "/autostart/corvaplexine-idle.desktop";
        MakeUserFolder(configFolder_);
        MakeUserFolder(configFolder_ + "/corvaplexine");

        bus_ = "unix:path=" + work + "/bus";
        busDaemon_ = sway_->StartBus(work + "/bus");
        ASSERT_TRUE(busDaemon_);
    }

    void TearDown() override
    {
        window_.reset();
        busDaemon_.reset();
        sway_.reset();
    }

    // A folder the session's user owns.
    void MakeUserFolder(const std::string& folder) const
    {
        std::filesystem::create_directories(folder);
        GiveToUser(folder);
    }

    void GiveToUser(const std::string& path) const
    {
        const std::optional<std::string> user = ClientUser();
        const passwd* account = user ? getpwnam(user->c_str()) : nullptr;
        if (account) {
            ASSERT_EQ(chown(path.c_str(), account->pw_uid, account->pw_gid), 0) << path;
        }
    }

    void WriteSettings(const std::string& text) const
    {
        std::ofstream(settingsFile_, std::ios::binary) << text;
        GiveToUser(settingsFile_);
    }

    std::string ReadSettings() const
    {
        std::ifstream file(settingsFile_, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // GTK's cairo renderer, but where a test says otherwise: without a GPU,
    // its OpenGL renderer runs on the processor and takes seconds to start.
    Environment WindowEnvironment(const Environment& extra) const
    {
        Environment environment = {{"DBUS_SESSION_BUS_ADDRESS", bus_.c_str()},
                                   {"GSK_RENDERER", "cairo"},
                                   {"GSETTINGS_BACKEND", "memory"},
                                   {"LANG", "C.UTF-8"},
                                   {"LANGUAGE", nullptr},
                                   {"LC_ALL", nullptr},
                                   {"NO_AT_BRIDGE", nullptr},
                                   {"XDG_CONFIG_HOME", nullptr}};
        environment.insert(environment.end(), extra.begin(), extra.end());
        return environment;
    }

    // Starts the window and waits until its controls answer. By default
    // its preview stands still after a second: the tests that drive the
    // controls alone then have no window drawing 30 times a second beside
    // them, on a machine the other tests share.
    void StartWindow(const std::vector<std::string>& args = {"--frames", "30"}, const Environment& extra = {},
                     const std::string& slider = "Deformation speed")
    {
        window_ = sway_->Start(settingsProgram_, args, WindowEnvironment(extra));
        ASSERT_TRUE(WaitFor(kPatience, [&] { return Ask({"value", slider}).has_value() || window_->Exited(); }) &&
                    !window_->Exited())
            << window_->ErrorOutput();
    }

    // What the driver prints for the command, without the line's end; none
    // when it fails.
    std::optional<std::string> Ask(const std::vector<std::string>& command) const
    {
        auto driver = sway_->Start(driver_, command, {{"DBUS_SESSION_BUS_ADDRESS", bus_.c_str()}});
        if (driver->WaitForExit(kPatience) != 0) return std::nullopt;
        std::string output = driver->Output();
        while (!output.empty() && output.back() == '\n') output.pop_back();
        return output;
    }

    bool Do(const std::vector<std::string>& command) const { return Ask(command).has_value(); }

    // The number the settings file holds for the key, once it does.
    bool WaitForStored(const char* key, int value) const
    {
        return WaitFor(kPatience, [&] {
            return static_cast<int>(ProfileNumber(ReadSettings(), kWindowsSection, key, -1000)) == value;
        });
    }

    // The process ids of the watchers that run from our bin/.
    std::vector<std::string> Watchers() const
    {
        DIR* processes = opendir("/proc");
        std::vector<std::string> found;
        while (const dirent* entry = processes ? readdir(processes) : nullptr) {
            char target[4096];
            const std::string link = std::string("/proc/") + entry->d_name + "/exe";
            const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
            if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == watcherProgram_)
                found.push_back(entry->d_name);
        }
        if (processes) closedir(processes);
        return found;
    }

    std::unique_ptr<SwayServer> sway_;
    std::unique_ptr<ChildProcess> busDaemon_;
    std::unique_ptr<ChildProcess> window_;
    std::string bin_, settingsProgram_, watcherProgram_, saverProgram_, driver_;
    std::string bus_, configFolder_, settingsFile_, autostartEntry_;
};

// Each slider and the wait, set as a screen reader's user sets them, reach
// the file at once, under their keys; every other key and section of the
// file stays as it was, byte for byte.
TEST_F(SettingsWindowTest, EachControlReachesTheFileAndTheRestStays)
{
    WriteSettings("; kept\r\n[Other]\r\nCorvaplexine_Speed=3\r\n\r\n[Corvaplexine_001]\r\nCorvaplexine_Extra=x y\r\n"
                  "Corvaplexine_Roll=10\r\n[Last]\r\nz=1\r\n");
    StartWindow();
    struct Case {
        const char* control;
        int value;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {"Deformation speed", 70, "Corvaplexine_Speed", 70}, {"Color speed", 0, "Corvaplexine_Color", 0},
        {"Grid cells", 100, "Corvaplexine_Size", 100},       {"Gradient extent", 25, "Corvaplexine_Line", 25},
        {"Gradient rotation", 99, "Corvaplexine_Roll", 99},  {"Wait in minutes", 15, "Corvaplexine_Delay", 900},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Do({"set", c.control, std::to_string(c.value)})) << c.control;
        EXPECT_TRUE(WaitForStored(c.key, c.stored)) << c.control << "\n" << ReadSettings();
        EXPECT_EQ(Ask({"value", c.control}), std::to_string(c.value)) << c.control;
    }
    EXPECT_EQ(ReadSettings(),
              "; kept\r\n[Other]\r\nCorvaplexine_Speed=3\r\n\r\n[Corvaplexine_001]\r\nCorvaplexine_Extra=x y\r\n"
              "Corvaplexine_Roll=99\r\nCorvaplexine_Speed=70\r\nCorvaplexine_Color=0\r\nCorvaplexine_Size=100\r\n"
              "Corvaplexine_Line=25\r\nCorvaplexine_Delay=900\r\n[Last]\r\nz=1\r\n");

    // Back to the defaults: the five and the wait, in the window and the file.
    ASSERT_TRUE(Do({"press", "Restore defaults"}));
    EXPECT_TRUE(WaitForStored("Corvaplexine_Delay", 300)) << ReadSettings();
    const Case defaults[] = {
        {"Deformation speed", 50, "Corvaplexine_Speed", 50}, {"Color speed", 50, "Corvaplexine_Color", 50},
        {"Grid cells", 6, "Corvaplexine_Size", 6},           {"Gradient extent", 50, "Corvaplexine_Line", 50},
        {"Gradient rotation", 10, "Corvaplexine_Roll", 10},  {"Wait in minutes", 5, "Corvaplexine_Delay", 300},
    };
    for (const Case& c : defaults) {
        EXPECT_EQ(Ask({"value", c.control}), std::to_string(c.value)) << c.control;
        EXPECT_TRUE(WaitForStored(c.key, c.stored)) << c.control;
    }
}

// A file's values reach the sliders and the wait as the savers and the
// watcher read them: out of range clamped, text and missing keys as the
// Windows saver takes them, seconds rounded to whole minutes.
TEST_F(SettingsWindowTest, TheFilesValuesReachTheControls)
{
    struct Case {
        const char* file;
        int speed, color, size, line, roll, wait;
    };
    const Case cases[] = {
        {"[Corvaplexine_001]\nCorvaplexine_Speed=250\nCorvaplexine_Color=-5\nCorvaplexine_Size=3\n"
         "Corvaplexine_Line=0x20\nCorvaplexine_Roll=text\nCorvaplexine_Delay=90\n",
         100, 0, 6, 32, 0, 2},
        {"[corvaplexine_001]\r\nCorvaplexine_Speed = 12\r\nCorvaplexine_Size=77\r\nCorvaplexine_Delay=999999\r\n", 12, 50, 77,
         50, 10, 1440},
    };
    for (const Case& c : cases) {
        WriteSettings(c.file);
        StartWindow();
        EXPECT_EQ(Ask({"value", "Deformation speed"}), std::to_string(c.speed)) << c.file;
        EXPECT_EQ(Ask({"value", "Color speed"}), std::to_string(c.color)) << c.file;
        EXPECT_EQ(Ask({"value", "Grid cells"}), std::to_string(c.size)) << c.file;
        EXPECT_EQ(Ask({"value", "Gradient extent"}), std::to_string(c.line)) << c.file;
        EXPECT_EQ(Ask({"value", "Gradient rotation"}), std::to_string(c.roll)) << c.file;
        EXPECT_EQ(Ask({"value", "Wait in minutes"}), std::to_string(c.wait)) << c.file;
        // Opening the window writes nothing.
        EXPECT_EQ(ReadSettings(), c.file);
        window_.reset();
    }
}

// A folder that cannot be written: the window says so, naming the file,
// keeps what was set, and saves it all once the folder can be written.
TEST_F(SettingsWindowTest, AnUnwritableFolderIsNamedAndNothingIsLost)
{
    WriteSettings("[Corvaplexine_001]\nCorvaplexine_Speed=20\n[Other]\nk=v\n");
    const std::string folder = configFolder_ + "/corvaplexine";
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    StartWindow();
    ASSERT_TRUE(Do({"set", "Deformation speed", "80"}));
    EXPECT_TRUE(WaitFor(kPatience, [&] { return Do({"find", "cannot write " + settingsFile_}); }))
        << Ask({"tree"}).value_or("");
    ASSERT_TRUE(Do({"set", "Gradient extent", "5"}));
    EXPECT_EQ(Ask({"value", "Deformation speed"}), "80");
    EXPECT_EQ(Ask({"value", "Gradient extent"}), "5");
    EXPECT_EQ(ReadSettings(), "[Corvaplexine_001]\nCorvaplexine_Speed=20\n[Other]\nk=v\n");

    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    ASSERT_TRUE(Do({"set", "Gradient rotation", "40"}));
    EXPECT_TRUE(WaitForStored("Corvaplexine_Roll", 40));
    EXPECT_TRUE(WaitForStored("Corvaplexine_Speed", 80));
    EXPECT_TRUE(WaitForStored("Corvaplexine_Line", 5));
    EXPECT_TRUE(WaitFor(kPatience, [&] { return !Do({"find", "cannot write"}); }));
    EXPECT_NE(ReadSettings().find("[Other]\nk=v\n"), std::string::npos) << ReadSettings();
}

// Start when idle: on, the shipped autostart entry in the user's autostart
// folder and one watcher of this session running, started again when the
// wait changes, since it reads the wait as it starts; off, neither.
TEST_F(SettingsWindowTest, StartWhenIdleTurnsTheWatcherOnAndOff)
{
    StartWindow();
    EXPECT_EQ(Ask({"checked", "Start when idle"}), "0");
    ASSERT_TRUE(Do({"press", "Start when idle"}));
    EXPECT_TRUE(WaitFor(kPatience, [&] { return std::filesystem::exists(autostartEntry_) && Watchers().size() == 1; }));
    std::ifstream entry(autostartEntry_);
    std::ifstream shipped(AUTOSTART_ENTRY);
    std::stringstream written, original;
    written << entry.rdbuf();
    original << shipped.rdbuf();
    EXPECT_EQ(written.str(), original.str());
    EXPECT_EQ(Ask({"checked", "Start when idle"}), "1");

    const std::vector<std::string> first = Watchers();
    ASSERT_TRUE(Do({"set", "Wait in minutes", "7"}));
    EXPECT_TRUE(WaitForStored("Corvaplexine_Delay", 420));
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        const std::vector<std::string> now = Watchers();
        return now.size() == 1 && now != first;
    }));

    ASSERT_TRUE(Do({"press", "Start when idle"}));
    EXPECT_TRUE(WaitFor(kPatience, [&] { return !std::filesystem::exists(autostartEntry_) && Watchers().empty(); }));
    EXPECT_EQ(Ask({"checked", "Start when idle"}), "0");

    // A window opened where the entry is shows the switch on.
    window_.reset();
    MakeUserFolder(configFolder_ + "/autostart");
    std::filesystem::copy_file(AUTOSTART_ENTRY, autostartEntry_);
    StartWindow();
    EXPECT_EQ(Ask({"checked", "Start when idle"}), "1");
}

// The preview's device pixels are the frame tool's for the same size,
// seed, ticks and settings, through each of GTK's renderers: the one it
// picks itself (OpenGL) and cairo's.
TEST_F(SettingsWindowTest, ThePreviewIsTheFrameToolsPicture)
{
    WriteSettings("[Corvaplexine_001]\nCorvaplexine_Size=20\nCorvaplexine_Roll=60\n");
    const Picture expected =
        FrameToolPicture(*sway_, kPreviewWidth, kPreviewHeight, 7, 25, {"--size", "20", "--roll", "60"});
    ASSERT_GT(expected.width, 0);
    for (const char* renderer : {static_cast<const char*>(nullptr), "cairo"}) {
        StartWindow({"--seed", "7", "--frames", "25"}, {{"GSK_RENDERER", renderer}});
        EXPECT_TRUE(WaitFor(kPatience, [&] { return ContainsPicture(Shot(*sway_, kOutput), expected); }))
            << (renderer ? renderer : "GTK's own choice");
        window_.reset();
    }
}

// Preview shows the saver full screen, with the window's settings; a key
// ends it.
TEST_F(SettingsWindowTest, PreviewShowsTheSaverFullScreen)
{
    StartWindow();
    ASSERT_TRUE(Do({"set", "Grid cells", "30"}));
    ASSERT_TRUE(Do({"press", "Preview"}));
    std::string tree;
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        auto ask = sway_->Start("/usr/bin/swaymsg", {"-t", "get_tree", "-r"});
        ask->WaitForExit(kPatience);
        tree = ask->Output();
        return FullScreenApp(tree, "corvaplexine");
    })) << tree;
    EXPECT_TRUE(WaitForCloth(*sway_, kOutput));
    // A key typed before the saver has its keyboard is lost: typed again
    // until the saver has ended.
    EXPECT_TRUE(WaitFor(kPatience, [&] {
        sway_->Run("/usr/bin/wtype", {"x"});
        auto ask = sway_->Start("/usr/bin/swaymsg", {"-t", "get_tree", "-r"});
        ask->WaitForExit(kPatience);
        return ask->Output().find("\"app_id\": \"corvaplexine\"") == std::string::npos;
    }));
}

// The window in the user's language and the desktop's style: the sliders
// named in each script, the dark style's dark background. Each picture is
// kept in the build's folder; the README shows the first.
TEST_F(SettingsWindowTest, TheWindowReadsInTheUsersLanguageAndStyle)
{
    struct Case {
        const char* picture;
        Environment environment;
        const char* slider;
        bool dark;
    };
    const Case cases[] = {
        {"settings-window.png", {}, "Deformation speed", false},
        {"settings-window-dark.png", {{"ADW_DEBUG_COLOR_SCHEME", "prefer-dark"}}, "Gradient rotation", true},
        {"settings-window-zh-cn.png", {{"LANG", "zh_CN.UTF-8"}}, "形变速度(D)", false},
        {"settings-window-zh-tw.png", {{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "zh_TW"}}, "形變速度(D)", false},
    };
    const Picture cloth = FrameToolPicture(*sway_, kPreviewWidth, kPreviewHeight, 9, 40);
    ASSERT_GT(cloth.width, 0);
    std::filesystem::create_directories(SHOTS_FOLDER);
    for (const Case& c : cases) {
        StartWindow({"--seed", "9", "--frames", "40"}, c.environment, c.slider);
        Picture shot;
        EXPECT_TRUE(WaitFor(kPatience, [&] {
            shot = Shot(*sway_, kOutput);
            return ContainsPicture(shot, cloth);
        })) << c.picture;
        // The margin left of the sliders: the window's background.
        const std::uint32_t background = shot.pixels.empty() ? 0 : shot.pixels[static_cast<std::size_t>(shot.height / 2) * shot.width + 4];
        const int light = static_cast<int>(((background >> 16) & 0xFF) + ((background >> 8) & 0xFF) + (background & 0xFF)) / 3;
        EXPECT_EQ(light < 128, c.dark) << c.picture << ": background " << std::hex << background;
        std::filesystem::copy_file(sway_->WorkFolder() + "/" + kOutput + ".png", std::string(SHOTS_FOLDER) + "/" + c.picture,
                                   std::filesystem::copy_options::overwrite_existing);
        window_.reset();
    }
}

}  // namespace
