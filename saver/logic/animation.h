// The saver's life, free of any window: start, step, paint and release.
// Every front end (the Windows saver window, the X11 and Wayland savers,
// the page in the browser, the frame tool) calls these four, directly or
// through the pixel cloth (pixel_cloth.h), and does only its own timing,
// its surface and the copy to the screen.
#pragma once

class DrawingSurface;

// How far a node may stray, in cells, before the cloth counts as run away.
// Exported for the tests, which place nodes either side of it.
extern const double kRunawayCells;

// The largest side of a frame, in pixels, on every front end: a window larger
// than this on a side (a wall of three 8K screens is 23040 wide) is drawn at
// this size in its top-left part, so a frame never takes more than 1 GiB.
constexpr int kMaxFrameSide = 16384;

// The side a frame is drawn at for a window's side: at most kMaxFrameSide.
constexpr int FrameSide(int windowSide)
{
    return kMaxFrameSide < windowSide ? kMaxFrameSide : windowSide;
}

// Asked before each relaxation step of a start-up; true ends the start-up
// there, leaving the cloth part-relaxed, for a front end about to end.
// Null: the start-up always runs its 200 steps. Set by the X11 and Wayland
// savers' frame loops, whose start-up at the largest sizes takes seconds.
extern bool (*g_startUpInterrupted)();

// The seed of a start that is not asked for one: the clock, in whole seconds.
unsigned ClockSeed();

// Start-up for a window of the given size with the settings as they stand:
// makes the surface the one that painting draws on (g_memDC), derives the
// parameters, seeds the random source, draws the starting hue and gradient
// angle, builds the mesh, disturbs it once and relaxes it 200 times. A window
// narrower than Size pixels gets the smallest grid.
void StartAnimation(DrawingSurface& surface, unsigned seed, int windowWidth, int windowHeight);

// True for a largest displacement (LargestDisplacement) beyond
// kRunawayCells, or that is not a number.
bool IsRunawayDisplacement(double cells);

// True once some node has strayed more than kRunawayCells from where it was
// laid out, or a position is no longer a number. Exported for the tests;
// StepAnimation asks it after each step.
bool ClothHasRunAway();

// The timer tick, in milliseconds: every front end steps and paints the
// cloth once per tick (the Windows saver's timer, the Linux savers'
// deadlines, the page's animation frames).
constexpr int kTickMilliseconds = 33;

// The timer tick: one spring step of the cloth. A cloth that has run away
// starts afresh at once, with a new seed from the clock.
void StepAnimation();

// Advances hue and angle by one frame and draws the mesh into g_memDC.
void PaintFrame();

// One timer tick as every front end shows it: a step, then a new frame. The
// picture N ticks after a start, its first paint and then N ticks, is the
// same wherever it is drawn.
void TickAnimation();

// Frees the mesh and lets go of the surface (g_memDC). The Windows saver
// never calls it: there the mesh lives until the process ends.
void ReleaseAnimation();
