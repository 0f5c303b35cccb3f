// The xscreensaver settings file offers each setting of the settings table
// as a slider with the table's range and default, and runs --root; the man
// page says of each what --help says, from the same table.
#include "saver/logic/settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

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
    const std::string key = name + "=\"";
    std::size_t at = 0;
    while ((at = element.find(key, at)) != std::string::npos) {
        const bool wholeName = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1]));
        at += key.size();
        if (wholeName) return element.substr(at, element.find('"', at) - at);
    }
    return "";
}

// The text of every element of this name, from "<name" to its ">".
std::vector<std::string> Elements(const std::string& xml, const std::string& name)
{
    std::vector<std::string> found;
    const std::string opening = "<" + name;
    for (std::size_t at = xml.find(opening); at != std::string::npos; at = xml.find(opening, at + 1)) {
        const std::size_t end = xml.find('>', at);
        if (end == std::string::npos) break;
        if (std::isspace(static_cast<unsigned char>(xml[at + opening.size()])))
            found.push_back(xml.substr(at, end - at + 1));
    }
    return found;
}

TEST(SettingsFileTest, OneSliderPerSettingWithTheTablesRangeAndDefault)
{
    const std::string xml = ReadFile(SETTINGS_FILE);
    ASSERT_FALSE(xml.empty());
    EXPECT_NE(xml.find("<command arg=\"--root\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<screensaver name=\"corvaplexine\""), std::string::npos);

    const std::vector<std::string> sliders = Elements(xml, "number");
    ASSERT_EQ(sliders.size(), static_cast<std::size_t>(kSettingCount));
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingInfo& setting = g_settings[i];
        SCOPED_TRACE(setting.option);
        const std::string& slider = sliders[i];
        EXPECT_EQ(Attribute(slider, "type"), "slider");
        EXPECT_EQ(Attribute(slider, "arg"), std::string(setting.option) + " %");
        EXPECT_EQ(Attribute(slider, "id"), std::string(setting.option).substr(2));
        EXPECT_EQ(Attribute(slider, "low"), std::to_string(setting.minimum));
        EXPECT_EQ(Attribute(slider, "high"), std::to_string(setting.maximum));
        EXPECT_EQ(Attribute(slider, "default"), std::to_string(setting.defaultValue));
        for (const char* label : {"_label", "_low-label", "_high-label"})
            EXPECT_NE(Attribute(slider, label), "") << label;
    }
}

// The text of the man page's entry for the option, from its ".B" line to the
// next macro, its lines joined and "\-" read as "-".
std::string ManEntry(const std::string& page, const std::string& option)
{
    std::string plain;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page.compare(i, 2, "\\-") == 0) ++i;
        plain += page[i];
    }
    const std::size_t start = plain.find("\n.B " + option + " ");
    if (start == std::string::npos) return "";
    const std::size_t body = plain.find('\n', start + 1) + 1;
    std::string entry = plain.substr(body, plain.find("\n.", body) - body);
    for (char& c : entry)
        if (c == '\n') c = ' ';
    return entry;
}

TEST(SettingsFileTest, TheManPageGivesEachSettingsMeaningRangeAndDefault)
{
    const std::string page = ReadFile(MAN_PAGE);
    ASSERT_FALSE(page.empty());
    for (const SettingInfo& setting : g_settings) {
        SCOPED_TRACE(setting.option);
        std::string entry = ManEntry(page, setting.option);
        ASSERT_FALSE(entry.empty());
        entry[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(entry[0])));
        const std::string range = std::string(setting.meaning) + ", " + std::to_string(setting.minimum) + " to " +
                                  std::to_string(setting.maximum);
        EXPECT_EQ(entry.rfind(range, 0), 0u) << entry;
        EXPECT_NE(entry.find("default " + std::to_string(setting.defaultValue) + "."), std::string::npos) << entry;
    }
}

}  // namespace
