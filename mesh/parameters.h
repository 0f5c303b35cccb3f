// Simulation and drawing parameters derived from the settings when the saver
// window is created. They hold these start values until then.
#pragma once

extern double g_stiffness;       // in-plane spring stiffness, 0.0001 .. 0.01
extern double g_depthStiffness;  // depth (z) spring stiffness, 0.0001 .. 0.01
extern double g_cellSize;        // pixels per cell unit
extern double g_hueSpan;         // hue change across the sheet, 0 .. 1024
extern double g_rollStep;        // turn of the hue gradient per frame, radians
