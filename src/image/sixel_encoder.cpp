#include "image/sixel_encoder.h"

#include <array>
#include <cstdint>
#include <vector>

#include "bgi/palette.h"

namespace veruda::image {

namespace {

void AppendNumber(std::string& out, int value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) out.push_back(digits[--n]);
}

// One run of the same sixel: repeated characters when short, "!count" when that is shorter.
void AppendRun(std::string& out, char sixel, int count) {
    if (count > 3) {
        out.push_back('!');
        AppendNumber(out, count);
        out.push_back(sixel);
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

int Percent(std::uint8_t v) {
    return (v * 100 + 127) / 255;
}

}  // namespace

std::string EncodeSixel(const Framebuffer& fb, const Rect& area) {
    Rect r = fb.Clip(area);
    std::string out;
    if (r.Empty()) return out;
    const int width = r.Width();
    out.reserve(static_cast<std::size_t>(width) * r.Height() / 4 + 256);

    // DCS with pixels left alone where a colour has no bit, raster attributes 1:1 and the size.
    out += "\x1bP0;1;0q\"1;1;";
    AppendNumber(out, width);
    out.push_back(';');
    AppendNumber(out, r.Height());
    for (int c = 0; c < 16; ++c) {
        out.push_back('#');
        AppendNumber(out, c);
        out += ";2;";
        AppendNumber(out, Percent(bgi::kPalette[c].r));
        out.push_back(';');
        AppendNumber(out, Percent(bgi::kPalette[c].g));
        out.push_back(';');
        AppendNumber(out, Percent(bgi::kPalette[c].b));
    }

    // Per band of six rows: one bit mask a column for each colour present in the band.
    std::vector<std::uint8_t> masks(static_cast<std::size_t>(16) * width);
    for (int top = r.top; top <= r.bottom; top += 6) {
        int rows = std::min(6, r.bottom - top + 1);
        std::array<bool, 16> present{};
        std::array<int, 16> lastColumn{};
        std::fill(masks.begin(), masks.end(), 0);
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* row = fb.Row(top + k) + r.left;
            auto bit = static_cast<std::uint8_t>(1 << k);
            for (int x = 0; x < width; ++x) {
                int c = row[x] & 15;
                masks[static_cast<std::size_t>(c) * width + x] |= bit;
                present[c] = true;
                lastColumn[c] = std::max(lastColumn[c], x);
            }
        }
        bool first = true;
        for (int c = 0; c < 16; ++c) {
            if (!present[c]) continue;
            if (!first) out.push_back('$');
            first = false;
            out.push_back('#');
            AppendNumber(out, c);
            const std::uint8_t* m = &masks[static_cast<std::size_t>(c) * width];
            // Columns after a colour's last bit need not be sent.
            int end = lastColumn[c] + 1;
            int x = 0;
            while (x < end) {
                int run = 1;
                while (x + run < end && m[x + run] == m[x]) ++run;
                AppendRun(out, static_cast<char>('?' + m[x]), run);
                x += run;
            }
        }
        if (top + 6 <= r.bottom) out.push_back('-');
    }
    out += "\x1b\\";
    return out;
}

}  // namespace veruda::image
