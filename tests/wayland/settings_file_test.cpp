// corvaplexine-wayland's settings file under a headless sway: the file is
// read where XDG_CONFIG_HOME or the home folder puts it, an option given
// overrides it, and a bad file is read as the Windows saver reads it and
// never stops the saver. The pixels tell which settings it drew with: they
// must equal the frame tool's with those settings as options.
#include "tests/posix/child_process.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/sway_server.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SettingsCase {
    const char* name;
    const char* file;                     // the file's text; null: no file
    bool folderInstead;                   // a folder where the file should be
    bool inHome;                          // under ~/.config, XDG_CONFIG_HOME unset
    std::vector<std::string> options;     // the saver's, besides --seed and --frames
    std::vector<std::string> equivalent;  // the frame tool's options for the same settings
};

// A failure names its row by the row's name, not by its bytes.
void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.name;
}

const char* const kChosen =
    "[Corvaplexine_001]\r\nCorvaplexine_Speed=0\r\nCorvaplexine_Color=100\r\nCorvaplexine_Size=20\r\n"
    "Corvaplexine_Line=1\r\nCorvaplexine_Roll=90\r\n";

const SettingsCase kCases[] = {
    {"no file: the defaults", nullptr, false, false, {}, {}},
    {"the file in XDG_CONFIG_HOME", kChosen, false, false, {},
     {"--speed", "0", "--color", "100", "--size", "20", "--line", "1", "--roll", "90"}},
    {"the file in ~/.config", kChosen, false, true, {},
     {"--speed", "0", "--color", "100", "--size", "20", "--line", "1", "--roll", "90"}},
    {"options override the file", kChosen, false, false, {"--size", "9", "--roll", "0"},
     {"--speed", "0", "--color", "100", "--size", "9", "--line", "1", "--roll", "0"}},
    {"values out of range and not numbers",
     "[corvaplexine_001]\nCorvaplexine_Size=zz\nCorvaplexine_Roll=900\nCorvaplexine_Speed=-3\n", false, false, {},
     {"--size", "6", "--roll", "100", "--speed", "0"}},
    {"bytes that are no profile file", "\x01\x02[Corvaplexine_001\n\xff\xfe=7\n=\n", false, false, {}, {}},
    {"a folder in the file's place", nullptr, true, false, {}, {}},
};

class WaylandSettingsFileTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(WaylandSettingsFileTest, DrawsWithTheFilesSettingsUnderTheOptions)
{
    const SettingsCase& c = GetParam();
    SwayServer sway("output HEADLESS-1 resolution 320x240 position 0 0\n", 1);
    ASSERT_TRUE(sway.Ready()) << sway.Log();
    const std::string saver = sway.Place(SAVER_PROGRAM);

    const std::string config = sway.WorkFolder() + (c.inHome ? "/.config" : "/xdg-config");
    const std::string file = config + "/corvaplexine/Corvaplexine";
    std::filesystem::create_directories(config + "/corvaplexine");
    if (c.file) std::ofstream(file, std::ios::binary) << c.file;
    if (c.folderInstead) std::filesystem::create_directory(file);

    std::vector<std::string> args = {"--seed", "5", "--frames", "4"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto running = sway.Start(saver, args, {{"XDG_CONFIG_HOME", c.inHome ? nullptr : config.c_str()}});

    const Picture expected = FrameToolPicture(sway, 320, 240, 5, 4, c.equivalent);
    const long difference = WaitForPicture(sway, "HEADLESS-1", expected);
    EXPECT_EQ(difference, 0) << running->ErrorOutput();
    EXPECT_FALSE(running->WaitForExit(0)) << running->ErrorOutput();
    EXPECT_EQ(running->ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, WaylandSettingsFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
