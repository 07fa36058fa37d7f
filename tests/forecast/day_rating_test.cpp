// The day rating and the best hours, read off the chart's own curve.
#include "forecast/day_rating.h"

#include <gtest/gtest.h>

#include "chart/chart_fixture.h"
#include "forecast_fixture.h"

namespace veruda::forecast {
namespace {

TEST(DayRating, StarsFromTheThresholds) {
    const std::array<double, 3> t = {10.0, 20.0, 30.0};
    EXPECT_EQ(StarsFor(9.99, t), 1);
    EXPECT_EQ(StarsFor(10.0, t), 2);
    EXPECT_EQ(StarsFor(29.99, t), 3);
    EXPECT_EQ(StarsFor(30.0, t), 4);
    EXPECT_EQ(StarsFor(100.0, t), 4);
    EXPECT_LT(kStarThresholds[0], kStarThresholds[1]);
    EXPECT_LT(kStarThresholds[1], kStarThresholds[2]);
    EXPECT_EQ(StarText(2), "\u2605\u2605\u2606\u2606");
    EXPECT_EQ(StarText(4), "\u2605\u2605\u2605\u2605");
}

// The day curve is the curve the chart draws against its Best scale, value for value (the
// chart's pixels are 549 per smoothed unit on the 480-line screen, the scale reads 150), and
// the day's steps run from its midnight to the next, 23 or 25 hours on the days the clock
// changes.
TEST(DayRating, TheChartsCurveOverTheDaysSteps) {
    struct Case {
        const char* place;
        int year, month, day;
        int firstStep, steps;
    };
    const Case cases[] = {
        {"Prattville", 1994, 0, 15, 81, 240},
        {"Prattville", 1994, 5, 21, 71, 240},
        {"Prattville", 2026, 2, 8, 81, 230},
        {"Prattville", 2026, 10, 1, 71, 250},
        {"Mobile, Mobile River", 2026, 5, 21, 71, 240},
    };
    for (const Case& c : cases) {
        chart::testing::ChartRig rig(c.place, c.month, c.day);
        rig.dates = calendar::DateState(c.year);
        rig.dates.AdjustFebruary();
        rig.dates.date = {c.month, c.day, rig.dates.FirstWeekday(c.month)};
        rig.chart->OpenGraphics();
        if (rig.chart->State().displayMode == chart::kTideView) rig.chart->SwitchDisplayMode();
        rig.chart->DrawPrediction();

        const DayCurve curve =
            ComputeDayCurve(rig.chart->Events(), testing::Central(), c.year, c.month, c.day);
        EXPECT_EQ(curve.firstStep, c.firstStep) << c.place << " " << c.month + 1 << "-" << c.day;
        EXPECT_EQ(curve.lastStep - curve.firstStep + 1, c.steps) << c.place;
        const double pixelsPerUnit = rig.chart->Layout().curveHeight * 1.5;
        for (int i = 0; i < activity::kCurveColumns; ++i) {
            ASSERT_NEAR(curve.best[i], rig.chart->Curve()[i] / pixelsPerUnit * 150.0, 1e-4)
                << c.place << " column " << i;
        }
        double sum = 0.0;
        for (int i = curve.firstStep; i <= curve.lastStep; ++i) sum += curve.best[i];
        EXPECT_NEAR(DayScore(curve), sum / c.steps, 1e-9);
    }
}

DayCurve Synthetic(std::initializer_list<std::pair<int, float>> peaks) {
    DayCurve c;
    c.chartStart = 1000000;
    c.firstStep = 81;
    c.lastStep = 320;
    // Triangles of half-width 20 steps on a floor of 10.
    for (int i = 0; i < activity::kCurveColumns; ++i) c.best[i] = 10.0f;
    for (auto [at, top] : peaks)
        for (int i = at - 20; i <= at + 20; ++i)
            c.best[i] = std::max(c.best[i], top - (top - 10.0f) * std::abs(i - at) / 20.0f);
    return c;
}

TEST(DayRating, BestWindowsArePeaksWithTheirEightyPercentSpans) {
    // A peak of 60 at 150 with a shoulder of 55 at 156 inside its span, a peak of 40 at 250,
    // 30 at 100, 20 at 300; one of 90 at 40 lies before the day.
    const DayCurve c = Synthetic(
        {{150, 60.0f}, {156, 55.0f}, {250, 40.0f}, {100, 30.0f}, {300, 20.0f}, {40, 90.0f}});
    const std::vector<BestWindow> best = BestWindows(c);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].peak, c.StepTime(150));
    EXPECT_FLOAT_EQ(best[0].score, 60.0f);
    EXPECT_EQ(best[1].peak, c.StepTime(250));
    EXPECT_EQ(best[2].peak, c.StepTime(100));
    // 80 % of 60 is 48: 60 - 50 d / 20 >= 48 for d <= 4.8 on the left; on the right the
    // shoulder keeps it there while 55 - 45 d / 20 >= 48, up to 156 + 3.
    EXPECT_EQ(best[0].start, c.StepTime(146));
    EXPECT_EQ(best[0].end, c.StepTime(159));
    // 80 % of 40 is 32: 40 - 30 d / 20 >= 32 for d <= 5.33.
    EXPECT_EQ(best[1].start, c.StepTime(245));
    EXPECT_EQ(best[1].end, c.StepTime(255));
    EXPECT_EQ(BestWindows(c, 5).size(), 4u);  // the shoulder is no window of its own
    // A flat day has no peak.
    EXPECT_TRUE(BestWindows(Synthetic({})).empty());
}

// The committed thresholds give one place and year about the shares they were set for.
TEST(DayRating, ThresholdsGiveTheIntendedShares) {
    const places::Place place = testing::PlaceNamed("Prattville");
    astro::AstroCaches caches;
    int count[5] = {};
    int days = 0;
    for (platform::CivilDate date{2026, 0, 1}; date.year == 2026;
         date = platform::AddDays(date, 1)) {
        const auto events =
            astro::ComputeDayEvents(place.coordinates, date, testing::Central(), caches);
        ASSERT_TRUE(events.has_value());
        ++count[StarsFor(
            DayScore(ComputeDayCurve(*events, testing::Central(), 2026, date.month, date.day)))];
        ++days;
    }
    const double share4 = 100.0 * count[4] / days, share1 = 100.0 * count[1] / days;
    std::printf("Prattville 2026: %d %d %d %d days of 1 to 4 stars\n", count[1], count[2], count[3],
                count[4]);
    EXPECT_GT(share4, 5.0);
    EXPECT_LT(share4, 16.0);
    EXPECT_GT(share1, 15.0);
    EXPECT_LT(share1, 35.0);
    EXPECT_GT(count[2], count[3]);
}

}  // namespace
}  // namespace veruda::forecast
