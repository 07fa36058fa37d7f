// Text: the 8 × 8 bitmap font and the three stroke fonts, their sizes and justification.
#include <algorithm>
#include <cstdint>

#include "bgi/default_font.h"
#include "bgi/graphics.h"
#include "bgi/line_raster.h"
#include "bgi/stroke_font.h"

namespace veruda::bgi {

namespace {

// Magnification of the stroke fonts for the sizes 1 to 10, relative to size 4, which draws a
// font at its natural size (the classic steps of these fonts).
constexpr int kSizeSteps[10][2] = {{6, 10}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                   {5, 3},  {2, 1}, {5, 2}, {3, 1}, {4, 1}};

// Pixels per font unit at the natural size: triplex and sans serif have capitals of 21 pixels
// (a large title across most of the screen); the small font a third of that.
struct StrokeFace {
    const StrokeFont& font;
    int num;
    int den;
};

StrokeFace FaceOf(int font) {
    switch (font) {
        case TriplexFont:
            return {TriplexStrokeFont(), 1, 1};
        case SmallFont:
            return {SmallStrokeFont(), 1, 3};
        default:
            return {SansSerifStrokeFont(), 1, 1};
    }
}

// a × m / d rounded to the nearest integer (halves away from zero), without overflow.
int ScaleUnits(long long a, long long m, long long d) {
    long long n = a * m;
    long long q = (2 * n + (n >= 0 ? d : -d)) / (2 * d);
    return static_cast<int>(std::clamp<long long>(q, -1'000'000'000, 1'000'000'000));
}

// The stroke glyph drawn for a character; code page 437's vertical line borrows the bar, and a
// character without a glyph takes the place of a blank.
const StrokeGlyph& StrokeGlyphFor(const StrokeFont& font, unsigned char code) {
    if (code == 179) code = '|';
    const StrokeGlyph* glyph = font.Find(code);
    return glyph ? *glyph : *font.Find(' ');
}

long long StrokeAdvanceUnits(const StrokeFont& font, std::string_view text) {
    long long units = 0;
    for (char c : text) {
        const StrokeGlyph& g = StrokeGlyphFor(font, static_cast<unsigned char>(c));
        units += g.right - g.left;
    }
    return units;
}

}  // namespace

void Graphics::settextstyle(int font, int direction, int size) {
    if (font < DefaultFont || font > 10) {
        error_ = grInvalidFontNum;
        return;
    }
    // Only the linked-in fonts exist; any other was looked for on disk.
    if (font > SansSerifFont || (font != DefaultFont && !(registeredFonts_ & (1u << font)))) {
        error_ = grFontNotFound;
        return;
    }
    // Vertical text is not offered: the chart writes only horizontally.
    if (direction != HorizDir || size < 0) {
        error_ = grError;
        return;
    }
    font_ = font;
    charSize_ = std::min(size, 10);
}

void Graphics::setusercharsize(int multX, int divX, int multY, int divY) {
    if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) {
        error_ = grError;
        return;
    }
    user_ = {multX, divX, multY, divY};
}

void Graphics::settextjustify(int horizontal, int vertical) {
    if (horizontal < LeftText || horizontal > RightText || vertical < BottomText ||
        vertical > TopText) {
        error_ = grError;
        return;
    }
    justifyH_ = horizontal;
    justifyV_ = vertical;
}

Graphics::Scale Graphics::TextScale() const {
    if (font_ == DefaultFont) {
        int n = std::max(charSize_, 1);
        return {n, 1, n, 1};
    }
    Scale step = charSize_ == 0 ? user_
                                : Scale{kSizeSteps[charSize_ - 1][0], kSizeSteps[charSize_ - 1][1],
                                        kSizeSteps[charSize_ - 1][0], kSizeSteps[charSize_ - 1][1]};
    StrokeFace face = FaceOf(font_);
    return {step.multX * face.num, step.divX * face.den, step.multY * face.num,
            step.divY * face.den};
}

int Graphics::textwidth(std::string_view text) const {
    Scale s = TextScale();
    if (font_ == DefaultFont) {
        return ScaleUnits(static_cast<long long>(text.size()) * 8, s.multX, s.divX);
    }
    return ScaleUnits(StrokeAdvanceUnits(FaceOf(font_).font, text), s.multX, s.divX);
}

int Graphics::textheight(std::string_view /*text*/) const {
    Scale s = TextScale();
    if (font_ == DefaultFont) return 8 * s.multY;
    const StrokeFont& font = FaceOf(font_).font;
    return ScaleUnits(font.descent - font.capTop, s.multY, s.divY);
}

void Graphics::outtextxy(int x, int y, std::string_view text) {
    if (!Drawable()) return;
    long long left = x;
    long long top = y;
    int width = textwidth(text);
    int height = textheight(text);
    if (justifyH_ == CenterText) left -= width / 2;
    if (justifyH_ == RightText) left -= width;
    if (justifyV_ == VCenterText) top -= height / 2;
    if (justifyV_ == BottomText) top -= height - 1;
    int lx = ClampCoordinate(left);
    int ty = ClampCoordinate(top);
    LogText(lx, ty, width, height, text);
    if (font_ == DefaultFont) {
        DrawBitmapText(lx, ty, text);
    } else {
        DrawStrokeText(lx, ty, text);
    }
}

void Graphics::LogText(int left, int top, int width, int height, std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return;
    platform::GraphicsText entry{left,
                                 top,
                                 left + std::max(width, 1) - 1,
                                 top + std::max(height, 1) - 1,
                                 colour_,
                                 std::string(text),
                                 justifyH_ == LeftText    ? platform::TextAlign::kLeft
                                 : justifyH_ == RightText ? platform::TextAlign::kRight
                                                          : platform::TextAlign::kCentre};
    // The same text written again in the same place (a status shown twice) is one text.
    std::erase(texts_, entry);
    texts_.push_back(std::move(entry));
}

void Graphics::ForgetTextsUnder(const Rect& area) {
    std::erase_if(texts_, [&](const platform::GraphicsText& t) {
        const int x = (t.left + t.right) / 2, y = (t.top + t.bottom) / 2;
        return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
    });
}

void Graphics::DrawBitmapText(int x, int y, std::string_view text) {
    int n = TextScale().multX;
    auto colour = static_cast<std::uint8_t>(colour_);
    long long penX = x;
    for (char c : text) {
        const std::uint8_t* rows = DefaultFontGlyph(static_cast<unsigned char>(c));
        Rect cell = screen_.Clip({ClampCoordinate(penX), y, ClampCoordinate(penX + 8 * n - 1),
                                  ClampCoordinate(static_cast<long long>(y) + 8 * n - 1)});
        if (rows && !cell.Empty()) {
            for (int py = cell.top; py <= cell.bottom; ++py) {
                std::uint8_t bits = rows[(py - y) / n];
                for (int px = cell.left; px <= cell.right; ++px) {
                    if ((bits >> (7 - (px - penX) / n)) & 1) screen_.Set(px, py, colour);
                }
            }
        }
        penX += 8 * n;
        if (penX > screen_.Width()) break;
    }
}

void Graphics::DrawStrokeText(int x, int y, std::string_view text) {
    // Stroke text is drawn in solid lines of width 1, copying the colour, whatever the line
    // style and write mode are.
    std::uint16_t savedPattern = linePattern_;
    int savedThickness = thickness_;
    int savedMode = writeMode_;
    linePattern_ = 0xFFFF;
    thickness_ = NormWidth;
    writeMode_ = CopyPut;

    Scale s = TextScale();
    const StrokeFont& font = FaceOf(font_).font;
    long long penUnits = 0;
    for (char c : text) {
        const StrokeGlyph& g = StrokeGlyphFor(font, static_cast<unsigned char>(c));
        auto px = [&](int u) {
            return ClampCoordinate(
                x + static_cast<long long>(ScaleUnits(penUnits + u - g.left, s.multX, s.divX)));
        };
        auto py = [&](int v) {
            return ClampCoordinate(
                y + static_cast<long long>(ScaleUnits(v - font.capTop, s.multY, s.divY)));
        };
        if (px(g.left) >= screen_.Width()) break;
        bool penDown = false;
        int lastX = 0;
        int lastY = 0;
        for (int k = 0; k < g.count; ++k) {
            const StrokePoint& p = font.points[g.first + k];
            if (p.x == kPenUp) {
                penDown = false;
                continue;
            }
            int nx = px(p.x);
            int ny = py(p.y);
            if (penDown) DrawSegment(lastX, lastY, nx, ny);
            lastX = nx;
            lastY = ny;
            penDown = true;
        }
        penUnits += g.right - g.left;
    }

    linePattern_ = savedPattern;
    thickness_ = savedThickness;
    writeMode_ = savedMode;
}

}  // namespace veruda::bgi
