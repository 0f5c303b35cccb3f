// Test helper in the role of the display settings' preview box: a window with
// a 152 x 112 client area, or the width and height its command line gives.
// It runs the saver named on its command line with "/p <handle>" and checks
// that the saver's child window fills the box, draws and animates (unless
// the box is empty), and that the saver ends normally once the box is
// destroyed.
// Exits 0 when all of that holds, 1 otherwise, saying what failed.
//
// Wine (8.0) does not show a child window that another process draws: the
// box keeps its own surface, so under Wine the pixels cannot be read back and
// the drawing checks are left out, saying so.
#include "saver/win32/gdi_handles.h"
#include "tests/windows/read_pixels.h"
#include "tests/windows/test_files.h"
#include "tests/windows/test_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

int g_width = 152;   // the box's client area; the command line may change it
int g_height = 112;

int g_failures = 0;

void Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++g_failures;
}

// Dispatches this thread's messages for about this many milliseconds.
void PumpFor(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
}

HWND CreateBox()
{
    // A captioned window has a least size; an empty box is a bare pop-up.
    const bool empty = g_width == 0 || g_height == 0;
    const DWORD style = empty ? WS_POPUP | WS_VISIBLE : WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE;
    RECT rect{0, 0, g_width, g_height};
    AdjustWindowRect(&rect, style, FALSE);
    return CreateTestWindow("CorvaplexinePreviewBox", DefWindowProcA, style, 100, 100, rect.right - rect.left,
                            rect.bottom - rect.top);
}

// The pixels of the window's client area as they are on the screen.
std::vector<COLORREF> Capture(HWND window)
{
    const gdi::WindowDC screen = gdi::GetDC(window);
    return ReadPixels(screen.Get(), g_width, g_height);
}

bool UnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

void CheckDrawn(const std::vector<COLORREF>& pixels)
{
    std::set<COLORREF> colours;
    std::size_t black = 0;
    for (COLORREF p : pixels) {
        colours.insert(p & 0xFFFFFF);
        if ((p & 0xFFFFFF) == 0) ++black;
    }
    std::printf("%zu colours, %zu black pixels\n", colours.size(), black);
    Check(colours.size() >= 10, "the preview shows many colours");
    Check(black < pixels.size() / 100, "the preview has no black area");
}

// Two looks at the child, 0.7 s apart: a drawn picture that moves.
void CheckAnimates(HWND child)
{
    const std::vector<COLORREF> first = Capture(child);
    PumpFor(700);
    const std::vector<COLORREF> second = Capture(child);
    const bool blank = std::all_of(first.begin(), first.end(), [&](COLORREF p) { return p == first[0]; });
    if (blank && UnderWine()) {
        std::printf("skipped: Wine shows no pixels of another process's child window\n");
        return;
    }
    CheckDrawn(first);
    Check(first != second, "the preview moves");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: preview_parent <saver.scr> [width height]\n");
        return 2;
    }
    if (argc == 4) {
        g_width = std::atoi(argv[2]);
        g_height = std::atoi(argv[3]);
    }
    const HWND box = CreateBox();
    std::printf("preview box %llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(box)));
    PumpFor(200);

    std::string commandLine = "\"" + WindowsPath(argv[1]) + "\" /p " +
                              std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(box)));
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("FAILED: cannot start %s (error %lu)\n", commandLine.c_str(), GetLastError());
        return 1;
    }

    // Waits of up to a minute, which a loaded machine cannot outlast; each
    // ends as soon as what it waits for has happened.
    HWND child = nullptr;
    for (int i = 0; i < 600 && !child; ++i) {
        PumpFor(100);
        child = FindWindowExA(box, nullptr, nullptr, nullptr);
    }
    Check(child != nullptr, "the saver made a child window of the box");
    if (child) {
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
        std::printf("child at (%ld, %ld)-(%ld, %ld)\n", rect.left, rect.top, rect.right, rect.bottom);
        Check(rect.left == 0 && rect.top == 0 && rect.right == g_width && rect.bottom == g_height,
              "the child fills the box's client area");

        PumpFor(1000);
        if (g_width == 0 || g_height == 0) std::printf("an empty box has nothing to show\n");
        else CheckAnimates(child);
    }

    DestroyWindow(box);
    PumpFor(100);
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    Check(ended, "the saver ends when the box is destroyed");
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    Check(ended && exitCode == 0, "the saver ends normally, with exit code 0");
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return g_failures == 0 ? 0 : 1;
}
