// Loading and saving the five settings in their private-profile file: section
// g_appName, file g_iniFile, one key per row of the settings table. The file
// lives in the user's application-data folder, %APPDATA%\<g_iniFile>\<g_iniFile>,
// which a standard user can write; a file of the same name in the Windows
// directory, where earlier versions kept it, is read while the user has none.
// Paths are wide-character strings, so that a profile folder with any name
// works; the file's content is ASCII.
#pragma once

#include <windows.h>

extern char g_appName[80];    // section name, string resource IDS_APP_NAME; set by LoadSettings
// File (and folder) name, string resource IDS_INI_FILE; set by LoadSettings.
// The resource reads "Corvaplexine_001", but the 13-character buffer keeps
// only its first 12 characters: the file is named "Corvaplexine".
extern char g_iniFile[13];

// The folder that holds the program's own folder; empty means the user's
// application-data folder. Tests point it elsewhere.
extern wchar_t g_appDataFolder[MAX_PATH];

// Loads the names, then each setting from the user's file (or, while there is
// none, the legacy one), clamped to its range; a missing key gives its default.
void LoadSettings();

// Writes the five settings, in table order, to the user's file, creating its
// folder. Uses the names LoadSettings loaded. Returns false when the folder
// cannot be made or a value could not be written.
bool SaveSettings();

// Full path of the user's settings file, for telling the user where a save
// failed; empty when it cannot be built.
const wchar_t* SettingsFilePath();
