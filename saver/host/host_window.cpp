#include "saver/host/host_window.h"

#include "saver/host/host.h"
#include "saver/host/host_input.h"

const char kSaverClass[] = "WindowsScreenSaverClass";
// The title Windows' own screen-saver windows carry.
static const char kSaverTitle[] = "Screen Saver";

// One class for both modes: a private device context for the saver's drawing
// and a black background for the moment before its first frame.
static bool RegisterSaverClass()
{
    WNDCLASSA saverClass = {};
    saverClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    saverClass.lpfnWndProc = ScreenSaverProc;
    saverClass.hInstance = hMainInstance;
    saverClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    saverClass.lpszClassName = kSaverClass;
    return RegisterClassA(&saverClass) != 0;
}

// Until the quit message; its code is the process's exit code.
static int RunMessageLoop()
{
    MSG msg;
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) return -1;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// Where the cursor is, if Windows can say: GetCursorPos fails, for
// instance, while another desktop receives the input.
static std::optional<POINT> CursorPosition()
{
    POINT cursor;
    if (!GetCursorPos(&cursor)) return std::nullopt;
    return cursor;
}

int RunFullScreen()
{
    CloseOnInput(CursorPosition());
    if (!RegisterSaverClass()) return -1;
    const HWND hwnd = CreateWindowExA(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kSaverClass, kSaverTitle, WS_POPUP | WS_VISIBLE,
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
        nullptr, nullptr, hMainInstance, nullptr);
    if (!hwnd) return -1;
    SetForegroundWindow(hwnd);
    return RunMessageLoop();
}

int RunPreview(HWND parent)
{
    RECT client;
    if (!GetClientRect(parent, &client) || !RegisterSaverClass()) return -1;
    const HWND hwnd = CreateWindowExA(0, kSaverClass, kSaverTitle, WS_CHILD | WS_VISIBLE, 0, 0,
                                      client.right, client.bottom, parent, nullptr, hMainInstance, nullptr);
    if (!hwnd) return -1;
    return RunMessageLoop();
}
