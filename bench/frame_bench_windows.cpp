// One frame of the saver as Windows runs it, timed: the timer's spring step
// (RelaxMesh), then the paint's PaintFrame (DrawMesh into the GDI memory
// context, one brush per triangle) and the BitBlt of the whole surface to a
// window of the frame's size. Prints the median of each part and of the
// whole, in milliseconds, for 1920 x 1080 and 3840 x 2160 at Size 6 and 100.
// Run by hand (under Wine: build/<dir>/wine/wine-run.sh on a display at
// least 3840 x 2160), not by the tests.
#include "saver/logic/animation.h"
#include "saver/win32/gdi_surface.h"
#include "mesh/mesh.h"
#include "saver/logic/settings.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kFrames = 200;

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void DispatchPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND CreateTarget(int width, int height)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CorvaplexineFrameBench";
    RegisterClassA(&windowClass);
    return CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                           nullptr, nullptr, windowClass.hInstance, nullptr);
}

void Measure(int width, int height, int size)
{
    ResetSettings();
    g_size = size;

    // The saver's surface, made as the saver window makes it.
    MemoryDCSurface surface(gdi::GetDC(nullptr).Get(), width, height);
    StartAnimation(surface, 1, width, height);
    // The grid measured: ReleaseAnimation empties it.
    const int columns = g_columnCount;
    const int rows = g_rowCount;

    const HWND window = CreateTarget(width, height);
    DispatchPending();
    std::vector<double> step, draw, copy, total;
    {
        const gdi::WindowDC target = gdi::GetDC(window);
        for (int frame = 0; frame < kFrames; ++frame) {
            LARGE_INTEGER t0, t1, t2, t3;
            QueryPerformanceCounter(&t0);
            StepAnimation();
            QueryPerformanceCounter(&t1);
            PaintFrame();
            GdiFlush();
            QueryPerformanceCounter(&t2);
            BitBlt(target.Get(), 0, 0, width, height, surface.Get(), 0, 0, SRCCOPY);
            GdiFlush();
            QueryPerformanceCounter(&t3);
            step.push_back(Milliseconds(t0, t1));
            draw.push_back(Milliseconds(t1, t2));
            copy.push_back(Milliseconds(t2, t3));
            total.push_back(Milliseconds(t0, t3));
            DispatchPending();
        }
    }
    DestroyWindow(window);
    DispatchPending();
    ReleaseAnimation();

    std::printf("%4d x %-4d  Size %3d  %3d x %3d nodes  %6d triangles   step %7.3f  draw %7.3f  copy %7.3f  frame %7.3f ms\n",
                width, height, size, columns, rows, 2 * (columns - 1) * (rows - 1),
                Median(step), Median(draw), Median(copy), Median(total));
}

}  // namespace

int main()
{
    std::printf("medians of %d frames\n", kFrames);
    const int sizes[] = {6, 100};
    const SIZE screens[] = {{1920, 1080}, {3840, 2160}};
    for (const SIZE& screen : screens)
        for (int size : sizes) Measure(screen.cx, screen.cy, size);
    return 0;
}
