/*
 * Scales a frame of colour numbers to a window while keeping its proportions. FittedSize chooses
 * the size, and FitFrame then returns a copy, repeats pixels by a whole factor, or averages them
 * down. For averaging, Boxes shares out the source pixels along each axis and Nearest turns each
 * mean colour back into a palette number. Matches already found are kept in a map that lives for
 * one call.
 */
#include "image/frame_fit.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace veruda::image {

namespace {

std::array<platform::Rgb, kFitColours> MakeFitPalette() {
    std::array<platform::Rgb, kFitColours> palette{};
    for (int c = 0; c < 16; ++c) {
        const platform::Rgb& full = platform::kPcPalette[static_cast<std::size_t>(c)];
        palette[static_cast<std::size_t>(c)] = full;
        // Integer halves: a channel of 255 becomes 127. The offset of 16 ties each dim entry to
        // its bright one.
        palette[static_cast<std::size_t>(c + 16)] = {static_cast<std::uint8_t>(full.r / 2),
                                                     static_cast<std::uint8_t>(full.g / 2),
                                                     static_cast<std::uint8_t>(full.b / 2)};
    }
    return palette;
}

// The source pixels of each target pixel along one axis: those whose middle falls in it, so
// that every source pixel counts once, wholly, and a one-pixel line stays one pixel wide.
std::vector<std::pair<int, int>> Boxes(int source, int target) {
    // Starts every box as an empty range, first above second, so that min and max work from the
    // first pixel on and a box that receives none makes the loops over it do nothing.
    std::vector<std::pair<int, int>> boxes(static_cast<std::size_t>(target), {source, -1});
    for (int s = 0; s < source; ++s) {
        // The middle of pixel s is s + 1/2; doubling both sides keeps the sum in whole numbers,
        // and 2LL makes the product 64 bits wide. From 5 pixels to 2, s = 0 and 1 give 2/10 and
        // 6/10, so box 0; s = 2, 3 and 4 give 10/10, 14/10 and 18/10, so box 1.
        const int t = static_cast<int>((2LL * s + 1) * target / (2LL * source));
        auto& box = boxes[static_cast<std::size_t>(t)];
        box.first = std::min(box.first, s);
        box.second = std::max(box.second, s);
    }
    return boxes;
}

// Compares squared distances in RGB, and on a tie the lower number stays. With lit set, entries 0
// and 16, black and its half-bright twin, are not candidates.
int Nearest(const std::array<platform::Rgb, kFitColours>& palette, double r, double g, double b,
            bool lit) {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int c = 0; c < kFitColours; ++c) {
        if (lit && (c == 0 || c == 16)) continue;
        const platform::Rgb& p = palette[static_cast<std::size_t>(c)];
        const double d = (p.r - r) * (p.r - r) + (p.g - g) * (p.g - g) + (p.b - b) * (p.b - b);
        if (d < bestDistance) bestDistance = d, best = c;
    }
    return best;
}

}  // namespace

const std::array<platform::Rgb, kFitColours>& FitPalette() {
    // Built on the first call and shared by later ones; the language runs this initialisation once
    // even when threads race to it.
    static const std::array<platform::Rgb, kFitColours> palette = MakeFitPalette();
    return palette;
}

void FittedSize(int frameWidth, int frameHeight, int width, int height, int& fittedWidth,
                int& fittedHeight) {
    // Set before the checks, so that a size of zero or less on either side leaves the frame's own
    // size as the answer.
    fittedWidth = frameWidth, fittedHeight = frameHeight;
    if (width <= 0 || height <= 0 || frameWidth <= 0 || frameHeight <= 0) return;
    // Whole division on both axes: 640 x 350 in 1400 x 800 gives min(2, 2) = 2, so 1280 x 700. A
    // result of 0 means the frame is too large on at least one axis.
    const int factor = std::min(width / frameWidth, height / frameHeight);
    if (factor >= 1) {
        fittedWidth = frameWidth * factor, fittedHeight = frameHeight * factor;
        return;
    }
    // The tighter axis decides: 640 x 350 in 320 x 300 gives min(0.5, 0.857) = 0.5, so 320 x 175.
    const double scale = std::min(static_cast<double>(width) / frameWidth,
                                  static_cast<double>(height) / frameHeight);
    // Cutting off the fraction can give 0 for a very thin frame, hence the lower bound of 1.
    fittedWidth = std::max(1, std::min(width, static_cast<int>(frameWidth * scale)));
    fittedHeight = std::max(1, std::min(height, static_cast<int>(frameHeight * scale)));
}

bgi::Framebuffer FitFrame(const bgi::Framebuffer& frame, int width, int height) {
    int w = 0, h = 0;
    FittedSize(frame.Width(), frame.Height(), width, height, w, h);
    if (w == frame.Width() && h == frame.Height()) return frame;
    bgi::Framebuffer out(w, h);
    if (w >= frame.Width()) {
        const int factor = w / frame.Width();
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* source = frame.Row(y / factor);
            std::uint8_t* row = out.Row(y);
            for (int x = 0; x < w; ++x) row[x] = source[x / factor];
        }
        return out;
    }
    const auto& palette = FitPalette();
    const auto xs = Boxes(frame.Width(), w), ys = Boxes(frame.Height(), h);
    std::unordered_map<std::uint64_t, std::uint8_t> matched;
    for (int ty = 0; ty < h; ++ty) {
        const auto [top, bottom] = ys[static_cast<std::size_t>(ty)];
        for (int tx = 0; tx < w; ++tx) {
            const auto [left, right] = xs[static_cast<std::size_t>(tx)];
            if (left == right && top == bottom) {  // one pixel: its own colour
                // No search is needed, because the first 16 entries of FitPalette are the PC
                // colours under their own numbers.
                out.Set(tx, ty, static_cast<std::uint8_t>(frame.At(left, top) & 15));
                continue;
            }
            int r = 0, g = 0, b = 0, total = 0;
            bool lit = false;
            for (int y = top; y <= bottom; ++y) {
                const std::uint8_t* row = frame.Row(y);
                for (int x = left; x <= right; ++x) {
                    const int c = row[x] & 15;
                    const platform::Rgb& p = platform::kPcPalette[static_cast<std::size_t>(c)];
                    r += p.r, g += p.g, b += p.b, ++total;
                    // Depends on the colour number, not on the average: one lit pixel among
                    // fifteen black ones has a mean close to black, and this flag is what keeps
                    // Nearest from choosing it.
                    lit = lit || c != 0;
                }
            }
            if (total == 0) continue;
            // The same mixture recurs all over a chart; each is matched once.
            const std::uint64_t key = (static_cast<std::uint64_t>(r) << 40) |
                                      (static_cast<std::uint64_t>(g) << 24) |
                                      (static_cast<std::uint64_t>(b) << 8) |
                                      static_cast<std::uint64_t>(total) << 1 | (lit ? 1 : 0);
            auto [at, added] = matched.try_emplace(key, 0);
            if (added) {
                // Dividing by a double keeps the fractions of the mean for the distance
                // comparison.
                const double n = total;
                at->second = static_cast<std::uint8_t>(Nearest(palette, r / n, g / n, b / n, lit));
            }
            out.Set(tx, ty, at->second);
        }
    }
    return out;
}

}  // namespace veruda::image
