// A surface that draws nothing and logs every operation, for tests of what
// the renderer asks of its canvas.
#pragma once

#include "render/surface.h"

#include <cstddef>
#include <vector>

class RecordingSurface : public DrawingSurface {
public:
    enum class Kind { Create, Select, Fill, Delete };

    struct Operation {
        Kind kind;
        COLORREF color;         // Create: the colour asked for
        BrushHandle brush;      // Create: the result; Select, Delete: the argument
        BrushHandle current;    // Fill: the brush it used
        PixelPoint points[3];   // Fill
    };

    // The brush current before anything is selected.
    static BrushHandle StockBrush();

    BrushHandle CreateBrush(COLORREF color) override;
    BrushHandle SelectBrush(BrushHandle brush) override;
    void FillTriangle(const PixelPoint points[3]) override;
    void DeleteBrush(BrushHandle brush) override;

    std::vector<Operation> log;
    // Brush creations (counted from 0) that fail.
    std::vector<std::size_t> failingCreations;
    BrushHandle current = StockBrush();
    std::size_t liveBrushes = 0;

private:
    std::size_t creations_ = 0;
    std::size_t nextBrush_ = 1;
};
