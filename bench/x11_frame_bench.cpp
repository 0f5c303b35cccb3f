// Frame time of the X11 saver on the root window of $DISPLAY, for each way
// it can draw (frame_buffer.h), one after the other from the same start:
// one spring step, one paint, and the copy to the window until XSync
// returns. Prints the median and the 90th percentile of each over the
// frames, and which way the saver itself would take.
//   corvaplexine-x11-bench [--frames N] [--speed V] [--color V] [--size V] [--line V] [--roll V]
//   corvaplexine-x11-bench --help | --version
#include "saver/logic/animation.h"
#include "x11/frame_buffer.h"
#include "saver/logic/program_opening.h"
#include "saver/logic/settings.h"
#include "x11/x_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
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
    const DrawPath chosen = ChooseDrawPath(display, saver.depth);
    for (const DrawPath path : {DrawPath::Image, DrawPath::Server}) {
        std::unique_ptr<FrameBuffer> buffer = CreateFrameBuffer(path, saver, saver.width, saver.height, error);
        if (!buffer) return FailProgram(kProgram, 1, error);
        StartAnimation(buffer->Surface(), 1, saver.width, saver.height);
        std::vector<double> step, draw, show, total;
        for (int frame = 0; frame < frames; ++frame) {
            const Clock::time_point t0 = Clock::now();
            StepAnimation();
            const Clock::time_point t1 = Clock::now();
            PaintFrame();
            const Clock::time_point t2 = Clock::now();
            buffer->Show(saver);
            const Clock::time_point t3 = Clock::now();
            step.push_back(Milliseconds(t1 - t0));
            draw.push_back(Milliseconds(t2 - t1));
            show.push_back(Milliseconds(t3 - t2));
            total.push_back(Milliseconds(t3 - t0));
        }
        std::printf("%d x %d, Size %d, %d frames, %s%s\n", saver.width, saver.height, g_size, frames,
                    path == DrawPath::Image ? "pixel buffer, image put whole" : "X server, pixmap copied whole",
                    path == chosen ? " (the saver's way)" : "");
        Report("step", step);
        Report("draw", draw);
        Report("show until XSync", show);
        Report("whole frame", total);
        ReleaseAnimation();
    }
    CloseWindow(saver);
    return 0;
}
