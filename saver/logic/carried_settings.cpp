/*
 * Both writers walk g_settings and print the current values, as key=value lines or as command-line
 * options. The reader hands LoadStoredSettings a callback that looks each key up in the text.
 */
#include "saver/logic/carried_settings.h"

#include "saver/logic/profile_text.h"
#include "saver/logic/settings.h"

const char kWindowsSection[] = "Corvaplexine_001";

std::string WindowsSettingsFile()
{
    // The line ends are spelled out, so write this string in binary mode; a Windows text stream
    // would add another carriage return.
    std::string file = std::string("[") + kWindowsSection + "]\r\n";
    for (const SettingInfo& setting : g_settings)
        file += std::string(setting.key) + "=" + std::to_string(*setting.value) + "\r\n";
    return file;
}

void ReadWindowsSettingsFile(const std::string& text)
{
    LoadStoredSettings([&](const SettingInfo& setting) {
        return ProfileNumber(text, kWindowsSection, setting.key, setting.defaultValue);
    });
}

std::string XScreenSaverProgramLine()
{
    std::string line = "corvaplexine";
    for (const SettingInfo& setting : g_settings)
        line += std::string(" ") + setting.option + " " + std::to_string(*setting.value);
    return line + " --root";
}
