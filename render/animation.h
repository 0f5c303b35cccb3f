// The saver's life, free of any window: start-up, and one painted frame.
// Each front end (the Windows saver window, the native renderer) calls these
// and does its own timing and copying to the screen. Between frames the
// front end advances the cloth with RelaxMesh.
#pragma once

extern double g_hueOffset;  // hue at the grid's centre, 0 up to 1536
extern double g_rollAngle;  // direction of the hue gradient, 0 up to 6.2831852

// Seeds the random generator, draws the starting hue and gradient angle,
// builds the mesh for a window of this height (DeriveParameters has run),
// disturbs it once and relaxes it 200 times.
void StartAnimation(unsigned int seed, int windowHeight);

// Advances hue and angle by one frame and draws the mesh into g_memDC.
void PaintFrame();
