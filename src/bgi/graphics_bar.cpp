// Filled bars: the rectangle with its edges, in the fill pattern, without an outline.
#include <algorithm>
#include <cstdint>

#include "bgi/graphics.h"
#include "bgi/line_raster.h"

namespace veruda::bgi {

namespace {

// 8 × 8 fill patterns, bit 7 leftmost, tiled from the screen origin. A set bit takes the fill
// colour, a clear bit the background (black).
constexpr std::uint8_t kFillPatterns[][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

}  // namespace

void Graphics::bar(int left, int top, int right, int bottom) {
    if (!Drawable()) return;
    left = ClampCoordinate(left);
    top = ClampCoordinate(top);
    right = ClampCoordinate(right);
    bottom = ClampCoordinate(bottom);
    Rect area = screen_.Clip({std::min(left, right), std::min(top, bottom), std::max(left, right),
                              std::max(top, bottom)});
    if (area.Empty()) return;
    ForgetTextsUnder(area);
    const std::uint8_t* pattern = kFillPatterns[fillPattern_];
    auto colour = static_cast<std::uint8_t>(fillColour_);
    for (int y = area.top; y <= area.bottom; ++y) {
        std::uint8_t bits = pattern[y & 7];
        std::uint8_t* row = screen_.Row(y);
        for (int x = area.left; x <= area.right; ++x) {
            row[x] = (bits >> (7 - (x & 7))) & 1 ? colour : 0;
        }
    }
}

}  // namespace veruda::bgi
