#include "saver/win32/settings_store.h"

#include "saver/host/host.h"
#include "res/resource.h"
#include "saver/logic/settings.h"

#include <shlobj.h>
#include <strsafe.h>

#include <string>

char g_appName[80];
char g_iniFile[13];
static char g_valueText[20];  // the value SaveSettings is writing, as decimal text
wchar_t g_appDataFolder[MAX_PATH];

static wchar_t g_userFolder[MAX_PATH];  // <application data>\<g_iniFile>; set by FindUserFile
static wchar_t g_userFile[MAX_PATH];    // <g_userFolder>\<g_iniFile>; set by FindUserFile

static void LoadNames()
{
    LoadStringA(hMainInstance, IDS_APP_NAME, g_appName, sizeof g_appName);
    LoadStringA(hMainInstance, IDS_INI_FILE, g_iniFile, sizeof g_iniFile);
}

// The file's names, keys and values are ASCII; the wide profile functions
// take them widened, and write them to the file as the same ASCII bytes.
static std::wstring Widen(const char* text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.pop_back();
    return wide;
}

// Works out g_userFolder and g_userFile from the application-data folder and
// g_iniFile. On failure (no such folder, path too long) both are empty. The
// folder is asked for in wide characters: a user name outside the ANSI code
// page would come back from the ANSI call as question marks.
static bool FindUserFile()
{
    g_userFolder[0] = g_userFile[0] = L'\0';
    wchar_t appData[MAX_PATH];
    if (g_appDataFolder[0] != L'\0') {
        if (FAILED(StringCchCopyW(appData, MAX_PATH, g_appDataFolder))) return false;
    } else if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return false;
    }
    const std::wstring name = Widen(g_iniFile);
    if (FAILED(StringCchPrintfW(g_userFolder, MAX_PATH, L"%ls\\%ls", appData, name.c_str())) ||
        FAILED(StringCchPrintfW(g_userFile, MAX_PATH, L"%ls\\%ls", g_userFolder, name.c_str()))) {
        g_userFolder[0] = g_userFile[0] = L'\0';
        return false;
    }
    return true;
}

static bool IsFile(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static bool IsFolder(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The user's file once it exists; until then the bare name, which the
// profile functions look up in the Windows directory, where earlier
// versions saved.
static std::wstring FileToRead()
{
    if (FindUserFile() && IsFile(g_userFile)) return g_userFile;
    return Widen(g_iniFile);
}

void LoadSettings()
{
    LoadNames();
    const std::wstring file = FileToRead();
    const std::wstring section = Widen(g_appName);
    LoadStoredSettings([&](const SettingInfo& setting) {
        return GetPrivateProfileIntW(section.c_str(), Widen(setting.key).c_str(), setting.defaultValue, file.c_str());
    });
}

bool SaveSettings()
{
    if (!FindUserFile()) return false;
    if (!CreateDirectoryW(g_userFolder, nullptr) && !IsFolder(g_userFolder)) return false;
    const std::wstring section = Widen(g_appName);
    bool saved = true;
    for (const SettingInfo& setting : g_settings) {
        if (FAILED(StringCchPrintfA(g_valueText, sizeof g_valueText, "%d", *setting.value))) {
            saved = false;
            continue;
        }
        if (!WritePrivateProfileStringW(section.c_str(), Widen(setting.key).c_str(), Widen(g_valueText).c_str(),
                                        g_userFile))
            saved = false;
    }
    return saved;
}

const wchar_t* SettingsFilePath()
{
    FindUserFile();
    return g_userFile;
}
