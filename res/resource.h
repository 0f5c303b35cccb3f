// Resource ids of the saver: dialogs IDD_, controls IDC_, icons IDI_, and
// string ids named for what they hold.
#pragma once

#define IDD_ABOUT 100
#define IDD_CONFIGURE 2003

#define IDI_MAIN 128

#define IDS_ABOUT_MENU 101            // an About menu text, kept in the string table; no code loads it
#define IDS_INI_FILE 1001
#define IDS_APP_NAME 1007
#define IDS_SAVE_FAILED 1008          // the settings file could not be written; %ls is its path
#define IDS_WEB_LINK 1009             // the About box's web page
#define IDS_MAIL_LINK 1010            // the About box's mail link, "mailto:..."
#define IDS_SAVE_FAILED_NO_PATH 1011  // as IDS_SAVE_FAILED when the path cannot be built; %hs is the file name

#ifndef IDC_STATIC
#define IDC_STATIC (-1)  // labels and pictures the code never addresses
#endif

#define IDC_SPEED 1000
// winuser.h has an obsolete cursor of the same name; here it is the control.
#undef IDC_SIZE
#define IDC_SIZE 1001
#define IDC_ABOUT 1002
#define IDC_COLOR 1003
#define IDC_LINE 1004
#define IDC_ROLL 1005

#define IDC_WEB_LINK 1002
#define IDC_MAIL_LINK 1003
