// The configuration dialog (template IDD_CONFIGURE): the five settings on
// five trackbars, saved by OK, dropped by Cancel, Escape or the close box.
#include "saver/win32/about_dialog.h"
#include "saver/host/host.h"
#include "res/resource.h"
#include "saver/win32/save_failure.h"
#include "saver/logic/settings.h"
#include "saver/win32/settings_store.h"
#include "saver/win32/trackbar.h"

#include <algorithm>
#include <array>

// The settings in ascending trackbar id, the order the dialog visits its
// controls in; the table itself is in file order.
static std::array<const SettingInfo*, kSettingCount> SettingsByControlId()
{
    std::array<const SettingInfo*, kSettingCount> order;
    for (int i = 0; i < kSettingCount; ++i) order[i] = &g_settings[i];
    std::sort(order.begin(), order.end(), [](const SettingInfo* a, const SettingInfo* b) {
        return a->controlId < b->controlId;
    });
    return order;
}

// With toControls true, sets each trackbar's range and position from its
// setting; with false, reads each trackbar's position into its setting. One
// borrowed wrapper serves every trackbar in turn: range, then position. The
// positions stay inside the ranges set, so what comes back needs no clamping.
static void ExchangeSliders(HWND hDlg, bool toControls)
{
    Trackbar trackbar;
    for (const SettingInfo* setting : SettingsByControlId()) {
        trackbar.Attach(GetDlgItem(hDlg, setting->controlId));
        if (toControls) {
            trackbar.SetRange(setting->minimum, setting->maximum, false);
            trackbar.SetPos(*setting->value);
        } else {
            *setting->value = trackbar.GetPos();
        }
        trackbar.Detach();
    }
}

// Runs when the dialog opens: the stored settings, clamped, on the
// trackbars. TRUE gives the focus to the first tab stop, the Speed trackbar.
static BOOL OnInitDialog(HWND hDlg)
{
    LoadSettings();
    ExchangeSliders(hDlg, true);
    return TRUE;
}

// OK: save the trackbars' positions. If the file cannot be written the
// dialog says so and stays open, so the user can try again or cancel.
static BOOL OnOk(HWND hDlg)
{
    ExchangeSliders(hDlg, false);
    if (!SaveSettings()) {
        ReportSaveFailure(hDlg);
        return TRUE;
    }
    EndDialog(hDlg, 1);
    return TRUE;
}

// The About box runs modally over the dialog; the trackbars keep their
// unsaved positions meanwhile. Like the dialog itself it is created through
// the wide-character call, which keeps its texts out of the ANSI code page.
static BOOL OnAbout(HWND hDlg)
{
    DialogBoxParamW(hMainInstance, MAKEINTRESOURCEW(IDD_ABOUT), hDlg, AboutDialogProc, 0);
    return FALSE;
}

// Commands by control id, whatever notification code is in the high word.
static BOOL OnCommand(HWND hDlg, int id)
{
    switch (id) {
    case IDOK: return OnOk(hDlg);
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    case IDC_ABOUT: return OnAbout(hDlg);
    }
    return FALSE;
}

// The close box or the system menu's Close (wParam 0): nothing is saved.
static BOOL OnClose(HWND hDlg, int id)
{
    EndDialog(hDlg, id == IDOK ? 1 : 0);
    return TRUE;
}

BOOL WINAPI ScreenSaverConfigureDialog(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(hDlg);
    case WM_COMMAND: return OnCommand(hDlg, LOWORD(wParam));
    case WM_CLOSE: return OnClose(hDlg, LOWORD(wParam));
    }
    return FALSE;
}

// The trackbar class comes with the common controls the manifest binds;
// there is nothing of our own to register.
BOOL WINAPI RegisterDialogClasses(HANDLE)
{
    return TRUE;
}
