/*
 * Turns the contents of X windows and PNG files into pictures of one form, 0xRRGGBB pixels stored
 * row by row from the top, so that the two can be compared pixel for pixel. A capture, read or
 * crop that cannot be done returns a picture without pixels. Colour counts and differences work on
 * the packed values alone.
 */
#include "pictures.h"

#include <X11/Xutil.h>
#include <png.h>

#include <set>

namespace {

// The 8 bits at the top of the channel's mask.
std::uint32_t Channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask has no set bit, so the search for the lowest one below would never end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1) != 0) ++bits;
    const unsigned long value = (pixel & mask) >> shift;
    // Narrow channels are shifted up with zeros below: a full 5-bit 31 becomes 248, not 255. Wide
    // ones lose their low bits: a 10-bit 1023 becomes 255.
    return static_cast<std::uint32_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

}  // namespace

Picture CaptureWindow(Display* display, Window window)
{
    // The size is asked for at each call, so a capture follows a resized window.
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

Picture Crop(const Picture& picture, int width, int height)
{
    Picture top;
    if (picture.width < width || picture.height < height) return top;
    top.width = width;
    top.height = height;
    for (int y = 0; y < height; ++y) {
        const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        top.pixels.insert(top.pixels.end(), row, row + width);
    }
    return top;
}

Picture ReadPng(const std::string& path)
{
    Picture picture;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    // The buffer size depends on the format, which must therefore be set first.
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        picture.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    return picture;
}

int CountColours(const Picture& picture)
{
    return static_cast<int>(std::set<std::uint32_t>(picture.pixels.begin(), picture.pixels.end()).size());
}

long DifferentPixels(const Picture& a, const Picture& b)
{
    // Pictures of unequal size never count as equal unless both lack pixels: an empty one against
    // 320 x 200 gives 64000.
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
    long count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}
