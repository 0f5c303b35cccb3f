#include "settings_store.h"

#include "host.h"
#include "resource.h"
#include "settings.h"

#include <shlobj.h>
#include <strsafe.h>

char g_appName[80];
char g_iniFile[13];
char g_valueText[20];
char g_appDataFolder[MAX_PATH];

static char g_userFolder[MAX_PATH];  // <application data>\<g_iniFile>; set by FindUserFile
static char g_userFile[MAX_PATH];    // <g_userFolder>\<g_iniFile>; set by FindUserFile

static void LoadNames()
{
    LoadStringA(hMainInstance, IDS_APP_NAME, g_appName, sizeof g_appName);
    LoadStringA(hMainInstance, IDS_INI_FILE, g_iniFile, sizeof g_iniFile);
}

// Works out g_userFolder and g_userFile from the application-data folder and
// g_iniFile. On failure (no such folder, path too long) both are empty.
static bool FindUserFile()
{
    g_userFolder[0] = g_userFile[0] = '\0';
    char appData[MAX_PATH];
    if (g_appDataFolder[0] != '\0') {
        if (FAILED(StringCchCopyA(appData, MAX_PATH, g_appDataFolder))) return false;
    } else if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return false;
    }
    if (FAILED(StringCchPrintfA(g_userFolder, MAX_PATH, "%s\\%s", appData, g_iniFile)) ||
        FAILED(StringCchPrintfA(g_userFile, MAX_PATH, "%s\\%s", g_userFolder, g_iniFile))) {
        g_userFolder[0] = g_userFile[0] = '\0';
        return false;
    }
    return true;
}

static bool IsFile(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static bool IsFolder(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The user's file once it exists; until then the bare name, which the
// profile functions look up in the Windows directory, where earlier
// versions saved.
static const char* FileToRead()
{
    if (FindUserFile() && IsFile(g_userFile)) return g_userFile;
    return g_iniFile;
}

void LoadSettings()
{
    LoadNames();
    const char* file = FileToRead();
    for (const SettingInfo& setting : g_settings) {
        const UINT stored = GetPrivateProfileIntA(g_appName, setting.key, setting.defaultValue, file);
        *setting.value = ClampSetting(setting, static_cast<int>(stored));
    }
}

bool SaveSettings()
{
    if (!FindUserFile()) return false;
    if (!CreateDirectoryA(g_userFolder, nullptr) && !IsFolder(g_userFolder)) return false;
    bool saved = true;
    for (const SettingInfo& setting : g_settings) {
        if (FAILED(StringCchPrintfA(g_valueText, sizeof g_valueText, "%d", *setting.value))) {
            saved = false;
            continue;
        }
        if (!WritePrivateProfileStringA(g_appName, setting.key, g_valueText, g_userFile)) saved = false;
    }
    return saved;
}

const char* SettingsFilePath()
{
    FindUserFile();
    return g_userFile;
}
