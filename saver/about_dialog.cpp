#include "about_dialog.h"

#include "links.h"
#include "resource.h"

#include <shellapi.h>

// Hands a link to the user's registered program; the box stays open whether
// or not the shell finds one.
static void OpenLink(const wchar_t* target)
{
    ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

// The whole wParam is the command: only a plain click (notification code 0)
// counts.
static BOOL OnCommand(HWND hDlg, WPARAM command)
{
    switch (command) {
    case IDOK: EndDialog(hDlg, 1); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    case IDC_WEB_LINK: OpenLink(kWebLink); return TRUE;
    case IDC_MAIL_LINK: OpenLink(kMailLink); return TRUE;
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
