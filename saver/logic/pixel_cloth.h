// The cloth drawn into pixels of its own, for the front ends that copy a
// finished frame to their screen: the Wayland saver, the page and the frame
// tool. It owns the buffer and the surface painting draws on, and calls the
// lifecycle's start, tick and release (animation.h) over them.
//
// The buffer is allocated without exceptions, so that a build that catches
// none (the page's) hears of a refusal as a false rather than an abort.
#pragma once

#include <cstdint>

struct PixelFormat;

extern std::uint32_t* g_clothPixels;  // the frame, rows of g_clothWidth pixels from the top; null without a cloth
extern int g_clothWidth;              // the frame's size; set by StartPixelCloth, 0 without a cloth
extern int g_clothHeight;

// Starts the cloth afresh, letting the previous one go, for a frame of
// width x height pixels (each side 1 to kMaxFrameSide) in the given format,
// and paints its first frame unless g_startUpInterrupted ended the start-up.
// False, with no cloth left, for a side out of range or when the memory for
// the pixels is refused.
bool StartPixelCloth(int width, int height, unsigned seed, const PixelFormat& format);

// The tick: a step and a new frame; nothing without a cloth.
void TickPixelCloth();

// Frees the cloth and its pixels.
void ReleasePixelCloth();
