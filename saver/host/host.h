// The contract between the screen-saver host (process entry, command line,
// saver window, message loop, closing on input) and the saver it runs. The
// host calls the three entry points below; the saver uses hMainInstance and
// DefScreenSaverProc.
#pragma once

#include <windows.h>

extern HINSTANCE hMainInstance;  // this module; set before any entry point runs

// Procedure of the saver window, full screen or preview.
LRESULT WINAPI ScreenSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Procedure of the configuration dialog (template IDD_CONFIGURE).
BOOL WINAPI ScreenSaverConfigureDialog(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Called just before the configuration dialog; FALSE suppresses it.
BOOL WINAPI RegisterDialogClasses(HANDLE hInstance);

// What the saver window hands on for every message it does not handle.
LRESULT WINAPI DefScreenSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
