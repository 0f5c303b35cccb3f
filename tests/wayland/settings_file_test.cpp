// corvaplexine-wayland's settings file under a headless sway: the file is
// read where XDG_CONFIG_HOME or the home folder puts it, an option given
// overrides it, a file from Windows is read as it is, a bad file is read as
// the Windows saver reads it and never stops the saver, and no more than its
// first MiB is read. The pixels tell which settings it drew with: they
// must equal the frame tool's with those settings as options.
#include "tests/posix/child_process.h"
#include "tests/wayland/output_pictures.h"
#include "tests/wayland/sway_server.h"
#include "tests/posix/wait_for.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Place { File, Folder, Fifo };  // what is where the file should be

struct SettingsCase {
    const char* name;
    std::optional<std::string> file;      // the file's bytes, or what the FIFO holds
    Place place;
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

// At least this many bytes of comment lines.
std::string Comments(std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes) text += ";" + std::string(61, '-') + "\r\n";
    return text;
}

// kChosen as Windows keeps a UTF-16 file: little-endian, after its
// byte-order mark.
std::string ChosenInUtf16()
{
    std::string bytes = "\xFF\xFE";
    for (const char* c = kChosen; *c; ++c) bytes += std::string{*c, '\0'};
    return bytes;
}

const std::vector<std::string> kChosenOptions = {"--speed", "0",  "--color", "100", "--size",
                                                 "20",      "--line", "1",       "--roll", "90"};

const SettingsCase kCases[] = {
    {"no file: the defaults", std::nullopt, Place::File, false, {}, {}},
    {"the file in XDG_CONFIG_HOME", kChosen, Place::File, false, {}, kChosenOptions},
    {"the file in ~/.config", kChosen, Place::File, true, {}, kChosenOptions},
    {"options override the file", kChosen, Place::File, false, {"--size", "9", "--roll", "0"},
     {"--speed", "0", "--color", "100", "--size", "9", "--line", "1", "--roll", "0"}},
    {"a file from Windows in UTF-16", ChosenInUtf16(), Place::File, false, {}, kChosenOptions},
    {"values out of range and not numbers",
     "[corvaplexine_001]\nCorvaplexine_Size=zz\nCorvaplexine_Roll=900\nCorvaplexine_Speed=-3\n", Place::File, false,
     {}, {"--size", "6", "--roll", "100", "--speed", "0"}},
    {"bytes that are no profile file", "\x01\x02[Corvaplexine_001\n\xff\xfe=7\n=\n", Place::File, false, {}, {}},
    {"8 KiB of comments before the section", Comments(8 * 1024) + kChosen, Place::File, false, {}, kChosenOptions},
    {"the section past the first 64 KiB", Comments(100 * 1024) + kChosen, Place::File, false, {}, kChosenOptions},
    {"the section past the first MiB: the defaults", Comments(1024 * 1024) + kChosen, Place::File, false, {}, {}},
    {"a folder in the file's place", std::nullopt, Place::Folder, false, {}, {}},
    {"a FIFO without a writer in the file's place", std::nullopt, Place::Fifo, false, {}, {}},
    {"a FIFO in the file's place that holds settings", kChosen, Place::Fifo, false, {}, {}},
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
    if (c.place == Place::File && c.file) std::ofstream(file, std::ios::binary) << *c.file;
    if (c.place == Place::Folder) std::filesystem::create_directory(file);
    // A FIFO that holds settings: their writer has gone, and a reader of the
    // test's own keeps them in the pipe, so that a saver that read it would
    // get them whole, with no wait.
    int keeper = -1;
    if (c.place == Place::Fifo) {
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);  // as a file would be: the saver runs as another user
        if (c.file) {
            const int writer = open(file.c_str(), O_RDWR);
            keeper = open(file.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_TRUE(writer >= 0 && keeper >= 0);
            ASSERT_EQ(write(writer, c.file->data(), c.file->size()), static_cast<ssize_t>(c.file->size()));
            close(writer);
        }
    }

    std::vector<std::string> args = {"--seed", "5", "--frames", "4"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto running = sway.Start(saver, args, {{"XDG_CONFIG_HOME", c.inHome ? nullptr : config.c_str()}});

    const Picture expected = FrameToolPicture(sway, 320, 240, 5, 4, c.equivalent);
    const long difference = WaitForPicture(sway, "HEADLESS-1", expected);
    EXPECT_EQ(difference, 0) << running->ErrorOutput();
    EXPECT_FALSE(running->WaitForExit(0)) << running->ErrorOutput();
    EXPECT_EQ(running->ErrorOutput(), "");
    if (keeper >= 0) close(keeper);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaylandSettingsFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
