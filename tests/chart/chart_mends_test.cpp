// Mends of the drawing: whole day labels, curves inside the chart area, and one moonrise on
// the night the clocks go back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"

namespace veruda::chart {
namespace {

using testing::DrawnChart;

TEST(Mends, ActivityCurveStaysBelowTheRuler) {
    // Two 1994 charts whose curve rose through the ruler and the header, and one off the top.
    for (auto [month, day] : {std::pair{0, 10}, std::pair{11, 1}, std::pair{11, 30}}) {
        DrawnChart c("Prattville", month, day);
        const ChartLayout& layout = c.chart->Layout();
        int clamped = 0;
        for (int x = 1; x <= activity::kLastStep; ++x) {
            ASSERT_EQ(c.Screen().At(x, layout.rulerLineY), bgi::Yellow)
                << month + 1 << "-" << day << " column " << x;
            if (layout.chartBottomY - static_cast<int>(c.chart->Curve()[x]) <= layout.rulerLineY) {
                ++clamped;
                EXPECT_EQ(c.Screen().At(x, layout.rulerLineY + 1), bgi::White) << x;
            }
        }
        EXPECT_GT(clamped, 0) << month + 1 << "-" << day << " no longer reaches the ruler";
    }
}

TEST(Mends, TideCurveStaysBelowTheRuler) {
    // In 2026 the 1994 constants' Mobile River tide of late October runs above the ruler's
    // row (a request that found no NOAA station draws them); the NOAA station's own scale
    // holds its tide.
    const tides::PlaceStation none{};
    for (const tides::PlaceStation* station :
         {&none, static_cast<const tides::PlaceStation*>(nullptr)}) {
        DrawnChart c("Mobile, Mobile River", 9, 29, 2026, 480, station);
        ASSERT_EQ(c.chart->Station().station != nullptr, station == nullptr);
        const ChartLayout& layout = c.chart->Layout();
        int pointsOnTop = 0;
        for (int x = 21; x <= activity::kLastStep; ++x) {
            for (int y = 0; y <= layout.rulerLineY; ++y) {
                const int colour = c.Screen().At(x, y);
                // Light blue tide points or their shading XORed into the yellow ruler.
                ASSERT_TRUE(colour != bgi::LightBlue && colour != bgi::LightGray) << x << "," << y;
            }
            pointsOnTop += c.Screen().At(x, layout.rulerLineY + 1) == bgi::LightBlue;
        }
        // Clamped points only where the scale is too small for the tide.
        EXPECT_EQ(pointsOnTop > 0, station != nullptr) << pointsOnTop;
    }
}

TEST(Mends, DayLabelsKeepTheirTopRowOnEveryScreen) {
    for (int lines : {480, 350, 200}) {
        DrawnChart c("Prattville", 5, 21, 1994, lines);
        const ChartLayout& layout = c.chart->Layout();
        const std::vector<std::string> labels = c.TextsAt(layout.statusBottom + 1);
        EXPECT_EQ(labels, (std::vector<std::string>{"am Tue Jun 21 pm", "am Wed Jun 22 pm"}))
            << lines;
        // The status bar is erased again after the labels are drawn; their top row stays.
        c.chart->ShowStatus("x");
        int topRow = 0;
        for (int x = 0; x < 640; ++x)
            topRow += c.Screen().At(x, layout.statusBottom + 1) == bgi::Yellow;
        EXPECT_GT(topRow, 10) << lines;
    }
}

TEST(Mends, OneMoonriseOnTheNightTheClocksGoBack) {
    // 30 October 1994: the Moon rises at 1:36, inside the hour that comes twice.
    DrawnChart c("Prattville", 9, 30);
    const std::vector<std::string> moonRow = c.TextsAt(c.chart->Layout().moonTextY);
    auto count = [&](const std::string& text) {
        return std::count(moonRow.begin(), moonRow.end(), text);
    };
    EXPECT_EQ(count(" 1:36"), 1);
    EXPECT_EQ(count("Rise"), 3);  // 1:36, 2:40 and 3:46
    EXPECT_EQ(count("Set"), 3);
}

}  // namespace
}  // namespace veruda::chart
