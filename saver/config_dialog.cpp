// Placeholder configuration dialog until the real one lands.
#include "host.h"

BOOL WINAPI ScreenSaverConfigureDialog(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // The comparison is the result: 1 for IDOK, 0 for IDCANCEL. LOWORD drops the notification
        // code, so only the control id counts.
        EndDialog(hDlg, LOWORD(wParam) == IDOK);
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI RegisterDialogClasses(HANDLE)
{
    return TRUE;
}
