// The settings in the forms the other platforms keep them: the Windows
// saver's settings file and the xscreensaver program line.
#include "carried_settings.h"
#include "globals_fixture.h"
#include "options.h"
#include "parse_arguments.h"
#include "saved_settings.h"
#include "settings.h"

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
