#include "saver/win32/about_dialog.h"

#include "saver/host/host.h"
#include "res/resource.h"

#include <shellapi.h>

#include <iterator>

// Hands the link in string resource id to the user's registered program;
// the box stays open whether or not the shell finds one.
static void OpenLink(UINT id)
{
    wchar_t target[512];
    if (LoadStringW(hMainInstance, id, target, static_cast<int>(std::size(target))) == 0) return;
    ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

// The whole wParam is the command: only a plain click (notification code 0)
// counts.
static BOOL OnCommand(HWND hDlg, WPARAM command)
{
    switch (command) {
    case IDOK: EndDialog(hDlg, 1); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    case IDC_WEB_LINK: OpenLink(IDS_WEB_LINK); return TRUE;
    case IDC_MAIL_LINK: OpenLink(IDS_MAIL_LINK); return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK AboutDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;  // focus to the first tab stop, the web link
    case WM_COMMAND: return OnCommand(hDlg, wParam);
    }
    return FALSE;
}
