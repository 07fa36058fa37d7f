// The chart drawing on the framebuffer: layout positions of each screen class, the midnight
// lines, the time loop's moon rule and bumps, day base and tide terms on constructed events.
#include <gtest/gtest.h>

#include "activity/species_season.h"
#include "chart/status_text.h"
#include "chart_fixture.h"
#include "tides/station_chart_tide.h"

namespace veruda::chart {
namespace {

using testing::ChartRig;

// Events of a day on which neither body is up during the chart's hours; a quarter moon and a
// day length below 10 hours give a day base of 0.
astro::DayEntry QuietDay() {
    astro::DayEntry d;
    d.sunrise = 25.0;
    d.sunset = 26.0;
    d.moonrise = 25.0;
    d.moonset = 26.0;
    d.moonPercent = 50.0f;
    d.moonNearness = 0.0f;
    return d;
}

astro::DayEvents QuietEvents() {
    astro::DayEvents e;
    for (auto& d : e.days) d = QuietDay();
    return e;
}

int CountInRow(const bgi::Framebuffer& fb, int y, int from, int to,
               std::initializer_list<int> colours) {
    int n = 0;
    for (int x = from; x <= to; ++x)
        for (int c : colours)
            if (fb.At(x, y) == c) ++n;
    return n;
}

struct LayoutCase {
    int lines;
    int screenClass;
    int rulerY, baselineY, chartBottomY;
    int midnight;  // first midnight column
    int month, day;
};

class ChartLayoutOnScreen : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChartLayoutOnScreen, RulerMidnightLinesAndBaseline) {
    const LayoutCase& c = GetParam();
    ChartRig rig("Prattville", c.month, c.day, c.lines);
    ChartScreen& chart = *rig.chart;
    chart.OpenGraphics();
    chart.DrawPrediction();
    const bgi::Framebuffer& fb = rig.Screen();
    ASSERT_EQ(chart.State().screenClass, c.screenClass);
    EXPECT_EQ(chart.Layout().rulerLineY, c.rulerY);
    EXPECT_EQ(chart.Layout().baselineY, c.baselineY);

    // The yellow ruler runs from column 1 to 638 on its row and on no other.
    EXPECT_EQ(CountInRow(fb, c.rulerY, 1, 638, {bgi::Yellow}), 638);
    EXPECT_EQ(fb.At(0, c.rulerY), bgi::White);  // the frame
    EXPECT_LT(CountInRow(fb, c.rulerY + 1, 1, 638, {bgi::Yellow}), 100);

    // Thick midnight lines at the first midnight and one and two days later, three columns
    // wide, from their top to the chart bottom.
    const int top = chart.Layout().midnightLineTop;
    for (int m : {c.midnight, c.midnight + 240, c.midnight + 480}) {
        for (int x = m - 1; x <= m + 1; ++x) {
            EXPECT_EQ(fb.At(x, top), bgi::Yellow) << "column " << x;
            // Legend lines and the curve cross it here and there; the third runs behind the
            // legend names, whose bars cut it.
            if (m == c.midnight + 480) continue;
            int yellow = 0;
            for (int y = top; y <= c.chartBottomY; ++y) yellow += fb.At(x, y) == bgi::Yellow;
            EXPECT_GT(yellow, (c.chartBottomY - top) * 9 / 10) << "column " << x;
        }
        EXPECT_NE(fb.At(m - 2, top), bgi::Yellow) << m;
        EXPECT_NE(fb.At(m + 2, top), bgi::Yellow) << m;
        EXPECT_NE(fb.At(m, top - 1), bgi::Yellow) << m;
        EXPECT_EQ(chart.ClockText(m), "0:00");
    }
    // The hour ticks: every even hour from the tick top; "M" hangs at the long tick bottom.
    const ChartLayout& l = chart.Layout();
    EXPECT_EQ(fb.At(c.midnight, l.hourTickTop), bgi::Yellow);
    EXPECT_EQ(fb.At(c.midnight + 20, l.hourTickTop), bgi::Yellow);  // 2:00
    EXPECT_EQ(fb.At(c.midnight + 20, l.shortTickBottom), bgi::Yellow);
    EXPECT_NE(fb.At(c.midnight + 20, l.shortTickBottom + 1), bgi::Yellow);
    EXPECT_EQ(fb.At(c.midnight + 40, l.longTickBottom), bgi::Yellow);  // 4:00, long
    EXPECT_NE(fb.At(c.midnight + 10, l.hourTickTop), bgi::Yellow);     // 1:00, none

    // The "50.0" label of the "Best" scale hangs from the baseline at x = 3.
    EXPECT_GT(CountInRow(fb, c.baselineY + (c.screenClass == 0 ? 2 : 3), 3, 40, {bgi::LightGreen}),
              0);
    EXPECT_EQ(CountInRow(fb, c.baselineY - 1, 3, 40, {bgi::LightGreen}), 0);

    // The status bar shows the closing text in light red, the title row is white.
    EXPECT_GT(CountInRow(fb, l.statusTop + 3, 100, 540, {bgi::LightRed}), 20);
    EXPECT_GT(CountInRow(fb, 3, 100, 540, {bgi::White}), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ChartLayoutOnScreen,
    ::testing::Values(LayoutCase{480, 2, 79, 263, 446, 71, 5, 21},  // daylight time
                      LayoutCase{350, 1, 71, 194, 316, 71, 5, 21},
                      LayoutCase{200, 0, 33, 110, 177, 71, 5, 21},
                      LayoutCase{480, 2, 79, 263, 446, 81, 0, 15},  // standard time
                      LayoutCase{200, 0, 33, 110, 177, 81, 0, 15}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        return "Lines" + std::to_string(info.param.lines) + "Midnight" +
               std::to_string(info.param.midnight);
    });

TEST(ChartScreen, LayoutTableAndScreenClasses) {
    EXPECT_EQ(ScreenClassFor(479), 2);
    EXPECT_EQ(ScreenClassFor(351), 2);
    EXPECT_EQ(ScreenClassFor(350), 1);
    EXPECT_EQ(ScreenClassFor(349), 1);
    EXPECT_EQ(ScreenClassFor(200), 0);
    EXPECT_EQ(ScreenClassFor(199), 0);
    EXPECT_EQ(LayoutFor(0).curveScale, -76);
    EXPECT_EQ(LayoutFor(1).moonTextLineY, 340);
    EXPECT_EQ(LayoutFor(2).curveHeight, 366);
    EXPECT_EQ(LayoutFor(2).footerLineY, 468);
}

activity::ActivityCurve Windows(std::initializer_list<std::tuple<int, int, float>> windows) {
    activity::ActivityCurve c{};
    for (auto [from, to, value] : windows)
        for (int j = from; j <= to; ++j) c[j] += value;
    return c;
}

// January: standard time, so step i is 16:00 + (i - 1) x 6 minutes and midnight is column 81.
TEST(TimeLoop, MoonUpAcrossMidnightInclusiveAtRiseAndSet) {
    ChartRig rig("Prattville", 0, 15);
    astro::DayEvents e = QuietEvents();
    e.days[1].moonrise = 20.0;
    e.days[1].moonset = 8.0;
    e.days[2].moonrise = 21.0;
    e.days[2].moonset = 9.0;
    rig.chart->OpenGraphics();
    rig.chart->UseDayEvents(e);
    rig.chart->DrawPrediction();

    // Up from 0:00 of day 1 (column 81) to 8:00 (161) inclusive, from 20:00 (281) through
    // midnight to 9:00 of day 2 (411) inclusive.
    const bgi::Framebuffer& fb = rig.Screen();
    const int y = rig.chart->Layout().moonBarBottom;
    auto up = [&](int x) { return fb.At(x, y) == bgi::Yellow; };
    EXPECT_FALSE(up(80));
    EXPECT_TRUE(up(81));
    EXPECT_TRUE(up(161));
    EXPECT_FALSE(up(162));
    EXPECT_FALSE(up(280));
    EXPECT_TRUE(up(281));
    EXPECT_TRUE(up(411));
    EXPECT_FALSE(up(412));

    // Nearness 0: rise 1.5, set 2.5, overhead 6.0, underfoot 5.0 (only for the second moon).
    activity::ActivityCurve expected = Windows({{73, 88, 1.5f},
                                                {154, 169, 2.5f},
                                                {113, 128, 6.0f},
                                                {273, 288, 1.5f},
                                                {404, 419, 2.5f},
                                                {338, 353, 6.0f},
                                                {213, 228, 5.0f},
                                                // day 2's moon rises at 21:00 (531) and is down at
                                                // the midnight of day 3 (561)
                                                {523, 538, 1.5f},
                                                {553, 568, 2.5f},
                                                {538, 553, 6.0f},
                                                {463, 478, 5.0f}});
    const activity::ActivityCurve& raw = rig.chart->RawCurve();
    for (int j = 0; j < activity::kCurveColumns; ++j) EXPECT_FLOAT_EQ(raw[j], expected[j]) << j;
}

TEST(TimeLoop, MoonUpAtTheLastStepClosesThere) {
    ChartRig rig("Prattville", 0, 15);
    astro::DayEvents e = QuietEvents();
    e.days[3].moonrise = 5.0;  // up from 5:00 of day 3 (column 611) to the end
    e.days[3].moonset = 23.0;
    e.days[3].moonNearness = 1.0f;
    rig.chart->OpenGraphics();
    rig.chart->UseDayEvents(e);
    rig.chart->DrawPrediction();
    const activity::ActivityCurve expected =
        Windows({{603, 618, 4.5f}, {630, 639, 5.0f}, {616, 631, 3.0f}});
    const activity::ActivityCurve& raw = rig.chart->RawCurve();
    for (int j = 0; j < activity::kCurveColumns; ++j) EXPECT_FLOAT_EQ(raw[j], expected[j]) << j;
    EXPECT_NE(rig.Screen().At(638, rig.chart->Layout().moonBarBottom), bgi::Yellow);
}

TEST(TimeLoop, DayBaseFollowsTheDayIndex) {
    ChartRig rig("Prattville", 0, 15);
    astro::DayEvents e = QuietEvents();
    const float percent[4] = {0.0f, 50.0f, 100.0f, 25.0f};
    for (std::size_t k = 0; k < 4; ++k) {
        e.days[k].moonPercent = percent[k];
        e.days[k].sunrise = 25.0;  // never up, but a 14-hour day: 2.0
        e.days[k].sunset = 39.0;
    }
    rig.chart->OpenGraphics();
    rig.chart->UseDayEvents(e);
    rig.chart->DrawPrediction();
    const activity::ActivityCurve& raw = rig.chart->RawCurve();
    EXPECT_EQ(raw[0], 0.0f);
    EXPECT_EQ(raw[639], 0.0f);
    for (int i = 1; i <= 638; ++i) {
        // A midnight step still takes the base of the day it ends.
        const float expected = i <= 81 ? 3.0f : i <= 321 ? 2.0f : i <= 561 ? 3.0f : 2.5f;
        EXPECT_FLOAT_EQ(raw[i], expected) << i;
    }
}

TEST(TimeLoop, SunBumpsAndLabelsRespectTheColumnLimits) {
    ChartRig rig("Prattville", 0, 15);
    astro::DayEvents e = QuietEvents();
    e.days[0].sunrise = 0.0;  // up at the chart start, sets at 17:30 (column 16)
    e.days[0].sunset = 17.5;
    e.days[1].sunrise = 7.0;  // column 151 to 17:00 (251)
    e.days[1].sunset = 17.0;
    e.days[3].sunrise = 6.0;  // column 621, still up at the end
    e.days[3].sunset = 18.0;
    rig.chart->OpenGraphics();
    rig.chart->UseDayEvents(e);
    rig.chart->DrawPrediction();
    const activity::ActivityCurve expected = Windows({{12, 22, 2.0f},
                                                      {146, 156, 5.0f},
                                                      {247, 257, 2.0f},
                                                      {616, 626, 5.0f},
                                                      {1, 81, 3.75f},      // a 17.5-hour day 0
                                                      {562, 638, 1.0f}});  // a 12-hour day 3
    const activity::ActivityCurve& raw = rig.chart->RawCurve();
    for (int j = 0; j < activity::kCurveColumns; ++j) EXPECT_FLOAT_EQ(raw[j], expected[j]) << j;

    // The first interval closes before column 80: no labels; the second gets its times
    // black on the red bar and "Rise"/"Set" in light red beside it.
    const bgi::Framebuffer& fb = rig.Screen();
    const int y = rig.chart->Layout().sunTextY;
    EXPECT_EQ(CountInRow(fb, y + 3, 20, 40, {bgi::LightRed}), 0);    // no "Set" after column 16
    EXPECT_GT(CountInRow(fb, y + 3, 151, 200, {bgi::Black}), 0);     // the sunrise time
    EXPECT_GT(CountInRow(fb, y + 3, 100, 140, {bgi::LightRed}), 0);  // "Rise" left of 151
}

TEST(TimeLoop, TideTermsOnlyFromColumn21) {
    ChartRig rig("Mobile, Mobile River", 5, 21);
    rig.chart->OpenGraphics();
    ASSERT_EQ(rig.chart->State().displayMode, kTideView);
    rig.chart->UseDayEvents(QuietEvents());
    rig.chart->DrawPrediction();
    const activity::ActivityCurve& raw = rig.chart->RawCurve();
    for (int i = 0; i < 21; ++i) EXPECT_EQ(raw[i], 0.0f) << i;
    int rising = 0, falling = 0;
    const bgi::Framebuffer& fb = rig.Screen();
    const int bottom = rig.chart->Layout().chartBottomY;
    for (int i = 21; i <= 638; ++i) {
        ASSERT_TRUE(raw[i] == 0.0f || raw[i] == 3.0f || raw[i] == 5.0f) << i << " " << raw[i];
        if (raw[i] == 5.0f) ++rising;
        if (raw[i] == 3.0f) ++falling;
        // A shaded column has light blue (or what XOR made of it) down to the chart bottom.
        if (raw[i] != 0.0f) {
            EXPECT_NE(fb.At(i, bottom - 1), bgi::Black) << i;
        }
    }
    EXPECT_GT(rising, 20);
    EXPECT_GT(falling, 20);

    // Mode 2 at the same place has no tide term at all.
    rig.chart->SwitchDisplayMode();
    rig.chart->DrawPrediction();
    for (int i = 0; i < activity::kCurveColumns; ++i)
        EXPECT_EQ(rig.chart->RawCurve()[i], 0.0f) << i;
}

TEST(TimeLoop, SmoothedCurveHasZeroEnds) {
    for (const char* place : {"Prattville", "Mobile, Mobile River"}) {
        ChartRig rig(place, 5, 21);
        rig.chart->OpenGraphics();
        rig.chart->DrawPrediction();
        const activity::ActivityCurve& curve = rig.chart->Curve();
        for (int j : {0, 1, 638, 639}) EXPECT_EQ(curve[j], 0.0f) << place << " " << j;
        EXPECT_GT(curve[2], 0.0f) << place;
        EXPECT_GT(curve[320], 0.0f) << place;
    }
}

// The curve without the drawing is the chart's own, value for value: inland, at a tide
// station with its tide terms (the NOAA station's in 2026, the 1994 constants in 1994) and
// without them, and across the changes of the clock.
TEST(TimeLoop, ComputeActivityCurveIsTheChartsCurve) {
    struct Case {
        const char* place;
        int month, day, year;
        bool otherMode;
    };
    const Case cases[] = {
        {"Prattville", 5, 21, 1994, false},
        {"Prattville", 2, 8, 2026, false},
        {"Mobile, Mobile River", 10, 1, 2026, false},
        {"Mobile, Mobile River", 10, 1, 2026, true},
        {"Mobile Point (Fort Morgan)", 0, 1, 1994, false},
    };
    for (const Case& c : cases) {
        ChartRig rig(c.place, c.month, c.day);
        rig.dates = calendar::DateState(c.year);
        rig.dates.AdjustFebruary();
        rig.dates.date.month = c.month;
        rig.dates.date.day = c.day;
        rig.chart->OpenGraphics();
        if (c.otherMode) rig.chart->SwitchDisplayMode();
        rig.chart->DrawPrediction();
        const bool tideView = rig.chart->State().displayMode == kTideView;

        const places::CurrentPlace& place = rig.locations.currentPlace;
        tides::TidePredictor tide;
        float factor = 0.0f;
        std::vector<float> stationFeet;
        const tides::NoaaStation* station = rig.chart->Station().station;
        if (tideView && station) {
            // The current edition: the NOAA station's heights on its own scale.
            const std::int64_t start = calendar::ChartStart(rig.localTime, c.month, c.day, c.year);
            stationFeet = tides::ChartStepHeights(*station, start, activity::kLastStep);
            const float pixelsPerFoot =
                rig.chart->Layout().curveScale / tides::ChartScaleOf(*station).fullScale;
            factor = 1.0f * pixelsPerFoot * 480.0f / rig.chart->State().maxY;
        } else if (tideView) {
            ASSERT_TRUE(tide.PrepareTide(*place.tideConstants, place.timeDifference, c.month, c.day,
                                         c.year));
            // The chart's scale, in its own single-precision steps.
            const float ratio = place.heightRatio;
            const float fullScale =
                (place.tideConstants->range / 10.0f + place.tideConstants->meanLevel / 10.0f) *
                ratio / 100.0f;
            const float pixelsPerFoot = rig.chart->Layout().curveScale / fullScale;
            factor = ratio / 100.0f * pixelsPerFoot * 480.0f / rig.chart->State().maxY;
        }
        const activity::ActivityCurve curve = activity::ComputeActivityCurve(
            {rig.chart->Events(), rig.localTime,
             calendar::ChartStart(rig.localTime, c.month, c.day, c.year),
             tideView && !station ? &tide : nullptr, factor, nullptr, stationFeet});
        const activity::ActivityCurve& raw = rig.chart->RawCurve();
        for (int j = 0; j < activity::kCurveColumns; ++j)
            ASSERT_EQ(curve[j], raw[j]) << c.place << " " << c.year << " column " << j;
    }
}

// The Best scale: its label 100 stands two full scales above the curve's zero, and a
// smoothed unit is drawn 1.5 curve heights high.
TEST(TimeLoop, BestScaleFactorReadsTheScale) {
    for (int screenClass : {1, 2}) {
        const ChartLayout& layout = LayoutFor(screenClass);
        const double pixelsPer100 = -2.0 * layout.curveScale;
        EXPECT_EQ(layout.chartBottomY - layout.baselineY, -layout.curveScale);
        EXPECT_DOUBLE_EQ(layout.curveHeight * 1.5 / pixelsPer100 * 100.0,
                         activity::BestScaleFactor());
    }
    EXPECT_DOUBLE_EQ(activity::BestScaleFactor(), 150.0);
}

TEST(Legend, NamesAndLinesInOrderOfTheSeasonalValue) {
    ChartRig rig("Prattville", 3, 7);  // 7 April: d = 97 + 3 = 100
    rig.chart->OpenGraphics();
    rig.chart->DrawPrediction();
    std::vector<activity::LegendLine> order =
        activity::LegendOrder(0, activity::kFreshwaterSpecies, 100);
    const bgi::Framebuffer& fb = rig.Screen();
    const ChartLayout& l = rig.chart->Layout();
    // P is single precision: 100 x P is a hair beyond -183, which moves a truncated row up.
    const float p = l.curveScale / 100.0f;
    const int w = 16 * 8;  // "Spanish Mackerel" in the 8 x 8 font
    for (int j = 0; j < activity::kFreshwaterSpecies; ++j) {
        const int yv = static_cast<int>((order[j].value - 50) * 2 * p) + l.baselineY;
        EXPECT_EQ(fb.At(81, yv), bgi::LightCyan) << j;
        const int yEnd = static_cast<int>(l.baselineY + 100.0 * p + (1.5 * j + 4) * 8);
        EXPECT_EQ(fb.At(626 - w, yEnd), bgi::LightCyan) << j;
        // The name's row holds green text right of the bend.
        const int yName = static_cast<int>(l.baselineY + 100.0 * p + (1.5 * j + 3) * 8);
        EXPECT_GT(CountInRow(fb, yName + 3, 636 - w, 639, {bgi::LightGreen}), 0) << j;
    }
    // Catfish is 29 on day 100: its line sits at (29 - 50) x 2 x P below the baseline.
    int catfish = 0;
    for (const activity::LegendLine& line : order) {
        if (line.species == 0) catfish = line.value;
    }
    EXPECT_EQ(catfish, 29);
}

TEST(ChartFrame, TitleDayLabelsAndTheMoonLine) {
    ChartRig rig("Prattville", 5, 21);
    rig.chart->OpenGraphics();
    rig.chart->DrawPrediction();
    EXPECT_EQ(rig.chart->DayLabels()[0], "");
    EXPECT_EQ(rig.chart->DayLabels()[1], "am Tue Jun 21 pm");
    EXPECT_EQ(rig.chart->DayLabels()[2], "am Wed Jun 22 pm");
    EXPECT_EQ(rig.chart->DayLabels()[3], "");
    EXPECT_EQ(rig.chart->ClockText(1), "17:00");  // 16:00 standard time under daylight time
    EXPECT_EQ(rig.chart->ClockText(637), "8:36");
    EXPECT_NEAR(rig.chart->Events().days[1].moonPercent, 85.67, 0.01);
    const bgi::Framebuffer& fb = rig.Screen();
    EXPECT_GT(CountInRow(fb, rig.chart->Layout().moonTextLineY + 3, 0, 639, {bgi::LightMagenta}),
              50);
    EXPECT_EQ(rig.clock.slept, 500);
}

}  // namespace
}  // namespace veruda::chart
