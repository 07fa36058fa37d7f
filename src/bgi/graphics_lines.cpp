// Pixels, lines and rectangles in the current colour, line style and write mode.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bgi/graphics.h"
#include "bgi/line_raster.h"

namespace veruda::bgi {

namespace {

// Every pixel of a segment in the given pattern and thickness. A thick line is three parallel
// copies one pixel apart across its main direction, so no pixel comes twice.
template <class Sink>
void ForEachLinePixel(int x1, int y1, int x2, int y2, std::uint16_t pattern, int thickness,
                      Sink&& sink) {
    bool horizontal = IsMostlyHorizontal(x1, y1, x2, y2);
    int half = thickness == ThickWidth ? 1 : 0;
    for (int offset = -half; offset <= half; ++offset) {
        int ox = horizontal ? 0 : offset;
        int oy = horizontal ? offset : 0;
        RasterizeLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, [&](int x, int y, int n) {
            if (PatternBit(pattern, n)) sink(x, y);
        });
    }
}

}  // namespace

void Graphics::Plot(int x, int y) {
    if (!screen_.Contains(x, y)) return;
    if (writeMode_ == XorPut) {
        screen_.Set(x, y, static_cast<std::uint8_t>(screen_.At(x, y) ^ colour_));
    } else {
        screen_.Set(x, y, static_cast<std::uint8_t>(colour_));
    }
}

void Graphics::DrawSegment(int x1, int y1, int x2, int y2) {
    ForEachLinePixel(x1, y1, x2, y2, linePattern_, thickness_, [&](int x, int y) { Plot(x, y); });
}

void Graphics::line(int x1, int y1, int x2, int y2) {
    if (!Drawable()) return;
    DrawSegment(x1, y1, x2, y2);
}

void Graphics::lineto(int x, int y) {
    if (!Drawable()) return;
    DrawSegment(cpX_, cpY_, x, y);
    cpX_ = x;
    cpY_ = y;
}

void Graphics::linerel(int dx, int dy) {
    lineto(ClampCoordinate(static_cast<long long>(cpX_) + dx),
           ClampCoordinate(static_cast<long long>(cpY_) + dy));
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
    if (!Drawable()) return;
    left = ClampCoordinate(left);
    top = ClampCoordinate(top);
    right = ClampCoordinate(right);
    bottom = ClampCoordinate(bottom);
    // The four sides meet at the corners; each pixel of the outline is changed once, so an XOR
    // rectangle drawn twice gives the screen back, corners included. Only the outline is
    // visited. Sides can share pixels only within a line's width of a corner, unless the
    // rectangle is so thin that its sides overlap along their length; those shared pixels are
    // remembered in a box around the whole rectangle (thin, so small) or around each corner.
    const int x0 = std::min(left, right), x1 = std::max(left, right);
    const int y0 = std::min(top, bottom), y1 = std::max(top, bottom);
    constexpr int kReach = 2;  // a thick line reaches one pixel out; corners meet within two
    const bool thin = x1 - x0 <= 2 * kReach || y1 - y0 <= 2 * kReach;
    std::vector<Rect> boxes;
    auto addBox = [&](const Rect& box) {
        const Rect onScreen = screen_.Clip(box);
        if (!onScreen.Empty()) boxes.push_back(onScreen);
    };
    if (thin) {
        addBox({x0 - kReach, y0 - kReach, x1 + kReach, y1 + kReach});
    } else {
        for (int cy : {y0, y1})
            for (int cx : {x0, x1}) addBox({cx - kReach, cy - kReach, cx + kReach, cy + kReach});
    }
    std::vector<std::vector<bool>> seen;
    for (const Rect& box : boxes)
        seen.emplace_back(static_cast<std::size_t>(box.Width()) * box.Height());
    auto plotOnce = [&](int x, int y) {
        if (!screen_.Contains(x, y)) return;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const Rect& box = boxes[k];
            if (x < box.left || x > box.right || y < box.top || y > box.bottom) continue;
            auto mark =
                seen[k][static_cast<std::size_t>(y - box.top) * box.Width() + (x - box.left)];
            if (mark) return;
            mark = true;
            break;
        }
        Plot(x, y);
    };
    ForEachLinePixel(left, top, right, top, linePattern_, thickness_, plotOnce);
    ForEachLinePixel(right, top, right, bottom, linePattern_, thickness_, plotOnce);
    ForEachLinePixel(right, bottom, left, bottom, linePattern_, thickness_, plotOnce);
    ForEachLinePixel(left, bottom, left, top, linePattern_, thickness_, plotOnce);
}

void Graphics::putpixel(int x, int y, int colour) {
    if (!Drawable()) return;
    if (screen_.Contains(x, y)) screen_.Set(x, y, static_cast<std::uint8_t>(colour & 15));
}

int Graphics::getpixel(int x, int y) const {
    return screen_.Contains(x, y) ? screen_.At(x, y) : 0;
}

}  // namespace veruda::bgi
