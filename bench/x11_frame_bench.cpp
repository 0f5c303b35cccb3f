// Frame time of the X11 saver on the root window of $DISPLAY: one spring
// step, one paint into the X image, and the put (through MIT-SHM where the
// server offers it) until XSync returns. Prints the median and the 90th
// percentile of each over the frames.
//   corvaplexine-x11-bench [--frames N] [--speed V] [--color V] [--size V] [--line V] [--roll V]
//   corvaplexine-x11-bench --help | --version
#include "animation.h"
#include "frame_image.h"
#include "program_opening.h"
#include "raster_surface.h"
#include "settings.h"
#include "x_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const char* const kProgram = "corvaplexine-x11-bench";

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-22s median %7.3f ms   90%% %7.3f ms\n", what, times[times.size() / 2], times[times.size() * 9 / 10]);
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<OptionRow> table = ProgramTableWith(
        {{"--frames", OptionKind::Whole, 1, 100000, "N", "the frames timed; default 300"}});
    std::vector<OptionValue> values;
    if (const std::optional<int> code = OpenProgram(kProgram, UsageLine(kProgram, table), table, argc, argv, values))
        return *code;
    const OptionValue* framesOption = FindOption(values, "--frames");
    const int frames = framesOption ? static_cast<int>(framesOption->number) : 300;
    ApplySettingOptions(values);

    std::string error;
    Display* display = OpenDisplay(error);
    SaverWindow saver;
    if (!display || !PrepareWindow(display, WhereToDraw{DrawTarget::RootWindow, 0}, WindowGeometry{}, saver, error))
        return FailProgram(kProgram, 1, error);
    FrameImage image;
    if (!CreateFrameImage(display, saver.visual, saver.depth, saver.width, saver.height, image, error))
        return FailProgram(kProgram, 1, error);
    RasterSurface surface(FramePixels(image), saver.width, saver.height, FramePitch(image), FrameFormat(image));
    GC gc = XCreateGC(display, saver.window, 0, nullptr);
    StartAnimation(surface, 1, saver.width, saver.height);

    std::vector<double> step, draw, put, total;
    for (int frame = 0; frame < frames; ++frame) {
        const Clock::time_point t0 = Clock::now();
        StepAnimation();
        const Clock::time_point t1 = Clock::now();
        PaintFrame();
        const Clock::time_point t2 = Clock::now();
        PutFrameImage(display, saver.window, gc, image);
        const Clock::time_point t3 = Clock::now();
        step.push_back(Milliseconds(t1 - t0));
        draw.push_back(Milliseconds(t2 - t1));
        put.push_back(Milliseconds(t3 - t2));
        total.push_back(Milliseconds(t3 - t0));
    }
    std::printf("%d x %d, Size %d, %d frames, %s\n", saver.width, saver.height, g_size, frames,
                image.shared ? "XShmPutImage" : "XPutImage");
    Report("step", step);
    Report("draw", draw);
    Report("put until XSync", put);
    Report("whole frame", total);

    ReleaseAnimation();
    DestroyFrameImage(display, image);
    XFreeGC(display, gc);
    CloseWindow(saver);
    return 0;
}
