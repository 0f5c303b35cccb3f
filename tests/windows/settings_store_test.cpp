// The settings store against real profile files: names from the string
// table, defaults, clamping of whatever the file holds, what a save writes,
// the legacy file in the Windows directory, saves that cannot succeed and
// what the user is told then, and the user's real application-data folder.
// Every path is handled in wide characters: in the English session the
// profile folder has the user's Chinese name.
#include "saver/logic/animation.h"
#include "render/draw_mesh.h"
#include "saver/host/host.h"
#include "mesh/mesh.h"
#include "saver/win32/save_failure.h"
#include "tests/support/saved_settings.h"
#include "saver/logic/settings.h"
#include "saver/win32/settings_store.h"
#include "tests/support/stored_values.h"
#include "tests/windows/test_files.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The file's lines by section, in order, without line ends.
std::map<std::string, std::vector<std::string>> Sections(const std::string& text)
{
    std::map<std::string, std::vector<std::string>> sections;
    std::string section;
    for (const std::string& line : Lines(text)) {
        if (line.empty()) continue;
        if (line.front() == '[') section = line;
        else sections[section].push_back(line);
    }
    return sections;
}

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(child);
            else DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

// What the store writes into a new file for SetSavedValues' values.
const std::string kSavedFile = ReadFile(WindowsPath(SAVED_SETTINGS_FILE));

// Each test gets an empty application-data folder of its own, no legacy file
// and every setting at an odd value, so that loads show what they set.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        hMainInstance = GetModuleHandleA(nullptr);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        appData = std::wstring(temp) + L"settings_store_test." + std::to_wstring(GetCurrentProcessId());
        RemoveTree(appData);
        ASSERT_TRUE(CreateDirectoryW(appData.c_str(), nullptr));
        lstrcpynW(g_appDataFolder, appData.c_str(), MAX_PATH);
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, MAX_PATH);
        legacyFile = std::string(windows) + "\\Corvaplexine";
        DeleteFileA(legacyFile.c_str());
        for (const SettingInfo& setting : g_settings) *setting.value = -99;
    }

    void TearDown() override
    {
        RemoveTree(appData);
        DeleteFileA(legacyFile.c_str());
        g_appDataFolder[0] = L'\0';
    }

    std::wstring UserFolder() const { return appData + L"\\Corvaplexine"; }
    std::wstring UserFile() const { return UserFolder() + L"\\Corvaplexine"; }

    void WriteUserFile(const std::string& text) const
    {
        CreateDirectoryW(UserFolder().c_str(), nullptr);
        WriteFile(UserFile(), text);
    }

    std::wstring appData;
    std::string legacyFile;
};

TEST_F(SettingsStoreTest, NamesComeFromTheStringTable)
{
    LoadSettings();
    EXPECT_STREQ(g_appName, "Corvaplexine_001");
    EXPECT_STREQ(g_iniFile, "Corvaplexine");  // the 13-character buffer cuts it
}

TEST_F(SettingsStoreTest, NoFileGivesTheDefaultsAndTheirParameters)
{
    LoadSettings();
    EXPECT_EQ(g_speed, 50);
    EXPECT_EQ(g_color, 50);
    EXPECT_EQ(g_size, 6);
    EXPECT_EQ(g_line, 50);
    EXPECT_EQ(g_roll, 10);
    DeriveParameters(1366);
    EXPECT_DOUBLE_EQ(g_stiffness, 0.001);
    EXPECT_DOUBLE_EQ(g_depthStiffness, 0.001);
    EXPECT_EQ(g_hueSpan, 512.0);
    EXPECT_DOUBLE_EQ(g_rollStep, 0.01);
    EXPECT_EQ(g_cellSize, 1366.0 / 6);
}

TEST_F(SettingsStoreTest, StoredValuesLoadClampedToTheirRange)
{
    ExpectEachStoredValueLoads([this](const std::string& file) {
        WriteUserFile(file);
        LoadSettings();
    });
}

TEST_F(SettingsStoreTest, KeyIsFoundWhereTheFileHasIt)
{
    ExpectEachFileLayoutLoads([this](const std::string& file) {
        WriteUserFile(file);
        LoadSettings();
    });
}

TEST_F(SettingsStoreTest, SaveWritesTheFiveKeysInOrderAsBareDecimals)
{
    LoadSettings();
    SetSavedValues();
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(std::wstring(SettingsFilePath()), UserFile());
    EXPECT_EQ(ReadFile(UserFile()), kSavedFile);

    for (const SettingInfo& setting : g_settings) *setting.value = -99;
    LoadSettings();
    ExpectSavedValues();
}

TEST_F(SettingsStoreTest, SaveLeavesOtherSectionsAndKeysAlone)
{
    WriteUserFile("[Before]\r\nkeep=1\r\n"
                  "[Corvaplexine_001]\r\nCorvaplexine_Size=99\r\nmine=2\r\n"
                  "[After]\r\nkeep=3\r\n");
    LoadSettings();
    ASSERT_TRUE(SaveSettings());
    const auto sections = Sections(ReadFile(UserFile()));
    EXPECT_EQ(sections.at("[Before]"), std::vector<std::string>{"keep=1"});
    EXPECT_EQ(sections.at("[After]"), std::vector<std::string>{"keep=3"});
    // A key already there is changed where it stands; the others follow.
    const std::vector<std::string> ours = {"Corvaplexine_Size=99", "mine=2",
                                           "Corvaplexine_Speed=50", "Corvaplexine_Color=50",
                                           "Corvaplexine_Line=50", "Corvaplexine_Roll=10"};
    EXPECT_EQ(sections.at("[Corvaplexine_001]"), ours);
    EXPECT_EQ(sections.size(), 3u);
}

TEST_F(SettingsStoreTest, LegacyFileIsReadOnlyWhileTheUserHasNone)
{
    // The bare name puts it in the Windows directory, where earlier versions saved.
    ASSERT_TRUE(WritePrivateProfileStringA("Corvaplexine_001", "Corvaplexine_Speed", "70", "Corvaplexine"));
    ASSERT_TRUE(WritePrivateProfileStringA("Corvaplexine_001", "Corvaplexine_Size", "20", "Corvaplexine"));
    ASSERT_NE(GetFileAttributesA(legacyFile.c_str()), INVALID_FILE_ATTRIBUTES);
    LoadSettings();
    EXPECT_EQ(g_speed, 70);
    EXPECT_EQ(g_size, 20);

    // Once the user's own file exists, what it lacks is a default.
    WriteUserFile("[Corvaplexine_001]\r\nCorvaplexine_Color=20\r\n");
    LoadSettings();
    EXPECT_EQ(g_speed, 50);
    EXPECT_EQ(g_color, 20);
    EXPECT_EQ(g_size, 6);
}

TEST_F(SettingsStoreTest, SaveReportsAPlaceItCannotWrite)
{
    // Running as an administrator under Wine, nothing is unwritable by its
    // permissions: make the paths impossible instead.
    LoadSettings();
    WriteFile(UserFolder(), "a file where the folder should be");
    EXPECT_FALSE(SaveSettings()) << "file in the folder's place";
    DeleteFileW(UserFolder().c_str());

    ASSERT_TRUE(CreateDirectoryW(UserFolder().c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(UserFile().c_str(), nullptr));
    EXPECT_FALSE(SaveSettings()) << "folder in the file's place";
    RemoveTree(UserFolder());

    lstrcpynW(g_appDataFolder, (appData + L"\\missing\\deeper").c_str(), MAX_PATH);
    EXPECT_FALSE(SaveSettings()) << "application-data folder missing";
}

TEST_F(SettingsStoreTest, FailureMessageNamesTheFileOrSaysItsPlaceIsUnknown)
{
    LoadSettings();
    EXPECT_EQ(SaveFailureText(), L"无法保存设置到 " + UserFile());

    // A folder name so long that the file's path does not fit.
    lstrcpynW(g_appDataFolder, (appData + L"\\" + std::wstring(MAX_PATH, L'x')).c_str(), MAX_PATH);
    EXPECT_EQ(std::wstring(SettingsFilePath()), L"");
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(SaveFailureText(), L"无法保存设置：找不到设置文件 Corvaplexine 的位置");
}

// The user's own application-data folder, as the saver finds it: the wide
// call, never the test's folder. In the English session its path has the
// user's Chinese name, which the ANSI call would give as question marks.
class RealApplicationData : public testing::Test {
protected:
    void SetUp() override
    {
        hMainInstance = GetModuleHandleA(nullptr);
        g_appDataFolder[0] = L'\0';
        wchar_t folder[MAX_PATH];
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
        userFolder = std::wstring(folder) + L"\\Corvaplexine";
        RemoveTree(userFolder);
    }

    void TearDown() override { RemoveTree(userFolder); }

    std::wstring userFolder;
};

TEST_F(RealApplicationData, SavesThereAndLoadsItBack)
{
    LoadSettings();
    SetSavedValues();
    ASSERT_TRUE(SaveSettings());
    const std::wstring file = userFolder + L"\\Corvaplexine";
    EXPECT_EQ(std::wstring(SettingsFilePath()), file);
    EXPECT_EQ(ReadFile(file), kSavedFile);

    for (const SettingInfo& setting : g_settings) *setting.value = -99;
    LoadSettings();
    ExpectSavedValues();
    EXPECT_EQ(SaveFailureText(), L"无法保存设置到 " + file);
}

}  // namespace
