#include "saver/logic/animation.h"

#include "render/draw_mesh.h"
#include "mesh/mesh.h"
#include "saver/logic/settings.h"
#include "render/surface.h"
#include "render/truncate.h"

#include <ctime>

bool (*g_startUpInterrupted)() = nullptr;

static int g_startWidth = 0;   // window width of the latest start; a restart reuses it
static int g_startHeight = 0;  // window height of the latest start; a restart reuses it

// Twice 3.1415926, the wrap of the gradient angle; not 2 pi to full precision.
static const double kFullTurn = 6.2831852;

// How far, in cells, a node may stray from where it was laid out before the
// cloth counts as run away. The springs are undamped and, with unequal
// in-plane and depth stiffness, not conservative: at some settings the
// ripples grow slowly over days until positions stop being finite. Well
// before that the sheet has turned to noise, so the step starts afresh.
const double kRunawayCells = 16.0;

// Rows of whole cells that fit the window's height, plus three, like the
// columns: Size cells across, plus three. A cell narrower than a pixel (a
// window narrower than Size pixels, or of no width) cannot show the cloth;
// such a window gets the smallest grid, 3 x 3, rather than a grid of
// millions of rows.
static void CreateMeshFor(int windowHeight)
{
    if (!(g_cellSize >= 1.0)) {
        CreateMesh(3, 3);
        return;
    }
    const double rows = windowHeight / g_cellSize;
    CreateMesh(TruncToInt32(rows) + 3, g_size + 3);
}

unsigned ClockSeed()
{
    return static_cast<unsigned>(std::time(nullptr));
}

void StartAnimation(DrawingSurface& surface, unsigned seed, int windowWidth, int windowHeight)
{
    g_memDC = &surface;
    g_startWidth = windowWidth;
    g_startHeight = windowHeight;
    DeriveParameters(windowWidth);
    SeedRandom(seed);
    const int r1 = g_random();
    g_hueOffset = ((r1 % 100) * 1536) / 100.0;
    const int r2 = g_random();
    g_rollAngle = (r2 % 100) * 3.1415926 / 50.0;

    CreateMeshFor(windowHeight);
    DisturbMesh(1.0);
    for (int step = 0; step < 200; ++step) {
        if (g_startUpInterrupted && g_startUpInterrupted()) return;
        RelaxMesh();
    }
}

bool IsRunawayDisplacement(double cells)
{
    return !(cells <= kRunawayCells);
}

bool ClothHasRunAway()
{
    return IsRunawayDisplacement(LargestDisplacement());
}

// A cloth that has run away is started afresh within the same tick, so no
// frame ever draws it: a new seed from the clock, new hue and angle, the
// same window.
void StepAnimation()
{
    RelaxMesh();
    if (ClothHasRunAway())
        StartAnimation(*g_memDC, ClockSeed(), g_startWidth, g_startHeight);
}

void PaintFrame()
{
    g_hueOffset += 0.5;
    if (g_hueOffset >= 1536) g_hueOffset -= 1536;
    g_rollAngle += g_rollStep;
    if (g_rollAngle >= kFullTurn) g_rollAngle -= kFullTurn;
    DrawMesh(TruncToInt32(-g_cellSize), TruncToInt32(-0.5 * g_cellSize), g_hueOffset + g_hueSpan);
}

void TickAnimation()
{
    StepAnimation();
    PaintFrame();
}

void ReleaseAnimation()
{
    ReleaseMesh();
    g_memDC = nullptr;
}
