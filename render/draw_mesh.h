#pragma once

// Draws every cell of the mesh as two flat triangles onto g_memDC. Mesh point
// (0, 0) lands on pixel (originX, originY); the hue runs as a straight
// gradient at angle g_rollAngle, g_hueOffset at the grid's centre and hueEnd
// g_columnCount cells away along the gradient.
void DrawMesh(int originX, int originY, double hueEnd);
