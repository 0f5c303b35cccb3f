// Per-frame cost of the saver at its finest grid (Size 100): one spring
// step, the timer tick around it, and one full redraw into the pixel buffer.
#include "animation.h"
#include "draw_mesh.h"
#include "mesh.h"
#include "raster_surface.h"
#include "settings.h"
#include "truncate.h"

#include <benchmark/benchmark.h>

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

void BM_DrawMesh(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    RasterSurface surface(width, height);
    StartFinestGrid(surface, width, height);
    const int originX = TruncToInt32(-g_cellSize);
    const int originY = TruncToInt32(-0.5 * g_cellSize);
    for (auto _ : state) {
        DrawMesh(originX, originY, g_hueOffset + g_hueSpan);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = 2.0 * (g_columnCount - 1) * (g_rowCount - 1);
    ReleaseAnimation();
}
BENCHMARK(BM_DrawMesh)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
