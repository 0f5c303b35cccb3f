// The About box (template IDD_ABOUT), opened from the configuration dialog.
#pragma once

#include <windows.h>

// Dialog procedure of the About box: Escape or the close box end it with 0;
// its two buttons open the project's web page and a mail to the project.
INT_PTR CALLBACK AboutDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
