// The current edition's tide view: the NOAA station within reach of the place (or the one a
// request chose), its heights drawn on its own scale above its datum, the station named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calendar/chart_time.h"
#include "chart_fixture.h"
#include "tides/station_chart_tide.h"
#include "tides/station_tide.h"

namespace veruda::chart {
namespace {

using testing::DrawnChart;

TEST(StationTideView, ThePlacesStationWithinReachNamedOnTheChart) {
    struct Case {
        const char* place;
        int year;
        DisplayMode mode;
        const char* line;  // the station's line; null: none
        const char* zero;  // the zero line's name in the tide view
    };
    const Case cases[] = {
        {"Dauphin Island", 2027, kTideView,
         "Tides of Dauphin Island Hydro, Alabama (NOAA 8735181), 3.6 km away", "MLLW"},
        {"Orange Beach", 2027, kTideView,
         "Tides of Alabama Point, Perdido Pass, Alabama (NOAA 8730667), 2.6 km away", "MLLW"},
        {"Prattville", 2027, kInlandLegend, nullptr, nullptr},
        // The 1994 edition: its own constants, on the ocean's level, no station named.
        {"Mobile, Mobile River", 1994, kTideView, nullptr, "Ocean MSL"},
        {"Orange Beach", 1994, kInlandLegend, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        DrawnChart d(c.place, 6, 1, c.year);
        EXPECT_EQ(d.chart->State().displayMode, c.mode) << c.place << " " << c.year;
        const platform::GraphicsText* line = d.TextStarting("Tides of ");
        if (c.line) {
            ASSERT_NE(line, nullptr) << c.place;
            EXPECT_EQ(line->text, c.line);
        } else {
            EXPECT_EQ(line, nullptr) << c.place << " " << c.year << ": " << line->text;
        }
        if (c.zero) {
            EXPECT_NE(d.TextStarting(c.zero), nullptr) << c.place << " " << c.year;
        }
    }
}

// A chosen station is drawn and named with its distance; every station's line fits between
// the height labels and the frame on every screen, the longest names shortened.
TEST(StationTideView, AChosenStationsLineFitsEveryScreen) {
    int shortened = 0;
    for (int lines : {480, 350, 200}) {
        for (const tides::NoaaStation& s : tides::StationTable()) {
            const tides::PlaceStation chosen{&s, {&s, 12.3}};
            DrawnChart d("Orange Beach", 2, 14, 2027, lines, &chosen);
            const platform::GraphicsText* line = d.TextStarting("Tides of ");
            ASSERT_NE(line, nullptr) << s.id;
            const std::string end = " (NOAA " + std::string(s.id) + "), 12 km away";
            ASSERT_GE(line->text.size(), end.size());
            EXPECT_EQ(line->text.substr(line->text.size() - end.size()), end) << line->text;
            EXPECT_GT(line->left, 30) << line->text;
            EXPECT_LT(line->right, d.chart->State().maxX) << line->text;
            shortened += line->text.find(std::string(s.name) + " (") == std::string::npos;
        }
    }
    EXPECT_GT(shortened, 0);
}

// The datum's and the mean level's names sit where a height label would: at every station
// and screen, no two texts of the scale column overlap (a label under "Local MSL" was unreadable).
TEST(StationTideView, TheScaleColumnsTextsNeverOverlap) {
    int overlaps = 0;
    for (int lines : {480, 350, 200}) {
        for (const tides::NoaaStation& s : tides::StationTable()) {
            const tides::PlaceStation chosen{&s, {&s, 12.3}};
            DrawnChart d("Orange Beach", 2, 14, 2027, lines, &chosen);
            std::vector<platform::GraphicsText> column;
            for (const platform::GraphicsText& t : d.chart->Graphics().texts())
                if (t.left < 40 && t.top > 40 && t.text.rfind("Tides of ", 0) != 0)
                    column.push_back(t);
            ASSERT_GE(column.size(), 8u) << s.id;
            for (std::size_t a = 0; a < column.size(); ++a)
                for (std::size_t b = a + 1; b < column.size(); ++b) {
                    const platform::GraphicsText &p = column[a], &q = column[b];
                    const bool overlap = p.left <= q.right && q.left <= p.right &&
                                         p.top <= q.bottom && q.top <= p.bottom;
                    overlaps += overlap;
                    EXPECT_FALSE(overlap) << s.id << " " << lines << ": \"" << p.text << "\" and \""
                                          << q.text << "\"";
                }
        }
    }
    EXPECT_EQ(overlaps, 0);
}

// The tide drawn is the station's: the top of each column's light blue (the curve, and its
// shading below it) lies on the row of the station's height at the step; and the flow
// terms the curve gains follow the station's rate, column by column.
TEST(StationTideView, TheCurveAndItsFlowTermsFollowTheStation) {
    int risingAnywhere = 0;
    for (const char* place : {"Dauphin Island", "Bayou La Batre"}) {
        DrawnChart d(place, 0, 20, 2027);
        ASSERT_EQ(d.chart->State().displayMode, kTideView);
        const tides::NoaaStation* station = d.chart->Station().station;
        ASSERT_NE(station, nullptr) << place;
        const ChartLayout& layout = d.chart->Layout();
        const float pixelsPerFoot = layout.curveScale / tides::ChartScaleOf(*station).fullScale;
        const std::int64_t start = calendar::ChartStart(d.localTime, 0, 20, 2027);
        tides::StationTide tide(*station);
        auto feetAt = [&](int i) {
            return tide.HeightAt(static_cast<double>(calendar::StepTime(start, i)));
        };

        int onTheCurve = 0;
        for (int i = 1; i <= activity::kLastStep; ++i) {
            const int row =
                std::clamp(static_cast<int>(feetAt(i) * pixelsPerFoot) + layout.baselineY,
                           layout.rulerLineY + 1, static_cast<int>(layout.chartBottomY));
            int top = layout.rulerLineY + 1;
            while (top <= layout.chartBottomY && d.Screen().At(i, top) != bgi::LightBlue) ++top;
            onTheCurve += std::abs(top - row) <= 1;
        }
        EXPECT_GT(onTheCurve, activity::kLastStep * 9 / 10) << place;

        const activity::ActivityCurve withTide = d.chart->RawCurve();
        d.chart->SwitchDisplayMode();  // the saltwater legend: the same curve without the tide
        d.chart->DrawPrediction();
        const activity::ActivityCurve& plain = d.chart->RawCurve();
        int rising = 0, falling = 0, still = 0;
        for (int i = 21; i <= activity::kLastStep; ++i) {
            const double pixels = (feetAt(i) - feetAt(i - 1)) * -pixelsPerFoot;  // up, per step
            // The rows are whole pixels cut towards the datum: its row is two pixels wide.
            if (std::min(std::abs(feetAt(i)), std::abs(feetAt(i - 1))) * -pixelsPerFoot < 1.0)
                continue;
            const float flow =
                withTide[static_cast<std::size_t>(i)] - plain[static_cast<std::size_t>(i)];
            if (pixels > 2.0) {
                EXPECT_NEAR(flow, 5.0f, 1e-3) << place << " column " << i;
                ++rising;
            } else if (pixels < -2.0) {
                EXPECT_NEAR(flow, 3.0f, 1e-3) << place << " column " << i;
                ++falling;
            } else if (std::abs(pixels) < 0.5) {
                EXPECT_NEAR(flow, 0.0f, 1e-3) << place << " column " << i;
                ++still;
            }
        }
        EXPECT_GT(rising + falling, 20) << place;
        EXPECT_GT(still, 20) << place;
        risingAnywhere += rising;
    }
    EXPECT_GT(risingAnywhere, 20);  // Bayou La Batre's water rises too slowly for the term
}

}  // namespace
}  // namespace veruda::chart
