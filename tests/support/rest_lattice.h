// The 3 x 3 lattice at rest, drawn with cell 100 from origin (-100, -50),
// hue 0 to 512 and the gradient along x: its eight fills in painter's
// order, each with its corner points and colour. Shared by the tests of the
// renderer on every canvas.
#pragma once

#include "render/color.h"
#include "render/surface.h"

struct RestFill {
    PixelPoint corners[3];
    COLORREF color;
};

inline const RestFill kRestFills[8] = {
    {{{-50, 50}, {0, -50}, {-100, -50}}, MakeColor(127, 0, 127)},
    {{{-50, 50}, {50, 50}, {0, -50}}, MakeColor(127, 0, 127)},
    {{{50, 50}, {100, -50}, {0, -50}}, MakeColor(127, 0, 42)},
    {{{50, 50}, {150, 50}, {100, -50}}, MakeColor(127, 0, 42)},
    {{{0, 150}, {-50, 50}, {-100, 150}}, MakeColor(127, 0, 127)},
    {{{0, 150}, {50, 50}, {-50, 50}}, MakeColor(127, 0, 127)},
    {{{100, 150}, {50, 50}, {0, 150}}, MakeColor(127, 0, 42)},
    {{{100, 150}, {150, 50}, {50, 50}}, MakeColor(127, 0, 42)},
};
