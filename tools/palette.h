// Palettes for the paletted images of the icon, and the mapping of
// true-colour pixels onto them.
#pragma once

#include "render/color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// At most count colours that stand for the pixels (median cut): the colours
// are split into boxes, each time halving the box with the widest spread of
// one of red, green or blue at its median there, and each box gives the mean
// of its pixels.
std::vector<COLORREF> MedianCutPalette(const std::vector<std::uint32_t>& pixels, std::size_t count);

// For each pixel, the index of the palette colour nearest to it (least
// squared distance in RGB; the lower index on a tie).
std::vector<std::uint8_t> MapToPalette(const std::vector<std::uint32_t>& pixels,
                                       const std::vector<COLORREF>& palette);
