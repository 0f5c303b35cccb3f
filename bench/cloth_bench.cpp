// Per-frame cost of the saver at its finest grid (Size 100): one spring
// step, the timer tick around it, and one full redraw into the pixel buffer
// at Size 100 and 6, beside a plain fill of the same buffer.
#include "saver/logic/animation.h"
#include "render/draw_mesh.h"
#include "mesh/mesh.h"
#include "render/raster_surface.h"
#include "saver/logic/settings.h"
#include "render/truncate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <vector>

namespace {

// The saver's start-up at Size 100 on the surface: mesh disturbed and
// relaxed 200 times.
void StartFinestGrid(RasterSurface& surface, int width, int height)
{
    ResetSettings();
    g_size = 100;
    StartAnimation(surface, 1, width, height);
}

void BM_RelaxMesh(benchmark::State& state)
{
    RasterSurface surface(1920, 1080);
    StartFinestGrid(surface, 1920, 1080);
    for (auto _ : state) {
        RelaxMesh();
        benchmark::ClobberMemory();
    }
    const double springs = 3.0 * (g_columnCount - 1) * (g_rowCount - 1);
    state.counters["springs"] = springs;
    state.counters["per_spring"] = benchmark::Counter(springs * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ReleaseAnimation();
}
BENCHMARK(BM_RelaxMesh);

// The timer tick: the spring step and the check for a cloth that has run away.
void BM_StepAnimation(benchmark::State& state)
{
    RasterSurface surface(1920, 1080);
    StartFinestGrid(surface, 1920, 1080);
    for (auto _ : state) {
        StepAnimation();
        benchmark::ClobberMemory();
    }
    ReleaseAnimation();
}
BENCHMARK(BM_StepAnimation);

// The processor time of this thread so far, in milliseconds: on a busy
// machine the time that other processes take is not counted.
double ThreadMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One full redraw, set beside the floor of any frame: a plain fill of the
// same buffer, once per iteration, in turns with the redraw so that both
// meet the same caches and the same load. Both are timed in the thread's
// processor time. Prints the median of each and their ratio, and the same
// for the fastest of each.
void BM_DrawMesh(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    RasterSurface surface(pixels.data(), width, height, width * sizeof(std::uint32_t), kColorRefFormat);
    ResetSettings();
    g_size = static_cast<int>(state.range(2));
    StartAnimation(surface, 1, width, height);
    const int originX = TruncToInt32(-g_cellSize);
    const int originY = TruncToInt32(-0.5 * g_cellSize);
    std::vector<double> draws, fills;
    std::uint32_t value = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        std::fill(pixels.begin(), pixels.end(), ++value);
        benchmark::ClobberMemory();
        const double filled = ThreadMilliseconds();
        DrawMesh(originX, originY, g_hueOffset + g_hueSpan);
        benchmark::ClobberMemory();
        const double drawn = ThreadMilliseconds();
        fills.push_back(filled - start);
        draws.push_back(drawn - filled);
        state.SetIterationTime((drawn - filled) * 1e-3);
    }
    state.counters["triangles"] = 2.0 * (g_columnCount - 1) * (g_rowCount - 1);
    state.counters["draw_ms"] = Median(draws);
    state.counters["fill_ms"] = Median(fills);
    state.counters["ratio"] = Median(draws) / Median(fills);
    const double fastestDraw = *std::min_element(draws.begin(), draws.end());
    const double fastestFill = *std::min_element(fills.begin(), fills.end());
    state.counters["fastest_draw_ms"] = fastestDraw;
    state.counters["fastest_fill_ms"] = fastestFill;
    state.counters["fastest_ratio"] = fastestDraw / fastestFill;
    ReleaseAnimation();
}
BENCHMARK(BM_DrawMesh)
    ->ArgNames({"width", "height", "size"})
    ->Args({1920, 1080, 100})
    ->Args({3840, 2160, 100})
    ->Args({1920, 1080, 6})
    ->Args({3840, 2160, 6})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
