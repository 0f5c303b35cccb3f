// Draws the cloth onto the off-screen surface g_memDC (surface.h).
#pragma once

extern double g_cellSize;   // pixels per cell unit; derived from the settings and the window width
extern double g_hueOffset;  // hue at the grid's centre, 0 up to 1536; the animation advances it
extern double g_rollAngle;  // direction of the hue gradient, 0 up to 6.2831852; the animation turns it

// Draws every cell of the mesh as two flat triangles onto g_memDC. Mesh point
// (0, 0) lands on pixel (originX, originY); the hue runs as a straight
// gradient at angle g_rollAngle, g_hueOffset at the grid's centre and hueEnd
// g_columnCount cells away along the gradient.
void DrawMesh(int originX, int originY, double hueEnd);
