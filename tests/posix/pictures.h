// Pictures the tests compare, as 0x00RRGGBB pixels: the frame tool's PNG
// files, screenshots, and what a window shows (window_pictures.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows from the top
};

// The picture's top-left width x height; empty if it is smaller.
Picture Crop(const Picture& picture, int width, int height);

// An 8-bit RGB or RGBA PNG file; empty if it cannot be read.
Picture ReadPng(const std::string& path);

// How many different colours the picture has.
int CountColours(const Picture& picture);

// How many pixels differ between two pictures of the same size; all of
// them when the sizes differ.
long DifferentPixels(const Picture& a, const Picture& b);

// Whether the part is in the picture, pixel for pixel, anywhere.
bool ContainsPicture(const Picture& picture, const Picture& part);
