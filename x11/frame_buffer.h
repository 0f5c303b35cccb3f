// Where a frame is drawn, and how it reaches the window: always whole, so
// the window never shows a half-drawn frame.
//   DrawPath::Image:  the pixel buffer draws into an X image, put whole
//                     through MIT-SHM where offered (frame_image.h);
//   DrawPath::Server: the X surface has the server draw into a pixmap of
//                     the window's, copied whole (x_surface.h).
#pragma once

#include "x11/draw_path.h"
#include "render/surface.h"
#include "x11/x_window.h"

#include <memory>
#include <string>

class FrameBuffer {
public:
    virtual ~FrameBuffer() = default;
    // The surface the frame is painted on.
    virtual DrawingSurface& Surface() = 0;
    // Copies the frame to the window and waits until the server has taken
    // it, so that the next frame may be painted.
    virtual void Show(const SaverWindow& saver) = 0;
};

// A frame of width x height for the saver's window, drawn the given way.
// Null, with one line in error, when the visual cannot be drawn on that
// way or memory runs out.
std::unique_ptr<FrameBuffer> CreateFrameBuffer(DrawPath path, const SaverWindow& saver, int width, int height,
                                               std::string& error);
