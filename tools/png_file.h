#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height COLORREF pixels (0x00BBGGRR, rows from the top) as an
// 8-bit RGB PNG. The file appears whole or not at all: it is written beside
// its final name and renamed into place. On failure returns false and sets
// error to one line.
bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels, std::string& error);

// The same pixels as an 8-bit RGBA PNG in memory, every pixel opaque. Returns
// false if libpng fails.
bool EncodeOpaquePng(int width, int height, const std::vector<std::uint32_t>& pixels,
                     std::vector<std::uint8_t>& png);
