// Built and shown in wide characters throughout: the Chinese text and a path
// with any user name read the same whatever the ANSI code page.
#include "saver/win32/save_failure.h"

#include "saver/host/host.h"
#include "res/resource.h"
#include "saver/win32/settings_store.h"

#include <strsafe.h>

#include <iterator>

std::wstring SaveFailureText()
{
    const wchar_t* path = SettingsFilePath();
    wchar_t format[128];
    wchar_t text[MAX_PATH + 128];
    if (path[0] != L'\0') {
        LoadStringW(hMainInstance, IDS_SAVE_FAILED, format, static_cast<int>(std::size(format)));
        StringCchPrintfW(text, std::size(text), format, path);
    } else {
        LoadStringW(hMainInstance, IDS_SAVE_FAILED_NO_PATH, format, static_cast<int>(std::size(format)));
        StringCchPrintfW(text, std::size(text), format, g_iniFile);
    }
    return text;
}

void ReportSaveFailure(HWND dialog)
{
    wchar_t caption[128];
    GetWindowTextW(dialog, caption, static_cast<int>(std::size(caption)));
    MessageBoxW(dialog, SaveFailureText().c_str(), caption, MB_OK | MB_ICONERROR);
}
