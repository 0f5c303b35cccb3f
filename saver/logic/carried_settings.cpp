#include "carried_settings.h"

#include "settings.h"

// The section of the Windows settings file, as the saver's string table names it.
static const char kWindowsSection[] = "Corvaplexine_001";

std::string WindowsSettingsFile()
{
    std::string file = std::string("[") + kWindowsSection + "]\r\n";
    for (const SettingInfo& setting : g_settings)
        file += std::string(setting.key) + "=" + std::to_string(*setting.value) + "\r\n";
    return file;
}

std::string XScreenSaverProgramLine()
{
    std::string line = "corvaplexine";
    for (const SettingInfo& setting : g_settings)
        line += std::string(" ") + setting.option + " " + std::to_string(*setting.value);
    return line + " --root";
}
