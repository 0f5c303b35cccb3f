// The configuration and About dialogs end to end: the saver runs in its
// configuration mode ("/c") as its own process, and this program drives the
// dialogs through their windows as a user would, then checks the exit code
// and the settings file.
#include "tests/windows/test_files.h"
#include "tests/windows/test_window.h"
#include "res/version.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kTrackbars[] = {1000, 1003, 1001, 1004, 1005};  // Speed, Color, Size, Line, Roll
const char* const kKeys[] = {"Corvaplexine_Speed", "Corvaplexine_Color", "Corvaplexine_Size",
                             "Corvaplexine_Line", "Corvaplexine_Roll"};
const wchar_t kConfigureCaption[] = L"Corvaplexine配置";
const wchar_t kAboutCaption[] = L"关于 Corvaplexine";

using Positions = std::vector<int>;  // Speed, Color, Size, Line, Roll

// Paths of the user's settings are wide: the profile folder may have
// characters outside the ANSI code page.
std::wstring AppDataFolder()
{
    wchar_t folder[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Corvaplexine";
}

std::wstring SettingsFile() { return AppDataFolder() + L"\\Corvaplexine"; }

// Where settings of an earlier install live; read when the user has none.
std::string LegacySettingsFile()
{
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\Corvaplexine";
}

std::string LinkLog() { return WindowsPath(LINK_LOG); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Writes a settings file in the user's folder, making the folder first.
void WriteSettings(const std::wstring& path, const std::string& text)
{
    CreateDirectoryW(AppDataFolder().c_str(), nullptr);
    WriteFile(path, text);
}

// The settings file as the dialog's OK writes it.
std::vector<std::string> SavedFile(const Positions& values)
{
    std::vector<std::string> lines = {"[Corvaplexine_001]"};
    for (int i = 0; i < 5; ++i) lines.push_back(std::string(kKeys[i]) + "=" + std::to_string(values[i]));
    return lines;
}

// The values of the five keys in the file, by key; "" for a missing key.
// A key already in the file keeps its place when it is written again.
std::vector<std::string> StoredValues(const std::wstring& path)
{
    std::vector<std::string> values(5);
    for (const std::string& line : Lines(ReadFile(path)))
        for (int i = 0; i < 5; ++i)
            if (line.rfind(std::string(kKeys[i]) + "=", 0) == 0) values[i] = line.substr(line.find('=') + 1);
    return values;
}

std::vector<std::string> AsText(const Positions& values)
{
    std::vector<std::string> texts;
    for (int value : values) texts.push_back(std::to_string(value));
    return texts;
}

// How long a wait for the other process may take: far more than a loaded
// machine needs, since a wait ends as soon as what it waits for is done.
const ULONGLONG kWaitLimit = 60000;  // milliseconds

// Keeps this thread's windows answering (a dialog owned by one of them sends
// to it) while waiting for something the other process does.
bool WaitFor(const std::function<bool()>& done)
{
    const ULONGLONG start = GetTickCount64();
    while (GetTickCount64() - start < kWaitLimit) {
        PumpMessages();
        if (done()) return true;
        Sleep(20);
    }
    return done();
}

std::wstring WindowText(HWND window)
{
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return text;
}

std::string ClassName(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, 64);
    return name;
}

struct DialogSearch {
    DWORD processId;
    const std::function<bool(HWND)>* matches;
    HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM data)
{
    DialogSearch& search = *reinterpret_cast<DialogSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.processId || !IsWindowVisible(window) || ClassName(window) != "#32770") return TRUE;
    if (!(*search.matches)(window)) return TRUE;
    search.found = window;
    return FALSE;
}

// A visible dialog window of the given process that matches.
HWND FindDialog(DWORD processId, const std::function<bool(HWND)>& matches)
{
    DialogSearch search = {processId, &matches, nullptr};
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int Position(HWND dialog, int id) { return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), TBM_GETPOS, 0, 0)); }

Positions PositionsOf(HWND dialog)
{
    Positions positions;
    for (int id : kTrackbars) positions.push_back(Position(dialog, id));
    return positions;
}

// Moves every thumb as a program may, ignoring the ranges.
void MoveTo(HWND dialog, const Positions& positions)
{
    for (int i = 0; i < 5; ++i) SendMessageA(GetDlgItem(dialog, kTrackbars[i]), TBM_SETPOS, TRUE, positions[i]);
}

// A button pressed as by a click; posted, since the press may run a nested
// modal loop in the other process.
void Click(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The close box: the caption button's system command.
void CloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

HWND FocusOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// A key typed on the keyboard, which goes to the active window.
void PressKey(HWND activeWindow, WORD key)
{
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == activeWindow; }));
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// One run of the saver in configuration mode.
class SaverRun {
public:
    explicit SaverRun(const std::string& arguments)
    {
        std::string command = "\"" + WindowsPath(SAVER_PATH) + "\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        started_ = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_);
    }
    SaverRun(const SaverRun&) = delete;
    SaverRun& operator=(const SaverRun&) = delete;
    ~SaverRun()
    {
        if (!started_) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    // The configuration dialog, once it shows.
    HWND Dialog()
    {
        HWND dialog = nullptr;
        WaitFor([&] { return (dialog = FindDialog(Id(), [](HWND w) { return WindowText(w) == kConfigureCaption; })); });
        return dialog;
    }

    // A dialog that the given window owns (the About box, a message box).
    HWND OwnedBy(HWND owner)
    {
        HWND owned = nullptr;
        WaitFor([&] { return (owned = FindDialog(Id(), [&](HWND w) { return GetWindow(w, GW_OWNER) == owner; })); });
        return owned;
    }

    // The exit code once the process has ended, or -1000 if it does not.
    int ExitCode()
    {
        if (!WaitFor([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; })) return -1000;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

    bool Running() { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

private:
    DWORD Id() const { return started_ ? process_.dwProcessId : 0; }

    BOOL started_ = FALSE;
    PROCESS_INFORMATION process_ = {};
};

// Every case starts with no settings file (per user or of an earlier
// install) and no links opened.
class ConfigureDialog : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Wine's winebrowser hands web links to the first of "Browsers" and
        // mail links to the first of "Mailers" that it can run.
        HKEY key;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        const std::string recorder = LINK_RECORDER;
        for (const char* name : {"Browsers", "Mailers"})
            RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(recorder.c_str()), recorder.size() + 1);
        RegCloseKey(key);
    }

    void SetUp() override { RemoveAll(); }
    void TearDown() override { RemoveAll(); }

    static void RemoveAll()
    {
        DeleteFileW(SettingsFile().c_str());
        RemoveDirectoryW(SettingsFile().c_str());
        RemoveDirectoryW(AppDataFolder().c_str());
        DeleteFileA(LegacySettingsFile().c_str());
        DeleteFileA(LinkLog().c_str());
    }
};

const Positions kDefaults = {50, 50, 6, 50, 10};

TEST_F(ConfigureDialog, ShowsItsCaptionAndLabelsInTabOrder)
{
    SaverRun saver("/c");
    HWND dialog = saver.Dialog();
    ASSERT_TRUE(dialog);
    std::vector<std::wstring> texts;
    std::vector<int> ids;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back(WindowText(child));
        ids.push_back(GetDlgCtrlID(child));
    }
    EXPECT_EQ(ids, (std::vector<int>{1000, 1003, 1001, 1004, 1005, 1, 2, 1002, -1, -1, -1, -1, -1}));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"", L"", L"", L"", L"", L"确定", L"取消", L"关于...", L"颜色速度:",
                                                L"网格数量:", L"形变速度:", L"渐变程度:", L"渐变旋转:"}));
    EXPECT_EQ(FocusOf(dialog), GetDlgItem(dialog, 1000)) << "the first tab stop, Speed, has the focus";
    Click(dialog, IDCANCEL);
    EXPECT_EQ(saver.ExitCode(), 0);
}

struct Ending {
    const char* name;
    std::function<void(HWND dialog)> act;
};

TEST_F(ConfigureDialog, ShowsTheDefaultsAndLeavesWithoutSaving)
{
    const Ending endings[] = {
        {"Cancel", [](HWND dialog) { Click(dialog, IDCANCEL); }},
        {"Escape", [](HWND dialog) { PressKey(dialog, VK_ESCAPE); }},
        {"close box", [](HWND dialog) { CloseBox(dialog); }},
        {"Cancel with a notification code",
         [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), 0); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        SaverRun saver("/c");
        HWND dialog = saver.Dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(PositionsOf(dialog), kDefaults);
        MoveTo(dialog, {1, 2, 30, 4, 5});
        ending.act(dialog);
        EXPECT_EQ(saver.ExitCode(), 0);
        EXPECT_FALSE(Exists(SettingsFile()));
    }
}

TEST_F(ConfigureDialog, OkAndEnterOnATrackbarSaveAllFiveKeysInOrder)
{
    const Ending endings[] = {
        {"OK", [](HWND dialog) { Click(dialog, IDOK); }},
        {"Enter on the Speed trackbar", [](HWND dialog) { PressKey(dialog, VK_RETURN); }},
        {"OK with a notification code",
         [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        RemoveAll();
        SaverRun saver("/c");
        HWND dialog = saver.Dialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(FocusOf(dialog), GetDlgItem(dialog, 1000));
        ending.act(dialog);
        EXPECT_EQ(saver.ExitCode(), 1);
        EXPECT_EQ(Lines(ReadFile(SettingsFile())), SavedFile(kDefaults));
    }
}

TEST_F(ConfigureDialog, ShowsStoredValuesWithinTheirRangesAndSavesThemSo)
{
    const struct {
        const char* stored;
        Positions shown;
    } cases[] = {
        {"Corvaplexine_Speed=250\r\nCorvaplexine_Size=3\r\n", {100, 50, 6, 50, 10}},
        {"Corvaplexine_Speed=-1\r\nCorvaplexine_Color=-7\r\nCorvaplexine_Size=-5\r\nCorvaplexine_Roll=-20\r\n",
         {0, 0, 6, 50, 0}},
        {"Corvaplexine_Speed=12\r\nCorvaplexine_Color=34\r\nCorvaplexine_Size=56\r\nCorvaplexine_Line=78\r\n"
         "Corvaplexine_Roll=90\r\n",
         {12, 34, 56, 78, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSettings(SettingsFile(), std::string("[Corvaplexine_001]\r\n") + c.stored);
        SaverRun saver("/c");
        HWND dialog = saver.Dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(PositionsOf(dialog), c.shown);
        Click(dialog, IDOK);
        EXPECT_EQ(saver.ExitCode(), 1);
        EXPECT_EQ(StoredValues(SettingsFile()), AsText(c.shown));
    }
}

TEST_F(ConfigureDialog, TrackbarsStopAtTheirRangesEnds)
{
    const struct {
        Positions asked;
        Positions reached;
    } cases[] = {
        {{-50, -1, 5, -1000, -2}, {0, 0, 6, 0, 0}},
        {{101, 500, 1000, 200, 101}, {100, 100, 100, 100, 100}},
    };
    for (const auto& c : cases) {
        SaverRun saver("/c");
        HWND dialog = saver.Dialog();
        ASSERT_TRUE(dialog);
        MoveTo(dialog, c.asked);
        EXPECT_EQ(PositionsOf(dialog), c.reached);
        Click(dialog, IDOK);
        EXPECT_EQ(saver.ExitCode(), 1);
        EXPECT_EQ(Lines(ReadFile(SettingsFile())), SavedFile(c.reached));
    }
}

TEST_F(ConfigureDialog, MovedPositionsSurviveAVisitToAboutAndAreSaved)
{
    const Positions moved = {10, 20, 30, 40, 55};
    SaverRun saver("/c");
    HWND dialog = saver.Dialog();
    ASSERT_TRUE(dialog);
    MoveTo(dialog, moved);
    Click(dialog, 1002);
    HWND about = saver.OwnedBy(dialog);
    ASSERT_TRUE(about);
    PressKey(about, VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(about); }));
    EXPECT_EQ(PositionsOf(dialog), moved);
    Click(dialog, IDOK);
    EXPECT_EQ(saver.ExitCode(), 1);
    EXPECT_EQ(Lines(ReadFile(SettingsFile())), SavedFile(moved));
}

TEST_F(ConfigureDialog, CancelLeavesAStoredFileAsItWas)
{
    const std::string stored = "[Corvaplexine_001]\r\nCorvaplexine_Speed=12\r\nOther=kept\r\n";
    WriteSettings(SettingsFile(), stored);
    SaverRun saver("/c");
    HWND dialog = saver.Dialog();
    ASSERT_TRUE(dialog);
    MoveTo(dialog, {90, 80, 70, 60, 50});
    Click(dialog, IDCANCEL);
    EXPECT_EQ(saver.ExitCode(), 0);
    EXPECT_EQ(ReadFile(SettingsFile()), stored);
}

TEST_F(ConfigureDialog, IsOwnedByTheWindowGivenOnTheCommandLine)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(owner);
    SaverRun saver("/c:" + std::to_string(reinterpret_cast<UINT_PTR>(owner)));
    HWND dialog = saver.Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    Click(dialog, IDCANCEL);
    EXPECT_EQ(saver.ExitCode(), 0);
    DestroyWindow(owner);
}

// The file cannot be written while a folder stands in its place. The
// message reads the same in every locale, path included.
TEST_F(ConfigureDialog, SaysWhenTheFileCannotBeWrittenAndStaysOpen)
{
    CreateDirectoryW(AppDataFolder().c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryW(SettingsFile().c_str(), nullptr));
    SaverRun saver("/c");
    HWND dialog = saver.Dialog();
    ASSERT_TRUE(dialog);
    MoveTo(dialog, {1, 2, 33, 4, 5});
    Click(dialog, IDOK);
    HWND message = saver.OwnedBy(dialog);
    ASSERT_TRUE(message);
    EXPECT_EQ(WindowText(message), kConfigureCaption);
    EXPECT_EQ(WindowText(GetDlgItem(message, 0xFFFF)), L"无法保存设置到 " + SettingsFile()) << "names the file";
    Click(message, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(message); }));
    EXPECT_TRUE(saver.Running());
    EXPECT_EQ(PositionsOf(dialog), (Positions{1, 2, 33, 4, 5}));

    // Once the way is clear, OK again saves and ends the dialog.
    RemoveDirectoryW(SettingsFile().c_str());
    Click(dialog, IDOK);
    EXPECT_EQ(saver.ExitCode(), 1);
    EXPECT_EQ(Lines(ReadFile(SettingsFile())), SavedFile({1, 2, 33, 4, 5}));
}

// The About box, from the configuration dialog's About button.
TEST_F(ConfigureDialog, AboutBoxOpensItsLinksAndReturnsOnEscapeOrClose)
{
    SaverRun saver("/c");
    HWND dialog = saver.Dialog();
    ASSERT_TRUE(dialog);
    MoveTo(dialog, {11, 22, 33, 44, 66});
    const Ending closings[] = {
        {"Escape", [](HWND about) { PressKey(about, VK_ESCAPE); }},
        {"close box", [](HWND about) { CloseBox(about); }},
    };
    for (const Ending& closing : closings) {
        SCOPED_TRACE(closing.name);
        DeleteFileA(LinkLog().c_str());
        Click(dialog, 1002);
        HWND about = saver.OwnedBy(dialog);
        ASSERT_TRUE(about);
        EXPECT_EQ(WindowText(about), kAboutCaption);
        std::vector<std::wstring> texts;
        for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            texts.push_back(WindowText(child));
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0], L"Corvaplexine，1.0 版");
        EXPECT_EQ(texts[2], L"访问博客");
        EXPECT_EQ(texts[3], L"联系我");
        EXPECT_EQ(FocusOf(about), GetDlgItem(about, 1002)) << "the web link is the first tab stop";

        // A command that is not a plain click opens nothing.
        PostMessageA(about, WM_COMMAND, MAKEWPARAM(1002, 1), 0);

        // Each press hands its link to the shell once; the box stays open.
        const std::vector<std::string> opened = {CORVAPLEXINE_WEB_LINK, CORVAPLEXINE_WEB_LINK,
                                                 CORVAPLEXINE_MAIL_LINK};
        for (int id : {1002, 1002, 1003}) {
            size_t before = Lines(ReadFile(LinkLog())).size();
            Click(about, id);
            EXPECT_TRUE(WaitFor([&] { return Lines(ReadFile(LinkLog())).size() > before; }));
            EXPECT_TRUE(IsWindowVisible(about));
        }
        EXPECT_EQ(Lines(ReadFile(LinkLog())), opened);

        closing.act(about);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(about); }));
        EXPECT_TRUE(saver.Running());
        EXPECT_EQ(PositionsOf(dialog), (Positions{11, 22, 33, 44, 66}));
    }
    Click(dialog, IDCANCEL);
    EXPECT_EQ(saver.ExitCode(), 0);
    EXPECT_FALSE(Exists(SettingsFile())) << "nothing in the About box writes the settings";
}

}  // namespace
