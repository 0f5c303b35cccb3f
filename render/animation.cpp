/*
 * Derives a start from a seed, then paints it frame by frame, with the hue and gradient angle
 * carried between calls in the two globals.
 */
#include "animation.h"

#include "draw_mesh.h"
#include "mesh.h"
#include "parameters.h"
#include "settings.h"
#include "truncate.h"

#include <cstdlib>

double g_hueOffset = 0.0;
double g_rollAngle = 0.0;

// Twice 3.1415926, the wrap of the gradient angle; not 2 pi to full precision.
static const double kFullTurn = 6.2831852;

void StartAnimation(unsigned int seed, int windowHeight)
{
    std::srand(seed);
    const int r1 = g_random();
    // One of 100 starting hues, 15.36 apart: a remainder of 50 gives 768.
    g_hueOffset = ((r1 % 100) * 1536) / 100.0;
    const int r2 = g_random();
    g_rollAngle = (r2 % 100) * 3.1415926 / 50.0;

    CreateMesh(TruncToInt32(windowHeight / g_cellSize) + 3, g_size + 3);
    DisturbMesh(1.0);
    for (int step = 0; step < 200; ++step) RelaxMesh();
}

void PaintFrame()
{
    // At half a step per frame, the hue goes once round in 3072 frames.
    g_hueOffset += 0.5;
    if (g_hueOffset >= 1536) g_hueOffset -= 1536;
    g_rollAngle += g_rollStep;
    if (g_rollAngle >= kFullTurn) g_rollAngle -= kFullTurn;
    DrawMesh(TruncToInt32(-g_cellSize), TruncToInt32(-0.5 * g_cellSize), g_hueOffset + g_hueSpan);
}
