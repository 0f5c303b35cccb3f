// Reads pixels back from any device context, the way a test sees what was
// drawn: the area is copied into a 32-bit top-down DIB section.
#pragma once

#include "saver/win32/gdi_handles.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// The width x height pixels at the context's (0, 0), as COLORREF values,
// row by row from the top.
inline std::vector<COLORREF> ReadPixels(HDC source, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const gdi::Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const gdi::MemoryDC memory = gdi::CreateCompatibleDC(nullptr);
    {
        const gdi::Selection selected = gdi::SelectObject(memory.Get(), dib.Get());
        BitBlt(memory.Get(), 0, 0, width, height, source, 0, 0, SRCCOPY);
        GdiFlush();
    }
    // The DIB holds 0x00RRGGBB, blue in the low byte.
    const std::uint32_t* rgb = static_cast<const std::uint32_t*>(bits);
    std::vector<COLORREF> pixels;
    for (int i = 0; i < width * height; ++i) pixels.push_back(RGB((rgb[i] >> 16) & 0xFF, (rgb[i] >> 8) & 0xFF, rgb[i] & 0xFF));
    return pixels;
}
