#pragma once
// The framebuffer as a grid of terminal cells, each showing two pixels stacked (an upper and a
// lower half block), for terminals without pixel graphics.
#include <cstdint>
#include <vector>

#include "bgi/framebuffer.h"

namespace veruda::image {

using bgi::Framebuffer;
using bgi::Rect;

struct HalfBlockCell {
    std::uint8_t upper;  // colour numbers 0..15
    std::uint8_t lower;
    bool operator==(const HalfBlockCell&) const = default;
};

struct HalfBlockGrid {
    int columns = 0;
    int rows = 0;
    std::vector<HalfBlockCell> cells;  // row by row

    const HalfBlockCell& At(int column, int row) const {
        return cells[static_cast<std::size_t>(row) * columns + column];
    }
};

// The framebuffer scaled to columns × rows cells (so to columns × 2·rows half cells). Each half
// cell stands for a box of pixels and shows the colour that covers most of the box apart from
// black, so that one-pixel lines and small text stay visible when shrunk; black only where the
// box is all black.
HalfBlockGrid RenderHalfBlocks(const Framebuffer& fb, int columns, int rows);

}  // namespace veruda::image
