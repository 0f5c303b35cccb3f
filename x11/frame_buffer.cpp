/*
 * Makes the frame that a picture is painted on and then copied whole to the window: an X image in
 * this process, or a pixmap on the server. CreateFrameBuffer refuses an unsuitable visual, then
 * builds the class for the path. The caller paints on Surface and calls Show for each picture.
 * Both classes borrow the display, so a frame must be destroyed before the connection closes.
 */
#include "x11/frame_buffer.h"

#include "x11/frame_image.h"
#include "render/raster_surface.h"
#include "x11/visual_format.h"
#include "x11/x_surface.h"

#include <optional>

namespace {

// The segment's record must stay where XShmCreateImage saw it, so the
// image is made in place, and the surface once its pixels exist.
class ImageFrame final : public FrameBuffer {
public:
    explicit ImageFrame(const SaverWindow& saver)
        : display_(saver.display), gc_(XCreateGC(display_, saver.window, 0, nullptr))
    {
    }
    ~ImageFrame() override
    {
        // The surface draws into the image's pixels, so it goes first; as a member it would
        // otherwise outlive them.
        surface_.reset();
        DestroyFrameImage(display_, image_);
        XFreeGC(display_, gc_);
    }

    bool Create(const SaverWindow& saver, int width, int height, std::string& error)
    {
        if (!CreateFrameImage(display_, saver.visual, saver.depth, width, height, image_, error)) return false;
        surface_.emplace(FramePixels(image_), width, height, FramePitch(image_), VisualFormat(saver.visual, saver.depth));
        return true;
    }

    // Valid only after Create returned true: until then the optional is empty.
    DrawingSurface& Surface() override { return *surface_; }

    void Show(const SaverWindow& saver) override { PutFrameImage(display_, saver.window, gc_, image_); }

private:
    Display* display_;
    GC gc_;
    FrameImage image_;
    std::optional<RasterSurface> surface_;
};

class PixmapFrame final : public FrameBuffer {
public:
    PixmapFrame(const SaverWindow& saver, int width, int height)
        : display_(saver.display),
          width_(width),
          height_(height),
          pixmap_(XCreatePixmap(display_, saver.window, width, height, saver.depth)),
          gc_(XCreateGC(display_, pixmap_, 0, nullptr)),
          surface_(display_, pixmap_, width, height, VisualFormat(saver.visual, saver.depth))
    {
    }
    ~PixmapFrame() override
    {
        XFreeGC(display_, gc_);
        XFreePixmap(display_, pixmap_);
    }

    DrawingSurface& Surface() override { return surface_; }

    void Show(const SaverWindow& saver) override
    {
        // The server carries out a client's requests in order, so drawing sent here lands before
        // the copy reads the pixmap.
        surface_.Flush();
        XCopyArea(display_, pixmap_, saver.window, gc_, 0, 0, width_, height_, 0, 0);
        XSync(display_, False);
    }

private:
    Display* display_;
    int width_;
    int height_;
    // Declared before gc_ and surface_, whose initialisers use it: members are initialised in
    // declaration order.
    Pixmap pixmap_;
    GC gc_;
    XSurface surface_;
};

}  // namespace

std::unique_ptr<FrameBuffer> CreateFrameBuffer(DrawPath path, const SaverWindow& saver, int width, int height,
                                               std::string& error)
{
    // A DirectColor visual draws through its colormap, which maps every
    // pixel to black until someone fills it: refused as other classes are.
    if (saver.visual->c_class != TrueColor) {
        error = "the window's visual is not TrueColor";
        return nullptr;
    }
    if (path == DrawPath::Server) return std::make_unique<PixmapFrame>(saver, width, height);
    auto frame = std::make_unique<ImageFrame>(saver);
    // On failure image_ is empty again, so the destructor frees just the GC.
    if (!frame->Create(saver, width, height, error)) return nullptr;
    return frame;
}
