// The one cloth the saver shows. The core's state (the mesh, the surface it
// paints on) is process-wide, so there is one cloth, drawn once a tick at
// the size of the largest view; every view shows its top-left part at the
// view's own device pixels, an output as large as the largest the whole
// cloth.
#pragma once

#include <cstdint>
#include <optional>

// The cloth's size in pixels; 0 x 0 before the first start.
int ClothWidth();
int ClothHeight();

// Starts the cloth afresh at this size (at most kMaxFrameSide on a side)
// and paints its first frame. A stop signal during the start-up ends it
// before that paint.
void StartCloth(int width, int height, std::optional<unsigned> seed);

// One step and one paint: the 33 ms tick.
void TickCloth();

// Ticks since the last start.
int ClothTicks();

// Counts the frames painted, from 1; 0 while there is no picture yet.
unsigned ClothFrameNumber();

// Copies the frame into XRGB8888 pixels of width x height, rows of width
// pixels: the cloth's top-left part, and black where the cloth ends.
void CopyCloth(std::uint32_t* pixels, int width, int height);

// Frees the cloth.
void ReleaseCloth();
