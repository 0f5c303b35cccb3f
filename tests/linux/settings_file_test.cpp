// The xscreensaver settings file offers each setting of the settings table
// as a slider with the table's range and default, and runs --root.
#include "settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Reads the whole xscreensaver settings file as text and picks its elements out with regular
// expressions instead of an XML parser. The one test gathers the number elements in file order,
// then holds each against the row of g_settings at the same index, so the file and the table must
// list the settings in the same order.
std::string ReadFile(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of the attribute in the element's text, or "" without it.
std::string Attribute(const std::string& element, const std::string& name)
{
    std::smatch match;
    // The whitespace before the name keeps a search from matching the tail of a longer attribute
    // name.
    if (!std::regex_search(element, match, std::regex("\\s" + name + "=\"([^\"]*)\""))) return "";
    return match[1];
}

TEST(SettingsFileTest, OneSliderPerSettingWithTheTablesRangeAndDefault)
{
    const std::string xml = ReadFile(SETTINGS_FILE);
    // A file that cannot be opened also reads as empty text, so a wrong path stops here.
    ASSERT_FALSE(xml.empty());
    EXPECT_NE(xml.find("<command arg=\"--root\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<screensaver name=\"corvaplexine\""), std::string::npos);

    std::vector<std::string> sliders;
    // The class [^>] also matches line breaks, so an element spread over several lines is found
    // whole.
    const std::regex number("<number\\b[^>]*>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), number); it != std::sregex_iterator(); ++it)
        sliders.push_back(it->str());
    // Must stop the test on a mismatch, because the loop indexes sliders by setting.
    ASSERT_EQ(sliders.size(), static_cast<std::size_t>(kSettingCount));
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingInfo& setting = g_settings[i];
        SCOPED_TRACE(setting.option);
        const std::string& slider = sliders[i];
        EXPECT_EQ(Attribute(slider, "type"), "slider");
        EXPECT_EQ(Attribute(slider, "arg"), std::string(setting.option) + " %");
        // The id is the option without its two dashes: "--size" gives "size".
        EXPECT_EQ(Attribute(slider, "id"), std::string(setting.option).substr(2));
        EXPECT_EQ(Attribute(slider, "low"), std::to_string(setting.minimum));
        EXPECT_EQ(Attribute(slider, "high"), std::to_string(setting.maximum));
        EXPECT_EQ(Attribute(slider, "default"), std::to_string(setting.defaultValue));
        for (const char* label : {"_label", "_low-label", "_high-label"}) EXPECT_NE(Attribute(slider, label), "") << label;
    }
}

}  // namespace
