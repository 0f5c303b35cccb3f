/*
 * Reads a window's pixels into 0xRRGGBB values, and brings an expected picture to the same form
 * for comparison. CaptureWindow only looks up the size and leaves the reading to CaptureTopLeft.
 * That function and AsShownOn both unpack pixels through Channel, so low bits that the visual's
 * masks drop are missing on both sides.
 */
#include "tests/x11/window_pictures.h"

#include "x11/visual_format.h"

#include <X11/Xutil.h>

namespace {

// The 8 bits at the top of the channel's mask.
std::uint32_t Channel(unsigned long pixel, unsigned long mask)
{
    // Without this, the loop below would find no set bit and shift past the mask's width.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1) != 0) ++bits;
    const unsigned long value = (pixel & mask) >> shift;
    // Narrow channels are not stretched to 255: with mask 0xF800 a full channel is 31, and 31 << 3
    // gives 248.
    return static_cast<std::uint32_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

}  // namespace

Picture CaptureWindow(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return Picture{};
    return CaptureTopLeft(display, window, attributes.width, attributes.height);
}

Picture CaptureTopLeft(Display* display, Window window, int width, int height)
{
    Picture picture;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels.push_back(Channel(pixel, image->red_mask) << 16 | Channel(pixel, image->green_mask) << 8 |
                                     Channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

Picture AsShownOn(const Picture& picture, const Visual* visual, int depth)
{
    const PixelFormat format = VisualFormat(visual, depth);
    Picture shown = picture;
    for (std::uint32_t& rgb : shown.pixels) {
        // rgb >> 16 needs no mask as long as the top byte is 0, as CaptureTopLeft leaves it.
        const std::uint32_t pixel = ConvertColor(MakeColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF), format);
        rgb = Channel(pixel, visual->red_mask) << 16 | Channel(pixel, visual->green_mask) << 8 |
              Channel(pixel, visual->blue_mask);
    }
    return shown;
}
