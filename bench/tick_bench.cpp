// One timer tick as every front end shows it (TickAnimation: a step, then a
// paint) on a surface in the canvas's byte order (red, green, blue, alpha),
// at 1920 x 1080 and 3840 x 2160, each at Size 100 and Size 6, the other
// settings at their defaults. The same source builds natively and to
// WebAssembly (run under node), so that the two can be set side by side in
// one run on one machine (bench/web_vs_native.sh). Prints, per case, the
// median, the fastest and the 90th percentile of N ticks after a start; on a
// busy machine the fastest is the tick that ran without being interrupted.
//   corvaplexine-tick-bench [--ticks N]
//   corvaplexine-tick-bench --help | --version
#include "saver/logic/animation.h"
#include "saver/logic/program_opening.h"
#include "render/pixel_format.h"
#include "render/raster_surface.h"
#include "saver/logic/settings.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const char* const kProgram = "corvaplexine-tick-bench";

struct TickCase {
    int width;
    int height;
    int size;
};

const TickCase kCases[] = {
    {1920, 1080, 100},
    {1920, 1080, 6},
    {3840, 2160, 100},
    {3840, 2160, 6},
};

using Clock = std::chrono::steady_clock;

// The milliseconds of each of ticks ticks after a start at seed 1 and its
// first paint.
std::vector<double> TimeTicks(const TickCase& tick, int ticks)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(tick.width) * tick.height);
    RasterSurface surface(pixels.data(), tick.width, tick.height, tick.width * sizeof(std::uint32_t), kCanvasFormat);
    ResetSettings();
    g_size = tick.size;
    StartAnimation(surface, 1, tick.width, tick.height);
    PaintFrame();
    std::vector<double> times;
    for (int i = 0; i < ticks; ++i) {
        const Clock::time_point start = Clock::now();
        TickAnimation();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    ReleaseAnimation();
    return times;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<OptionRow> table = {
        {"--ticks", OptionKind::Whole, 1, 100000, "N", "the ticks timed in each case; default 300"},
        {"--help", OptionKind::Flag, 0, 0, nullptr, "print these lines and exit"},
        {"--version", OptionKind::Flag, 0, 0, nullptr, "print the version and exit"},
    };
    std::vector<OptionValue> values;
    if (const std::optional<int> code = OpenProgram(kProgram, UsageLine(kProgram, table), table, argc, argv, values))
        return *code;
    const OptionValue* ticksOption = FindOption(values, "--ticks");
    const int ticks = ticksOption ? static_cast<int>(ticksOption->number) : 300;

    for (const TickCase& tick : kCases) {
        std::vector<double> times = TimeTicks(tick, ticks);
        std::sort(times.begin(), times.end());
        std::printf("%dx%d size %d: median %.3f ms fastest %.3f ms 90%% %.3f ms\n", tick.width, tick.height,
                    tick.size, times[times.size() / 2], times.front(), times[times.size() * 9 / 10]);
        std::fflush(stdout);
    }
    return 0;
}
