/*
 * Reads PNG files into packed pixels and compares pictures by exact pixel value. A failed read or
 * crop gives a default Picture, 0 x 0 without pixels. Crop and ContainsPicture find a row at y *
 * width, so pixels must hold width * height entries.
 */
#include "tests/posix/pictures.h"

#include <png.h>

#include <set>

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
    // Must come between the two calls: the first fills in the file's own format, and this makes
    // the second convert to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // Bytes 0x12, 0x34, 0x56 become 0x00123456.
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
    // A 2 x 2 picture against a 3 x 1 one gives 4, the larger pixel count.
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
    long count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

bool ContainsPicture(const Picture& picture, const Picture& part)
{
    // An empty part, such as a failed read, has no pixel (0, 0) to look at below.
    if (part.width < 1 || part.height < 1) return false;
    const auto at = [](const Picture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y) * p.width + x]; };
    // In a picture 10 wide, a part 4 wide is tried at left 0 to 6; a larger part is never tried.
    for (int top = 0; top + part.height <= picture.height; ++top)
        for (int left = 0; left + part.width <= picture.width; ++left) {
            if (at(picture, left, top) != at(part, 0, 0)) continue;
            bool same = true;
            for (int y = 0; y < part.height && same; ++y)
                for (int x = 0; x < part.width && same; ++x) same = at(picture, left + x, top + y) == at(part, x, y);
            if (same) return true;
        }
    return false;
}
