// The configuration dialog (template IDD_CONFIGURE); the host runs it with
// ScreenSaverConfigureDialog (host.h).
#pragma once

#include <windows.h>

// With toControls true, sets each trackbar's range and position from its
// setting; with false, reads each trackbar's position into its setting.
void ExchangeSliders(HWND hDlg, bool toControls);
