/*
 * Stands in for a canvas by bookkeeping alone: each operation appends one entry to log, and
 * SelectBrush keeps current for the fills that follow. A fill records a brush, not a colour, so
 * its colour is found through the Create entry with that handle.
 */
#include "tests/support/recording_surface.h"

#include <algorithm>
#include <cstdint>

BrushHandle RecordingSurface::StockBrush()
{
    return reinterpret_cast<BrushHandle>(static_cast<std::uintptr_t>(0x5100C));
}

BrushHandle RecordingSurface::CreateBrush(COLORREF color)
{
    // A failed creation also uses up an index, but no handle: with failingCreations {1}, three
    // calls return handle 1, null and handle 2.
    const bool fails = std::find(failingCreations.begin(), failingCreations.end(), creations_) !=
                       failingCreations.end();
    ++creations_;
    BrushHandle brush = nullptr;
    if (!fails) {
        brush = reinterpret_cast<BrushHandle>(static_cast<std::uintptr_t>(nextBrush_++));
        ++liveBrushes;
    }
    log.push_back(Operation{Kind::Create, color, brush, nullptr, {}});
    return brush;
}

BrushHandle RecordingSurface::SelectBrush(BrushHandle brush)
{
    log.push_back(Operation{Kind::Select, 0, brush, nullptr, {}});
    BrushHandle replaced = current;
    current = brush;
    return replaced;
}

void RecordingSurface::FillTriangle(const PixelPoint points[3])
{
    log.push_back(Operation{Kind::Fill, 0, nullptr, current, {points[0], points[1], points[2]}});
}

void RecordingSurface::DeleteBrush(BrushHandle brush)
{
    log.push_back(Operation{Kind::Delete, 0, brush, nullptr, {}});
    --liveBrushes;
}
