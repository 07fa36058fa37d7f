/*
 * Reduces the framebuffer to a grid of cells with two colours each, one for the upper and one for
 * the lower half. RenderHalfBlocks cuts the picture into boxes with CellSpan, and BoxColour picks
 * one colour number per box by counting pixels.
 */
#include "image/half_blocks.h"
#include "image/cell_span.h"

#include <algorithm>
#include <array>

namespace veruda::image {

namespace {

std::uint8_t BoxColour(const Framebuffer& fb, std::pair<int, int> xs, std::pair<int, int> ys) {
    std::array<int, 16> count{};
    for (int y = ys.first; y < ys.second; ++y) {
        const std::uint8_t* row = fb.Row(y);
        for (int x = xs.first; x < xs.second; ++x) ++count[row[x] & 15];
    }
    // Ties go to the higher colour number, the bright colours of lines and text.
    int best = 0;
    int bestCount = 0;
    // Starts at 1 so that black never competes: 9 black pixels, 2 of colour 4 and 2 of colour 15
    // give 15.
    for (int c = 1; c < 16; ++c) {
        if (count[c] > 0 && count[c] >= bestCount) {
            best = c;
            bestCount = count[c];
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace

HalfBlockGrid RenderHalfBlocks(const Framebuffer& fb, int columns, int rows) {
    HalfBlockGrid grid;
    if (fb.Empty() || columns <= 0 || rows <= 0) return grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.cells.resize(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        // Half cells are numbered straight down the screen: with 25 rows over 350 pixels, row 3
        // takes spans 6 and 7 of 50, pixels 42 to 48 and 49 to 55.
        auto upper = CellSpan(2 * row, 2 * rows, fb.Height());
        auto lower = CellSpan(2 * row + 1, 2 * rows, fb.Height());
        for (int column = 0; column < columns; ++column) {
            auto xs = CellSpan(column, columns, fb.Width());
            grid.cells[static_cast<std::size_t>(row) * columns + column] = {
                BoxColour(fb, xs, upper), BoxColour(fb, xs, lower)};
        }
    }
    return grid;
}

}  // namespace veruda::image
