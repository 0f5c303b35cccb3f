// A 32-bit top-down DIB section for tests that read pixels back: row 0 is
// the top row, and each pixel is 0x00RRGGBB (blue in the low byte).
#pragma once

#include "gdi_handles.h"

#include <windows.h>

#include <cstdint>

inline gdi::Bitmap CreateTopDownDib(int width, int height, std::uint32_t** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    gdi::Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    *bits = static_cast<std::uint32_t*>(pixels);
    return dib;
}
