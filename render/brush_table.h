// The brushes of a surface that fills with one pixel value per brush. A
// handle is a slot number + 1, so no handle is null; slot 0 is the stock
// brush, selected at the start like a new device context's white one.
#pragma once

#include "render/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BrushTable {
public:
    explicit BrushTable(std::uint32_t stockPixel) : pixels_(1, stockPixel) {}

    BrushHandle Create(std::uint32_t pixel)
    {
        if (freeSlots_.empty()) {
            pixels_.push_back(pixel);
            return HandleOf(pixels_.size() - 1);
        }
        const std::size_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        pixels_[slot] = pixel;
        return HandleOf(slot);
    }

    // Makes the brush current and returns the one it replaces.
    BrushHandle Select(BrushHandle brush)
    {
        const BrushHandle replaced = HandleOf(current_);
        current_ = SlotOf(brush);
        return replaced;
    }

    void Delete(BrushHandle brush) { freeSlots_.push_back(SlotOf(brush)); }

    // The pixel value of the current brush.
    std::uint32_t Current() const { return pixels_[current_]; }

private:
    static BrushHandle HandleOf(std::size_t slot)
    {
        return reinterpret_cast<BrushHandle>(static_cast<std::uintptr_t>(slot + 1));
    }
    static std::size_t SlotOf(BrushHandle brush)
    {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(brush)) - 1;
    }

    std::vector<std::uint32_t> pixels_;
    std::vector<std::size_t> freeSlots_;
    std::size_t current_ = 0;
};
