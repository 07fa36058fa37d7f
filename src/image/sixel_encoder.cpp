#include "image/sixel_encoder.h"

#include <algorithm>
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
    return EncodeSixel(fb, area, bgi::kPalette.data(), 16);
}

std::string EncodeSixel(const Framebuffer& fb, const Rect& area, const platform::Rgb* palette,
                        int colours, const Framebuffer* before) {
    Rect r = fb.Clip(area);
    std::string out;
    if (r.Empty() || colours <= 0 || colours > 256) return out;
    if (before && (before->Width() != fb.Width() || before->Height() != fb.Height()))
        before = nullptr;
    const int width = r.Width();
    const auto count = static_cast<std::size_t>(colours);
    out.reserve(before ? 512 : static_cast<std::size_t>(width) * r.Height() / 4 + 256);

    // Which colours the sent pixels use.
    std::vector<bool> used(count, false);
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::uint8_t* row = fb.Row(y);
        const std::uint8_t* old = before ? before->Row(y) : nullptr;
        for (int x = r.left; x <= r.right; ++x)
            if (!old || old[x] != row[x]) used[row[x] % count] = true;
    }

    // DCS with pixels left alone where a colour has no bit; a whole picture gives its raster
    // attributes (1:1 and the size), a patch only its pixels.
    out += "\x1bP0;1;0q";
    if (!before) {
        out += "\"1;1;";
        AppendNumber(out, width);
        out.push_back(';');
        AppendNumber(out, r.Height());
    }
    for (std::size_t c = 0; c < count; ++c) {
        if (!used[c] && before) continue;
        out.push_back('#');
        AppendNumber(out, static_cast<int>(c));
        out += ";2;";
        AppendNumber(out, Percent(palette[c].r));
        out.push_back(';');
        AppendNumber(out, Percent(palette[c].g));
        out.push_back(';');
        AppendNumber(out, Percent(palette[c].b));
    }

    // Per band of six rows: one bit mask a column for each colour present in the band.
    std::vector<std::uint8_t> masks(count * static_cast<std::size_t>(width));
    std::vector<bool> present(count);
    std::vector<int> firstColumn(count), lastColumn(count);
    std::vector<std::size_t> order;
    int selected = -1;  // the colour selection carries over from band to band
    for (int top = r.top; top <= r.bottom; top += 6) {
        int rows = std::min(6, r.bottom - top + 1);
        std::fill(present.begin(), present.end(), false);
        std::fill(masks.begin(), masks.end(), 0);
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* row = fb.Row(top + k) + r.left;
            const std::uint8_t* old = before ? before->Row(top + k) + r.left : nullptr;
            auto bit = static_cast<std::uint8_t>(1 << k);
            for (int x = 0; x < width; ++x) {
                if (old && old[x] == row[x]) continue;
                const std::size_t c = row[x] % count;
                masks[c * width + static_cast<std::size_t>(x)] |= bit;
                if (!present[c]) firstColumn[c] = x, lastColumn[c] = x;
                present[c] = true;
                firstColumn[c] = std::min(firstColumn[c], x);
                lastColumn[c] = std::max(lastColumn[c], x);
            }
        }
        // In a patch the colours go in the order of their first column, and one that starts
        // where the one before it ended goes on from there (selecting a colour does not move
        // the position): a narrow patch then needs no return to the left edge per colour.
        order.clear();
        for (std::size_t c = 0; c < count; ++c)
            if (present[c]) order.push_back(c);
        if (before)
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return firstColumn[a] < firstColumn[b];
            });
        int at = -1;  // the column after the last sixel sent in this band; -1 before the first
        for (const std::size_t c : order) {
            int x = 0;
            if (at >= 0 && before && firstColumn[c] >= at) {
                x = at;
            } else if (at >= 0) {
                out.push_back('$');
            }
            if (selected != static_cast<int>(c)) {
                out.push_back('#');
                AppendNumber(out, static_cast<int>(c));
                selected = static_cast<int>(c);
            }
            const std::uint8_t* m = &masks[c * static_cast<std::size_t>(width)];
            // Columns after a colour's last bit need not be sent; in a patch, the empty
            // columns before its first bit go as one run.
            int end = lastColumn[c] + 1;
            if (before && firstColumn[c] > x) {
                AppendRun(out, '?', firstColumn[c] - x);
                x = firstColumn[c];
            }
            while (x < end) {
                int run = 1;
                while (x + run < end && m[x + run] == m[x]) ++run;
                AppendRun(out, static_cast<char>('?' + m[x]), run);
                x += run;
            }
            at = end;
        }
        if (top + 6 <= r.bottom) out.push_back('-');
    }
    out += "\x1b\\";
    return out;
}

}  // namespace veruda::image
