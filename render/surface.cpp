#include "render/surface.h"

// Null until a front end makes its off-screen surface; the Windows saver
// points it at its GDI memory context, the native tools at a pixel buffer.
DrawingSurface* g_memDC = nullptr;
