// The settings in the forms the other platforms keep them: the Windows
// saver's settings file, written and read as the Windows saver reads it,
// and the xscreensaver program line.
#include "saver/logic/carried_settings.h"
#include "tests/support/globals_fixture.h"
#include "saver/logic/options.h"
#include "saver/logic/profile_text.h"
#include "tests/support/parse_arguments.h"
#include "tests/support/saved_settings.h"
#include "saver/logic/settings.h"
#include "tests/support/stored_values.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CarriedSettingsTest = GlobalsTest;

// The file that the Windows store wrote for the same values under Wine.
TEST_F(CarriedSettingsTest, WindowsFileHasTheStoresBytes)
{
    std::ifstream in(SAVED_SETTINGS_FILE, std::ios::binary);
    std::ostringstream stored;
    stored << in.rdbuf();
    ASSERT_FALSE(stored.str().empty());
    SetSavedValues();
    EXPECT_EQ(WindowsSettingsFile(), stored.str());
}

// The file the store writes loads back as the values it was written from.
TEST_F(CarriedSettingsTest, WindowsFileReadsBackTheStoresValues)
{
    SetSavedValues();
    const std::string file = WindowsSettingsFile();
    ResetSettings();
    ReadWindowsSettingsFile(file);
    ExpectSavedValues();
}

// Each value loads as the Windows store loads it, and the other keys, which
// the file lacks, take their defaults.
TEST_F(CarriedSettingsTest, WindowsFileValuesLoadAsTheStoreLoadsThem)
{
    ExpectEachStoredValueLoads([](const std::string& file) { ReadWindowsSettingsFile(file); });
}

// Where in a file a key counts, and how its bytes are read, as the Windows
// profile functions read them.
TEST_F(CarriedSettingsTest, WindowsFileKeyIsFoundWhereWindowsFindsIt)
{
    ExpectEachFileLayoutLoads([](const std::string& file) { ReadWindowsSettingsFile(file); });
}

// One key set in a file changes that key's line, where the reader finds
// it, and keeps every other byte; the reader then finds the new value.
TEST_F(CarriedSettingsTest, OneKeySetKeepsTheRestOfTheFile)
{
    struct Case {
        std::string file;
        std::string edited;
    };
    const Case cases[] = {
        {"", "[Corvaplexine_001]\r\nCorvaplexine_Speed=7\r\n"},
        {"[Corvaplexine_001]\r\nCorvaplexine_Speed=50\r\nCorvaplexine_Size=9\r\n",
         "[Corvaplexine_001]\r\nCorvaplexine_Speed=7\r\nCorvaplexine_Size=9\r\n"},
        {"[ corvaplexine_001 ]\n  CORVAPLEXINE_SPEED = 11 ; old\nx=1\n", "[ corvaplexine_001 ]\n  CORVAPLEXINE_SPEED=7\nx=1\n"},
        {"[Other]\nCorvaplexine_Speed=5\n", "[Other]\nCorvaplexine_Speed=5\n[Corvaplexine_001]\nCorvaplexine_Speed=7\n"},
        {"[Other]\nCorvaplexine_Speed=5", "[Other]\nCorvaplexine_Speed=5\n[Corvaplexine_001]\nCorvaplexine_Speed=7\n"},
        {"[Corvaplexine_001]\nx=1\n\n[Other]\ny=2\n", "[Corvaplexine_001]\nx=1\nCorvaplexine_Speed=7\n\n[Other]\ny=2\n"},
        {"[Corvaplexine_001]\nCorvaplexine_Speed=1\nCorvaplexine_Speed=2\n",
         "[Corvaplexine_001]\nCorvaplexine_Speed=7\nCorvaplexine_Speed=2\n"},
        {"[Corvaplexine_001]\nx=1\n[Corvaplexine_001]\nCorvaplexine_Speed=6\n",
         "[Corvaplexine_001]\nx=1\nCorvaplexine_Speed=7\n[Corvaplexine_001]\nCorvaplexine_Speed=6\n"},
        {"\xEF\xBB\xBF[Corvaplexine_001]\r\nCorvaplexine_Speed\r\n", "\xEF\xBB\xBF[Corvaplexine_001]\r\nCorvaplexine_Speed=7\r\n"},
        {"[Corvaplexine_001]\r\nCorvaplexine_Speed=14", "[Corvaplexine_001]\r\nCorvaplexine_Speed=7"},
        {"[Corvaplexine_001]", "[Corvaplexine_001]\r\nCorvaplexine_Speed=7\r\n"},
        {std::string("\xFF\xFE[\0a\0]\0\r\0\n\0", 12), "[a]\r\n[Corvaplexine_001]\r\nCorvaplexine_Speed=7\r\n"},
    };
    for (const Case& c : cases) {
        const std::string edited = WithProfileValue(c.file, kWindowsSection, "Corvaplexine_Speed", "7");
        EXPECT_EQ(edited, c.edited) << c.file;
        ReadWindowsSettingsFile(edited);
        EXPECT_EQ(g_speed, 7) << edited;
    }
}

// The line names every setting, and the X11 saver's options give back the
// same values from it.
TEST_F(CarriedSettingsTest, ProgramLineGivesTheSameSettingsBack)
{
    SetSavedValues();
    const std::string line = XScreenSaverProgramLine();
    EXPECT_EQ(line, "corvaplexine --speed 0 --color 100 --size 37 --line 1 --roll 9 --root");

    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    std::vector<const char*> args;
    for (std::size_t i = 1; i < words.size(); ++i) args.push_back(words[i].c_str());
    const std::vector<OptionRow> table = ProgramTableWith({{"--root", OptionKind::Flag}});
    std::vector<OptionValue> values;
    std::string error;
    ResetSettings();
    ASSERT_TRUE(ParseArguments(ParseOptions, args, table, values, error)) << error;
    ApplySettingOptions(values);
    ExpectSavedValues();
}

}  // namespace
