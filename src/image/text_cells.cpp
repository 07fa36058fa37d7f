#include "image/text_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "image/cell_span.h"
#include "platform/cp437.h"
#include "platform/palette.h"

namespace veruda::image {

namespace {

// How far a line may move from its own row to find free cells.
constexpr int kSearchRows = 8;

// Braille dot bits by dot column (0, 1) and dot row (0..3).
constexpr std::uint8_t kDotBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

struct Placed {
    int column, row;
    std::u32string text;
    std::uint8_t fg, bg;
};

// The colour behind a text: the colour other than its own that covers most of its box, when
// that is at least a third of the box (a bar the text is written on); else black.
std::uint8_t Background(const bgi::Framebuffer& fb, const bgi::Rect& box, int own) {
    std::array<int, 16> count{};
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) ++count[fb.At(x, y) & 15];
    count[static_cast<std::size_t>(own & 15)] = 0;
    count[0] = 0;
    const auto best = std::max_element(count.begin(), count.end());
    const int area = box.Width() * box.Height();
    if (*best * 3 < area) return 0;
    return static_cast<std::uint8_t>(best - count.begin());
}

std::u32string Characters(const std::string& text) {
    const auto& unicode = platform::Cp437ToUnicode();
    std::u32string out;
    for (unsigned char c : text) out.push_back(unicode[c]);
    return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string TextCellGrid::RowText(int row) const {
    std::string out;
    for (int column = 0; column < columns; ++column) AppendUtf8(out, At(column, row).ch);
    return out;
}

TextCellGrid RenderTextCells(const bgi::Framebuffer& fb, const platform::GraphicsTexts& texts,
                             int columns, int rows) {
    TextCellGrid grid;
    if (fb.Empty() || columns <= 0 || rows <= 0) return grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.cells.assign(static_cast<std::size_t>(columns) * rows, TextCell{});

    // The pixels of the texts are shown by the texts' own characters.
    std::vector<bool> textPixel(static_cast<std::size_t>(fb.Width()) * fb.Height(), false);
    for (const platform::GraphicsText& t : texts) {
        const bgi::Rect box = fb.Clip({t.left, t.top, t.right, t.bottom});
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                if (fb.At(x, y) == t.colour)
                    textPixel[static_cast<std::size_t>(y) * fb.Width() + x] = true;
    }

    for (int row = 0; row < rows; ++row) {
        const auto ys = CellSpan(row, rows, fb.Height());
        for (int column = 0; column < columns; ++column) {
            const auto xs = CellSpan(column, columns, fb.Width());
            std::array<int, 16> weight{};
            std::array<std::uint8_t, 16> dots{};  // the dots each colour lights
            for (int dx = 0; dx < 2; ++dx) {
                const auto dxs = CellSpan(dx, 2, xs.second - xs.first);
                for (int dy = 0; dy < 4; ++dy) {
                    const auto dys = CellSpan(dy, 4, ys.second - ys.first);
                    for (int y = ys.first + dys.first; y < ys.first + dys.second; ++y)
                        for (int x = xs.first + dxs.first; x < xs.first + dxs.second; ++x) {
                            const int c = fb.At(x, y) & 15;
                            if (c == 0 || textPixel[static_cast<std::size_t>(y) * fb.Width() + x])
                                continue;
                            ++weight[static_cast<std::size_t>(c)];
                            dots[static_cast<std::size_t>(c)] |= kDotBits[dx][dy];
                        }
                }
            }
            // The colour of most of the lit pixels; ties to the brighter colour number.
            auto most = [&](int except) {
                int best = -1;
                for (int c = 1; c < 16; ++c)
                    if (c != except && weight[static_cast<std::size_t>(c)] > 0 &&
                        (best < 0 || weight[static_cast<std::size_t>(c)] >=
                                         weight[static_cast<std::size_t>(best)]))
                        best = c;
                return best;
            };
            const int best = most(-1);
            if (best < 0) continue;
            TextCell& cell = grid.cells[static_cast<std::size_t>(row) * columns + column];
            const int area = (xs.second - xs.first) * (ys.second - ys.first);
            if (4 * weight[static_cast<std::size_t>(best)] >= 3 * area) {
                // A filled area (a bar, the tide's shading) is the cell's background, and what
                // is drawn over it shows as dots in its own colour: a curve through the
                // shading stays visible.
                const int over = most(best);
                std::uint8_t bits = 0;
                for (int c = 1; c < 16; ++c)
                    if (c != best) bits |= dots[static_cast<std::size_t>(c)];
                cell = {over < 0 ? U' ' : static_cast<char32_t>(0x2800 + bits),
                        static_cast<std::uint8_t>(over < 0 ? best : over),
                        static_cast<std::uint8_t>(best)};
                continue;
            }
            std::uint8_t bits = 0;
            for (const std::uint8_t d : dots) bits |= d;
            cell = {static_cast<char32_t>(0x2800 + bits), static_cast<std::uint8_t>(best), 0};
        }
    }

    // Texts that share their top row are one line and stay on one row together. A text keeps
    // its alignment: one set from its left starts in the cell of its first pixel, one set
    // from its right ends in the cell of its last, a centred one centres on its middle.
    struct Piece {
        const platform::GraphicsText* source;
        std::size_t index;
        std::u32string text;
        int column;
    };
    std::map<int, std::vector<Piece>> lines;  // by top row
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const platform::GraphicsText& t = texts[index];
        // Blanks around a text (" 7:06") are not placed.
        const std::size_t first = t.text.find_first_not_of(' ');
        const std::size_t last = t.text.find_last_not_of(' ');
        if (first == std::string::npos) continue;
        // A text whose middle is off the screen is not seen there either.
        const double middleX = (t.left + t.right + 1) / 2.0;
        if (middleX < 0 || middleX >= fb.Width() || t.top >= fb.Height()) continue;
        std::u32string text = Characters(t.text.substr(first, last - first + 1));
        if (static_cast<int>(text.size()) > columns) text.resize(static_cast<std::size_t>(columns));
        const int length = static_cast<int>(text.size());
        // The pixels of the characters shown, the blanks around them left out.
        const double perCharacter = (t.right - t.left + 1) / static_cast<double>(t.text.size());
        const double start = t.left + perCharacter * static_cast<double>(first);
        const double end = t.left + perCharacter * static_cast<double>(last + 1);
        const double scale = static_cast<double>(columns) / fb.Width();
        int column = 0;
        switch (t.align) {
            case platform::TextAlign::kLeft:
                column = static_cast<int>(std::floor(start * scale));
                break;
            case platform::TextAlign::kRight:
                column = static_cast<int>(std::floor((end - 1) * scale)) + 1 - length;
                break;
            case platform::TextAlign::kCentre:
                column = static_cast<int>(std::lround((start + end) / 2 * scale - length / 2.0));
                break;
        }
        column = std::clamp(column, 0, columns - length);
        lines[t.top].push_back({&t, index, std::move(text), column});
    }
    // Within a line, texts keep a blank between them ("23:15 11:24", not "23:1511:24"): a
    // text that would run into the one before it moves right, and where that pushes it past
    // the edge the ones before it move left. Where even that leaves no room, texts only
    // touch, and one that finds no room at all is left out.
    for (auto& [top, pieces] : lines) {
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Piece& a, const Piece& b) { return a.column < b.column; });
        auto size = [](const Piece& p) { return static_cast<int>(p.text.size()); };
        std::vector<int> spaced(pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            spaced[i] = pieces[i].column;
            if (i > 0) spaced[i] = std::max(spaced[i], spaced[i - 1] + size(pieces[i - 1]) + 1);
            spaced[i] = std::min(spaced[i], columns - size(pieces[i]));
        }
        bool fits = true;
        for (std::size_t i = pieces.size(); i-- > 1;) {
            spaced[i - 1] = std::min(spaced[i - 1], spaced[i] - 1 - size(pieces[i - 1]));
            fits = fits && spaced[i - 1] >= 0;
        }
        if (fits && !pieces.empty()) {
            for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i].column = spaced[i];
            continue;
        }
        std::vector<Piece> kept;
        int end = 0;
        for (Piece& piece : pieces) {
            piece.column = std::max(piece.column, end);
            if (piece.column + size(piece) > columns) continue;
            end = piece.column + size(piece);
            kept.push_back(std::move(piece));
        }
        pieces = std::move(kept);
    }
    // A line goes to the row of its middle or, when the cells there (with a blank either
    // side) hold another text, to the first free row within eight, looking away from the
    // middle of the screen first: the lines of the upper half are placed from the top down,
    // those of the lower half from the bottom up, so crowded lines at an edge keep their
    // order. Lines that start at one pixel column in one colour (a legend) keep their order
    // from top to bottom, one a row, however few the rows.
    std::vector<const std::vector<Piece>*> order;
    for (const auto& [top, pieces] : lines)
        if (2 * top < fb.Height()) order.push_back(&pieces);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (2 * it->first >= fb.Height()) order.push_back(&it->second);

    struct Stacked {
        int left, colour, top, row;
    };
    std::vector<Stacked> stacked;
    std::vector<bool> taken(grid.cells.size(), false);
    for (const std::vector<Piece>* line : order) {
        if (line->empty()) continue;
        const platform::GraphicsText& head = *line->front().source;
        const double middleY = (head.top + head.bottom + 1) / 2.0;
        const bool upper = 2 * head.top < fb.Height();
        const int nearest = std::clamp(static_cast<int>(middleY * rows / fb.Height()), 0, rows - 1);
        const bool stacks = head.align == platform::TextAlign::kLeft;
        int lowest = 0, highest = rows - 1;
        if (stacks)
            for (const Stacked& s : stacked)
                if (s.left == head.left && s.colour == head.colour) {
                    if (s.top < head.top) lowest = std::max(lowest, s.row + 1);
                    if (s.top > head.top) highest = std::min(highest, s.row - 1);
                }
        auto free = [&](int row) {
            if (row < lowest || row > highest) return false;
            for (const Piece& piece : *line) {
                const int from = std::max(0, piece.column - 1);
                const int to =
                    std::min(columns - 1, piece.column + static_cast<int>(piece.text.size()));
                for (int k = from; k <= to; ++k)
                    if (taken[static_cast<std::size_t>(row) * columns + k]) return false;
            }
            return true;
        };
        int row = -1;
        for (int step = 0; step <= 2 * kSearchRows && row < 0; ++step) {
            // First away from the middle (keeping the order of the lines), then back.
            const int distance = step <= kSearchRows ? step : kSearchRows - step;
            const int candidate = nearest + (upper ? distance : -distance);
            if (candidate >= 0 && candidate < rows && free(candidate)) row = candidate;
        }
        // Failing that, the nearest free row anywhere; then the nearest its order allows.
        for (int distance = 1; distance < rows && row < 0; ++distance)
            for (const int candidate : {nearest + distance, nearest - distance})
                if (row < 0 && candidate >= 0 && candidate < rows && free(candidate))
                    row = candidate;
        if (row < 0) row = std::clamp(nearest, std::min(lowest, rows - 1), std::max(highest, 0));
        if (stacks) stacked.push_back({head.left, head.colour, head.top, row});
        for (const Piece& piece : *line) {
            const platform::GraphicsText& t = *piece.source;
            const bgi::Rect box = fb.Clip({t.left, t.top, t.right, t.bottom});
            const std::uint8_t bg = box.Empty() ? 0 : Background(fb, box, t.colour);
            for (std::size_t k = 0; k < piece.text.size(); ++k) {
                const std::size_t at = static_cast<std::size_t>(row) * columns + piece.column + k;
                grid.cells[at] = {piece.text[k], static_cast<std::uint8_t>(t.colour & 15), bg};
                taken[at] = true;
            }
            grid.placed.push_back(
                {piece.index, piece.column, row, static_cast<int>(piece.text.size())});
        }
    }
    return grid;
}

std::string TextCellsAsLines(const TextCellGrid& grid, bool colour) {
    std::string out;
    for (int row = 0; row < grid.rows; ++row) {
        int end = grid.columns;
        while (end > 0 && grid.At(end - 1, row).ch == U' ' && grid.At(end - 1, row).bg == 0) --end;
        int fg = -1, bg = -1;
        for (int column = 0; column < end; ++column) {
            const TextCell& cell = grid.At(column, row);
            if (colour && (cell.fg != fg || cell.bg != bg)) {
                const int f = platform::PcToAnsi(cell.fg), b = platform::PcToAnsi(cell.bg);
                out += "\x1b[" + std::to_string(f & 8 ? 90 + (f & 7) : 30 + f) + ";" +
                       std::to_string(b & 8 ? 100 + (b & 7) : 40 + b) + "m";
                fg = cell.fg, bg = cell.bg;
            }
            // Without colours a filled cell is all dots again.
            AppendUtf8(out, !colour && cell.ch == U' ' && cell.bg != 0 ? U'\u28FF' : cell.ch);
        }
        if (colour && fg >= 0) out += "\x1b[0m";
        out += '\n';
    }
    return out;
}

}  // namespace veruda::image
