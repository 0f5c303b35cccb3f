// Windows icon (.ico) files: a directory of images, each a device-independent
// bitmap (BITMAPINFOHEADER of double height, colour bits, then the 1-bit AND
// mask) or a PNG. All sizes and offsets are little-endian.
#pragma once

#include "render/color.h"

#include <cstdint>
#include <string>
#include <vector>

struct IconImage {
    int size;      // width and height in pixels, 1 .. 256
    int bitCount;  // bits per pixel: 4, 8, 24 or 32
    std::vector<std::uint8_t> data;  // the image as stored: a DIB or a PNG
};

// A paletted image (4 or 8 bits per pixel) of size x size palette indices,
// rows from the top; the palette has at most 2^bitCount colours. Fully opaque.
IconImage PalettedIconImage(int size, int bitCount, const std::vector<COLORREF>& palette,
                            const std::vector<std::uint8_t>& indices);

// A 24- or 32-bit image of size x size COLORREF pixels, rows from the top.
// Fully opaque: alpha 255 and an empty AND mask.
IconImage TrueColorIconImage(int size, int bitCount, const std::vector<std::uint32_t>& pixels);

// An image that is already a PNG file of size x size pixels, 32 bits.
IconImage PngIconImage(int size, std::vector<std::uint8_t> png);

// Writes the images, in the given order, as one icon file. On failure returns
// false and sets error to one line.
bool WriteIconFile(const std::string& path, const std::vector<IconImage>& images, std::string& error);
