#include "animation.h"

#include "draw_mesh.h"
#include "mesh.h"
#include "settings.h"
#include "truncate.h"

double g_hueSpan = 512.0;
double g_rollStep = 0.01;

// Twice 3.1415926, the wrap of the gradient angle; not 2 pi to full precision.
static const double kFullTurn = 6.2831852;

// Rows of whole cells that fit the window's height, plus three, like the
// columns: Size cells across, plus three.
static int MeshRowsFor(int windowHeight)
{
    return TruncToInt32(windowHeight / g_cellSize) + 3;
}

void StartAnimation(unsigned seed, int windowWidth, int windowHeight)
{
    DeriveParameters(windowWidth);
    SeedRandom(seed);
    const int r1 = g_random();
    g_hueOffset = ((r1 % 100) * 1536) / 100.0;
    const int r2 = g_random();
    g_rollAngle = (r2 % 100) * 3.1415926 / 50.0;

    CreateMesh(MeshRowsFor(windowHeight), g_size + 3);
    DisturbMesh(1.0);
    for (int step = 0; step < 200; ++step) RelaxMesh();
}

void StepAnimation()
{
    RelaxMesh();
}

void PaintFrame()
{
    g_hueOffset += 0.5;
    if (g_hueOffset >= 1536) g_hueOffset -= 1536;
    g_rollAngle += g_rollStep;
    if (g_rollAngle >= kFullTurn) g_rollAngle -= kFullTurn;
    DrawMesh(TruncToInt32(-g_cellSize), TruncToInt32(-0.5 * g_cellSize), g_hueOffset + g_hueSpan);
}

void ReleaseAnimation()
{
    ReleaseMesh();
}
