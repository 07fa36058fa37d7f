// The day rating and the best hours, read off the chart's own curve.
#include "forecast/day_rating.h"

#include <gtest/gtest.h>

#include "activity/smooth_curve.h"
#include "chart/chart_fixture.h"
#include "forecast/events_report.h"
#include "forecast_fixture.h"

namespace veruda::forecast {
namespace {

TEST(DayRating, StarText) {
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
            *ComputeDayCurve(rig.chart->Events(), testing::Central(), c.year, c.month, c.day);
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

// At a tide station the rating's curve carries the tide view's flow terms: it is the tide
// view's raw curve, smoothed onto the Best scale; in 2027 the NOAA station's tide, at a 1994
// station and at a town on the water alike.
TEST(DayRating, AtATideStationTheFlowTermsOfTheTideView) {
    for (const char* place : {"Mobile, Mobile River", "Dauphin Island"}) {
        chart::testing::ChartRig rig(place, 0, 20);
        rig.dates = calendar::DateState(2027);
        rig.dates.AdjustFebruary();
        rig.dates.date = {0, 20, rig.dates.FirstWeekday(0)};
        rig.chart->OpenGraphics();
        ASSERT_EQ(rig.chart->State().displayMode, chart::kTideView) << place;
        rig.chart->DrawPrediction();
        const places::Place edition = ForEdition(places::PlaceOf(rig.locations), 2027);
        ASSERT_NE(edition.noaa.station, nullptr) << place;
        EXPECT_EQ(edition.noaa.station, rig.chart->Station().station) << place;
        const TideDayRequest tide = TideRequestOf(edition);
        const DayCurve curve =
            *ComputeDayCurve(rig.chart->Events(), testing::Central(), 2027, 0, 20, &tide);
        EXPECT_TRUE(curve.withTide);
        activity::ActivityCurve expected = rig.chart->RawCurve();
        activity::CurveSmoother smoother;
        smoother.SmoothCurve(expected, activity::BestScaleFactor());
        for (int i = 0; i < activity::kCurveColumns; ++i)
            ASSERT_NEAR(curve.best[i], expected[i], 1e-4) << place << " " << i;
        const DayCurve inland =
            *ComputeDayCurve(rig.chart->Events(), testing::Central(), 2027, 0, 20);
        EXPECT_GT(DayScore(curve), DayScore(inland) + 1.0) << place;  // the flow lifts the day
        EXPECT_GT(curve.Term(activity::CurveTerm::kTideFlow), 1.0) << place;
        EXPECT_EQ(inland.Term(activity::CurveTerm::kTideFlow), 0.0) << place;
    }
}

// The day's rating takes the tide of the place's NOAA station in the current edition, and
// none beyond its reach or in the 1994 edition (which has no station at these places).
TEST(DayRating, TheRatingHasTheTideOfThePlacesStationWithinReach) {
    struct Case {
        const char* place;
        int year;
        bool tide;
    };
    const Case cases[] = {
        {"Orange Beach", 2027, true},
        {"Bayou La Batre", 2027, true},
        {"Prattville", 2027, false},
        {"Orange Beach", 1994, false},
    };
    for (const Case& c : cases) {
        const places::Place place = ForEdition(testing::PlaceNamed(c.place), c.year);
        const platform::CivilDate date{c.year, 2, 14};
        const DayForecast d = testing::ForecastOf(place, date);
        EXPECT_EQ(d.rating.withTide, c.tide) << c.place << " " << c.year;
        astro::AstroCaches caches;
        DayScores scores(place, testing::Central(), caches);
        const double flow =
            scores.Of(date)->terms[static_cast<std::size_t>(activity::CurveTerm::kTideFlow)];
        EXPECT_EQ(flow > 0.0, c.tide) << c.place << " " << c.year << ": " << flow;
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
    // The three highest (not 20 at 300), given in clock order.
    const std::vector<BestWindow> best = BestWindows(c);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].peak, c.StepTime(100));
    EXPECT_FLOAT_EQ(best[0].score, 30.0f);
    EXPECT_EQ(best[1].peak, c.StepTime(150));
    EXPECT_FLOAT_EQ(best[1].score, 60.0f);
    EXPECT_EQ(best[2].peak, c.StepTime(250));
    // 80 % of 60 is 48: 60 - 50 d / 20 >= 48 for d <= 4.8 on the left; on the right the
    // shoulder keeps it there while 55 - 45 d / 20 >= 48, up to 156 + 3.
    EXPECT_EQ(best[1].start, c.StepTime(146));
    EXPECT_EQ(best[1].end, c.StepTime(159));
    // 80 % of 40 is 32: 40 - 30 d / 20 >= 32 for d <= 5.33.
    EXPECT_EQ(best[2].start, c.StepTime(245));
    EXPECT_EQ(best[2].end, c.StepTime(255));
    EXPECT_EQ(BestWindows(c, 5).size(), 4u);  // the shoulder is no window of its own
    // A flat day has no peak.
    EXPECT_TRUE(BestWindows(Synthetic({})).empty());
}

// A lower peak on the flank of a higher one: its span ends at the valley between them, so
// no two spans overlap (at Prattville on 2027-03-14 a 05:36 peak of 35 ran to 07:30, over a
// 07:00 peak of 45). Then every window of a year of real days: disjoint, each holding its peak.
TEST(DayRating, BestWindowsEndAtTheValleyBeforeAHigherPeak) {
    const std::vector<BestWindow> best = BestWindows(Synthetic({{200, 60.0f}, {216, 34.0f}}));
    ASSERT_EQ(best.size(), 2u);
    const DayCurve c = Synthetic({});
    EXPECT_EQ(best[0].start, c.StepTime(196));
    EXPECT_EQ(best[0].end, c.StepTime(204));
    // Left of 216 the curve dips to 30 at 212, then climbs the higher peak's flank.
    EXPECT_EQ(best[1].start, c.StepTime(212));
    EXPECT_EQ(best[1].end, c.StepTime(221));

    const places::Place place = testing::PlaceNamed("Prattville");
    astro::AstroCaches caches;
    const ForecastResult year =
        ComputeForecast(place, {2027, 0, 1}, 365, testing::Central(), caches);
    ASSERT_TRUE(year.ok) << year.error;
    for (const DayForecast& d : year.days) {
        ASSERT_FALSE(d.best.empty());
        for (std::size_t n = 0; n < d.best.size(); ++n) {
            EXPECT_LE(d.best[n].start, d.best[n].peak) << IsoDate(d.date);
            EXPECT_LE(d.best[n].peak, d.best[n].end) << IsoDate(d.date);
            if (n > 0) {
                EXPECT_LT(d.best[n - 1].end, d.best[n].start) << IsoDate(d.date);
            }
        }
    }
}

}  // namespace
}  // namespace veruda::forecast
