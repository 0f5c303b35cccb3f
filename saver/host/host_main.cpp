// The process entry: the command line picks one mode, which runs and gives
// the exit code.
#include "saver/host/command_line.h"
#include "saver/host/host.h"
#include "saver/host/host_window.h"
#include "res/resource.h"

#include <cstdint>

// The window the command line names, or null when it names none or a
// number too big for a handle on this platform.
static HWND NamedWindow(const CommandLine& line)
{
    if (!line.hasHandle || line.handle > UINTPTR_MAX) return nullptr;
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(line.handle));
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// A running saver is brought to the front instead of starting a second one.
static int RunSaver()
{
    if (const HWND running = FindWindowA(kSaverClass, nullptr)) {
        SetForegroundWindow(running);
        return 0;
    }
    return RunFullScreen();
}

static int RunPreviewOf(const CommandLine& line)
{
    const HWND parent = NamedWindow(line);
    return parent ? RunPreview(parent) : -1;
}

// The saver's dialog procedure returns a BOOL; the dialog manager wants an
// INT_PTR.
static INT_PTR CALLBACK ConfigureDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ScreenSaverConfigureDialog(hDlg, message, wParam, lParam);
}

// Owned by the named window, else by the foreground window; an empty command
// line shows it on its own. -1 when the saver refuses the dialog. Created
// through the wide-character call, so that its Chinese texts reach the
// controls as they are in the template, whatever the ANSI code page.
static int RunConfigure(const CommandLine& line)
{
    if (!RegisterDialogClasses(hMainInstance)) return -1;
    HWND owner = nullptr;
    if (line.mode == SaverMode::Configure) {
        owner = NamedWindow(line);
        if (!owner) owner = GetForegroundWindow();
    }
    return static_cast<int>(DialogBoxParamW(hMainInstance, MAKEINTRESOURCEW(IDD_CONFIGURE), owner,
                                            ConfigureDialogProc, 0));
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    hMainInstance = instance;
    const CommandLine line = ParseCommandLine(commandLine ? commandLine : "");
    switch (line.mode) {
    case SaverMode::FullScreen: return RunSaver();
    case SaverMode::Preview: return RunPreviewOf(line);
    case SaverMode::Configure:
    case SaverMode::ConfigureAlone: return RunConfigure(line);
    case SaverMode::ChangePassword: return 0;
    case SaverMode::Invalid: return -1;
    }
    return -1;
}
