// The settings in the forms the other platforms keep them: the Windows
// saver's settings file and the xscreensaver program line.
#include "carried_settings.h"
#include "globals_fixture.h"
#include "options.h"
#include "parse_arguments.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CarriedSettingsTest : public GlobalsTest {
protected:
    void SetStoredValues()
    {
        g_speed = 0;
        g_color = 100;
        g_size = 37;
        g_line = 1;
        g_roll = 9;
    }
};

// The file that the Windows store wrote for the same values under Wine.
TEST_F(CarriedSettingsTest, WindowsFileHasTheStoresBytes)
{
    std::ifstream in(SAVED_SETTINGS_FILE, std::ios::binary);
    std::ostringstream stored;
    stored << in.rdbuf();
    ASSERT_FALSE(stored.str().empty());
    SetStoredValues();
    EXPECT_EQ(WindowsSettingsFile(), stored.str());
}

// The line names every setting, and the X11 saver's options give back the
// same values from it.
TEST_F(CarriedSettingsTest, ProgramLineGivesTheSameSettingsBack)
{
    SetStoredValues();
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
    EXPECT_EQ(g_speed, 0);
    EXPECT_EQ(g_color, 100);
    EXPECT_EQ(g_size, 37);
    EXPECT_EQ(g_line, 1);
    EXPECT_EQ(g_roll, 9);
}

}  // namespace
