// The pure parts of the prediction: day base, the moon and sun rules, the bump table and the
// smoothing.
#include "activity/activity_curve.h"

#include <gtest/gtest.h>

#include "activity/smooth_curve.h"

namespace veruda::activity {
namespace {

TEST(DayBase, PhaseAndDayLengthTerms) {
    struct Case {
        float percent;
        double sunrise, sunset;
        float expected;
    };
    const Case cases[] = {
        {100.0f, 6.0, 20.0, 3.0f},  // full moon 1.0, a 14-hour day 2.0
        {0.0f, 7.0, 17.0, 1.0f},    // new moon, a 10-hour day adds nothing
        {50.0f, 5.0, 19.0, 2.0f},   // quarter moon 0.0
        {25.0f, 8.0, 16.0, 0.5f},   // shorter than 10 hours: no negative term
        {75.0f, 6.0, 17.0, 1.0f},
    };
    for (const Case& c : cases) {
        astro::DayEntry day;
        day.moonPercent = c.percent;
        day.sunrise = c.sunrise;
        day.sunset = c.sunset;
        EXPECT_FLOAT_EQ(DayBase(day), c.expected) << c.percent << " " << c.sunrise;
    }
}

TEST(MoonIsUp, InclusiveAtRiseAndSetOnBothSidesOfMidnight) {
    struct Case {
        double rise, set, t;
        bool up;
    };
    const Case cases[] = {
        {6.0, 18.0, 6.0, true},   {6.0, 18.0, 18.0, true},  {6.0, 18.0, 5.9, false},
        {6.0, 18.0, 18.1, false}, {20.0, 8.0, 20.0, true},  {20.0, 8.0, 8.0, true},
        {20.0, 8.0, 8.1, false},  {20.0, 8.0, 19.9, false}, {20.0, 8.0, 0.0, true},
        {0.0, 24.0, 12.0, true},  // neither rise nor set found: up all day
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoonIsUp(c.rise, c.set, c.t), c.up) << c.rise << " " << c.set << " " << c.t;
    EXPECT_TRUE(SunIsUp(5.5, 19.5, 5.5));
    EXPECT_TRUE(SunIsUp(5.5, 19.5, 19.5));
    EXPECT_FALSE(SunIsUp(5.5, 19.5, 19.6));
}

// The expected curve from a list of windows and values.
ActivityCurve Windows(std::initializer_list<std::tuple<int, int, float>> windows) {
    ActivityCurve c{};
    for (auto [from, to, value] : windows)
        for (int j = from; j <= to; ++j) c[j] += value;
    return c;
}

TEST(Bumps, MoonWindowsAndHeights) {
    ActivityCurve curve{};
    AddMoonBumps(curve, 100, 200, 40, true, 0.8f, 0.6f);
    ActivityCurve expected = Windows({{92, 107, 6.0f * 0.65f},
                                      {192, 207, 5.0f * 0.8f},
                                      {142, 157, 6.0f * 0.6f},
                                      {62, 77, 5.0f * 0.6f}});
    for (int j = 0; j < kCurveColumns; ++j) EXPECT_FLOAT_EQ(curve[j], expected[j]) << j;

    // Without a previous set there is no underfoot bump; windows stop at columns 1 and 639.
    ActivityCurve edge{};
    AddMoonBumps(edge, 3, 636, 0, false, 0.0f, 0.0f);
    ActivityCurve edgeExpected = Windows({{1, 10, 1.5f}, {628, 639, 2.5f}, {311, 326, 6.0f}});
    for (int j = 0; j < kCurveColumns; ++j) EXPECT_FLOAT_EQ(edge[j], edgeExpected[j]) << j;
}

TEST(Bumps, SunWindowsAndTheOpenInterval) {
    ActivityCurve curve{};
    AddSunBumps(curve, 1, 100);  // up at the chart start: no sunrise bump
    AddSunBumps(curve, 300, 400);
    AddOpenSunriseBump(curve, 600);
    AddOpenSunriseBump(curve, 1);  // the open interval has no column condition
    ActivityCurve expected = Windows(
        {{95, 105, 2.0f}, {295, 305, 5.0f}, {395, 405, 2.0f}, {595, 605, 5.0f}, {0, 6, 5.0f}});
    for (int j = 0; j < kCurveColumns; ++j) EXPECT_FLOAT_EQ(curve[j], expected[j]) << j;
}

TEST(SmoothCurve, OuterEntriesZeroInteriorKeepsItsLevelAndScales) {
    CurveSmoother smoother;
    ActivityCurve curve;
    curve.fill(20.0f);
    int calls = 0;
    smoother.SmoothCurve(curve, 366.0, [&] { ++calls; });
    EXPECT_EQ(calls, 6);
    for (int j : {0, 1, 638, 639}) {
        EXPECT_EQ(curve[j], 0.0f) << j;
        EXPECT_EQ(smoother.WorkArray()[j], 0.0);
    }
    // The filter's weights sum to 1: far from the ends a level of 20 stays one unit.
    EXPECT_NEAR(curve[320], 366.0f, 1e-3);
    // Near the ends the zeros leak in.
    EXPECT_LT(curve[2], curve[12]);

    // A single spike spreads symmetrically.
    ActivityCurve spike{};
    spike[300] = 20.0f;
    smoother.SmoothCurve(spike, 1.0);
    for (int d = 1; d <= 10; ++d) EXPECT_FLOAT_EQ(spike[300 - d], spike[300 + d]) << d;
    EXPECT_EQ(spike[289], 0.0f);
    EXPECT_GT(spike[290], 0.0f);
}

}  // namespace
}  // namespace veruda::activity
