// The chart as terminal text: every text of the drawing as real characters in its colour,
// legible at 80 x 25 and complete on a larger window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "image/text_cells.h"
#include "platform/cp437.h"

namespace veruda::chart {
namespace {

std::vector<std::string> Rows(const image::TextCellGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < grid.rows; ++row) rows.push_back(grid.RowText(row));
    return rows;
}

bool Shows(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// A text as the terminal shows it: without its blanks around, in UTF-8.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    std::string out;
    for (unsigned char c : text.substr(first, text.find_last_not_of(' ') - first + 1))
        image::AppendUtf8(out, platform::Cp437ToUnicode()[c]);
    return out;
}

TEST(ChartAsText, EveryTextOnALargeWindowAndTheMainOnesAt80x25) {
    testing::ChartRig rig("Prattville", 5, 21);
    rig.chart->OpenGraphics();
    rig.chart->DrawPrediction();
    const bgi::Graphics& g = rig.chart->Graphics();

    const std::vector<std::string> large =
        Rows(image::RenderTextCells(g.framebuffer(), g.texts(), 200, 62));
    int missing = 0;
    for (const platform::GraphicsText& t : g.texts()) {
        const int middle = (t.left + t.right) / 2;
        if (middle < 0 || middle >= 640) continue;  // off the screen in pixels too
        if (!Shows(large, Trimmed(t.text))) {
            ++missing;
            ADD_FAILURE() << "200 x 62 lacks \"" << t.text << "\"";
        }
    }
    EXPECT_EQ(missing, 0);

    const image::TextCellGrid small = image::RenderTextCells(g.framebuffer(), g.texts(), 80, 25);
    const std::vector<std::string> rows = Rows(small);
    for (const char* text :
         {"Chart of Prattville Predictions { 1994 }", "am Tue Jun 21 pm", "am Wed Jun 22 pm",
          "MOON", "SUN", "Rise", "Set", " 5:39", "19:56", "18:13", "4:50", "Striped Bass",
          "Largemouth Bass", "Catfish", "Moon is nearest and 85% illuminated", "Best", "100.0"})
        EXPECT_TRUE(Shows(rows, Trimmed(text))) << text;
    // In their colours: the day labels yellow on black, the moon times black on the yellow bar.
    for (int row = 0; row < small.rows; ++row) {
        const std::size_t at = rows[static_cast<std::size_t>(row)].find("18:13");
        if (at == std::string::npos) continue;
        int column = 0;
        for (std::size_t k = 0; k < at;) {  // cells before the text, counted in characters
            const unsigned char c =
                static_cast<unsigned char>(rows[static_cast<std::size_t>(row)][k]);
            k += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            ++column;
        }
        EXPECT_EQ(small.At(column, row).fg, bgi::Black);
        EXPECT_EQ(small.At(column, row).bg, bgi::Yellow);
    }
}

TEST(ChartAsText, LinesInColourOrPlain) {
    bgi::Framebuffer frame(640, 480);
    for (int x = 0; x < 640; ++x) frame.Set(x, 100, bgi::Yellow);
    const platform::GraphicsTexts texts{{300, 300, 339, 307, bgi::LightGreen, "Trout"}};
    const image::TextCellGrid grid = image::RenderTextCells(frame, texts, 80, 24);
    const std::string plain = image::TextCellsAsLines(grid, false);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    EXPECT_NE(plain.find("Trout"), std::string::npos);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 24);
    // The one-pixel line is a row of braille dots across the whole width.
    EXPECT_EQ(grid.At(0, 5).ch & 0xFF00u, 0x2800u);
    EXPECT_EQ(grid.At(79, 5).ch & 0xFF00u, 0x2800u);
    EXPECT_EQ(grid.At(40, 5).fg, bgi::Yellow);
    const std::string coloured = image::TextCellsAsLines(grid, true);
    EXPECT_NE(coloured.find("\x1b[92;40mTrout"), std::string::npos);  // light green
}

TEST(ChartAsText, TextsOfOneLineKeepABlankBetweenThemEvenAtTheEdge) {
    const bgi::Framebuffer frame(640, 480);
    // Two clock texts of one line (same top row), the second at the right edge: at 80
    // columns their cells would touch ("23:1511:24").
    const platform::GraphicsText left{560, 440, 599, 447, bgi::White, "23:15"};
    const platform::GraphicsText right{600, 440, 639, 447, bgi::White, "11:24"};
    const image::TextCellGrid grid = image::RenderTextCells(frame, {left, right}, 80, 24);
    const std::string row = grid.RowText(22);
    EXPECT_NE(row.find("23:15 11:24"), std::string::npos) << row;
    EXPECT_EQ(row.size() - row.rfind("11:24"), 5u) << row;  // the last one stays at the edge

    // Where a line has no room for the blanks, its texts still touch rather than vanish.
    platform::GraphicsTexts full;
    for (int k = 0; k < 16; ++k) full.push_back({k * 40, 40, k * 40 + 39, 47, bgi::White, "abcde"});
    const std::string crowded = image::RenderTextCells(frame, full, 80, 24).RowText(2);
    std::string touching;
    for (int k = 0; k < 16; ++k) touching += "abcde";
    EXPECT_EQ(crowded, touching);
}

struct Size {
    int columns, rows;
};

// The column where a text would stand by its alignment alone.
int AlignedColumn(const platform::GraphicsText& t, const image::PlacedText& p, int columns) {
    const std::size_t first = t.text.find_first_not_of(' ');
    const std::size_t last = t.text.find_last_not_of(' ');
    const double perCharacter = (t.right - t.left + 1) / static_cast<double>(t.text.size());
    const double start = t.left + perCharacter * static_cast<double>(first);
    const double end = t.left + perCharacter * static_cast<double>(last + 1);
    const double scale = columns / 640.0;
    int column = 0;
    if (t.align == platform::TextAlign::kLeft) column = static_cast<int>(std::floor(start * scale));
    if (t.align == platform::TextAlign::kRight)
        column = static_cast<int>(std::floor((end - 1) * scale)) + 1 - p.length;
    if (t.align == platform::TextAlign::kCentre)
        column = static_cast<int>(std::lround((start + end) / 2 * scale - p.length / 2.0));
    return std::clamp(column, 0, columns - p.length);
}

TEST(ChartAsText, TheLayoutFollowsThePictureAtEverySizeInlandAndAtTheCoast) {
    const Size sizes[] = {{80, 25}, {120, 40}, {200, 28}, {200, 60}};
    // Inland, and at a station in its tide view and with its legend ("T").
    struct Chart {
        const char* place;
        bool toggled;
    } charts[] = {
        {"Prattville", false}, {"Mobile, Mobile River", false}, {"Mobile, Mobile River", true}};
    for (const auto [place, toggled] : charts) {
        for (int month = 0; month < 12; ++month) {
            testing::ChartRig rig(place, month, 15);
            rig.chart->OpenGraphics();
            if (toggled) rig.chart->SwitchDisplayMode();
            rig.chart->DrawPrediction();
            const bool withLegend = rig.chart->State().displayMode != kTideView;
            const bgi::Graphics& g = rig.chart->Graphics();
            const platform::GraphicsTexts& texts = g.texts();
            for (const Size& size : sizes) {
                const image::TextCellGrid grid =
                    image::RenderTextCells(g.framebuffer(), texts, size.columns, size.rows);
                const std::string where = std::string(place) + (toggled ? " (T)" : "") + " month " +
                                          std::to_string(month) + " at " +
                                          std::to_string(size.columns) + "x" +
                                          std::to_string(size.rows);
                // Set from the left, the texts start at their column, set from the right they
                // end there; centred ones move at most to keep a blank from their neighbours.
                for (const image::PlacedText& p : grid.placed) {
                    const platform::GraphicsText& t = texts[p.index];
                    const int aligned = AlignedColumn(t, p, size.columns);
                    if (t.align == platform::TextAlign::kCentre)
                        EXPECT_LE(std::abs(p.column - aligned), p.length)
                            << where << ": " << t.text;
                    else
                        EXPECT_EQ(p.column, aligned) << where << ": " << t.text;
                }
                // The texts of one row keep a blank between them.
                for (const image::PlacedText& a : grid.placed)
                    for (const image::PlacedText& b : grid.placed)
                        if (a.row == b.row && a.column < b.column) {
                            EXPECT_GT(b.column, a.column + a.length)
                                << where << ": " << texts[a.index].text << "|"
                                << texts[b.index].text;
                        }
                // The legend: every name shown, one a row, in its order from the top.
                std::vector<std::pair<int, int>> legend;  // top in pixels, row
                for (const image::PlacedText& p : grid.placed) {
                    const platform::GraphicsText& t = texts[p.index];
                    if (t.colour == bgi::LightGreen && t.align == platform::TextAlign::kLeft &&
                        t.left > 480)
                        legend.emplace_back(t.top, p.row);
                }
                std::sort(legend.begin(), legend.end());
                EXPECT_GE(legend.size(), withLegend ? 8u : 0u) << where;
                for (std::size_t k = 1; k < legend.size(); ++k)
                    EXPECT_GT(legend[k].second, legend[k - 1].second) << where << " name " << k;
            }
        }
    }
}

TEST(ChartAsText, TheCurveShowsOverTheTideShading) {
    // At a station the tallest peaks of the curve often fall where the tide runs fast and is
    // shaded: the shading is the cells' background there, the curve dots of its own colour.
    testing::ChartRig rig("Mobile, Mobile River", 5, 21);
    rig.chart->OpenGraphics();
    rig.chart->DrawPrediction();
    const bgi::Graphics& g = rig.chart->Graphics();
    const bgi::Framebuffer& fb = g.framebuffer();
    const ChartLayout& layout = rig.chart->Layout();
    // The three tallest peaks: the columns of the curve's three highest local maxima.
    const auto& curve = rig.chart->Curve();
    std::vector<std::pair<float, int>> peaks;
    for (int i = 2; i < 637; ++i)
        if (curve[i] > curve[i - 1] && curve[i] >= curve[i + 1]) peaks.emplace_back(curve[i], i);
    std::sort(peaks.rbegin(), peaks.rend());
    ASSERT_GE(peaks.size(), 3u);
    int shaded = 0;
    for (const Size& size : {Size{80, 25}, Size{200, 60}}) {
        const image::TextCellGrid grid =
            image::RenderTextCells(fb, g.texts(), size.columns, size.rows);
        for (int k = 0; k < 3; ++k) {
            const int x = peaks[static_cast<std::size_t>(k)].second;
            const int y = std::clamp(layout.chartBottomY - static_cast<int>(curve[x]),
                                     layout.rulerLineY + 1, static_cast<int>(layout.chartBottomY));
            const int column = x * size.columns / 640, row = y * size.rows / 480;
            // Around the peak's cell, a cell shows dots that are not the shading's colour.
            bool seen = false;
            for (int r = std::max(0, row - 1); r <= std::min(size.rows - 1, row + 1); ++r)
                for (int c = std::max(0, column - 1); c <= std::min(size.columns - 1, column + 1);
                     ++c) {
                    const image::TextCell& cell = grid.At(c, r);
                    shaded += cell.bg == bgi::LightBlue;
                    seen = seen || ((cell.ch & 0xFF00u) == 0x2800u && cell.ch != 0x2800u &&
                                    cell.fg != bgi::LightBlue);
                }
            EXPECT_TRUE(seen) << "peak at column " << x << " at " << size.columns << "x"
                              << size.rows;
        }
    }
    EXPECT_GT(shaded, 0) << "no peak in the shading: the case shows nothing";
}

}  // namespace
}  // namespace veruda::chart
