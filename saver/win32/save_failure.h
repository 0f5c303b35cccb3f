// Telling the user that the settings could not be saved (SaveSettings).
#pragma once

#include <windows.h>

#include <string>

// The message: the settings file's full path, or, when that path cannot be
// built, the file's name and that its place is unknown. Exported for the
// tests, which read it without a message box.
std::wstring SaveFailureText();

// Shows SaveFailureText in an error box owned by the dialog, under its
// caption.
void ReportSaveFailure(HWND dialog);
