#include "tides/tide_predictor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "tides/cosine_table.h"

namespace veruda::tides {
namespace {

TEST(TidePredictor, BuiltInStationHasEighteenActiveConstituents) {
    TidePredictor tide;
    ASSERT_TRUE(tide.PrepareTide(MobileRiverStation(), 0, 5, 21, 1994));
    ASSERT_EQ(tide.Active().size(), 18u);
    const ActiveConstituent& m2 = tide.Active()[0];
    EXPECT_FLOAT_EQ(m2.amplitude, 76 * 1024 / 1e6f);
    EXPECT_FLOAT_EQ(m2.phase, (278.0f - 50.5f) * 22.755556f);
    EXPECT_FLOAT_EQ(m2.speed, 659.549377f);
    EXPECT_FLOAT_EQ(m2.step, 65.9549377f);
    // K1 is the fourth constituent but the second taking part; its V0 + u - epoch is
    // negative and gets 360 degrees added.
    const ActiveConstituent& k1 = tide.Active()[2];
    EXPECT_FLOAT_EQ(k1.amplitude, 539 * 937 / 1e6f);
    EXPECT_FLOAT_EQ(k1.phase, (18.0f - 347.3f + 360.0f) * 22.755556f);
    for (const ActiveConstituent& c : tide.Active()) {
        EXPECT_GE(c.argument, 0.0f);
        EXPECT_LT(c.argument, 8192.0f);
    }
}

TEST(TidePredictor, TimeDifferenceConversion) {
    struct Case {
        int value;
        double hours;
    };
    const Case cases[] = {{0, 0.0},    {-139, -1.65}, {241, 2.683333}, {100, 1.0},
                          {-30, -0.5}, {15, 0.25},    {-1000, -10.0}};
    for (const Case& c : cases) EXPECT_NEAR(TimeDifferenceHours(c.value), c.hours, 1e-6) << c.value;
}

TEST(TidePredictor, StartTimeCountsFromNewYearAndStaysNegativeOnTheFirst) {
    struct Case {
        int month, day, difference, year;
        double hours;
    };
    const Case cases[] = {
        {0, 1, 0, 1994, -8.0},          // 16:00 on 31 December of the year before
        {0, 1, -139, 1994, -6.35},      // -8 - (-1.65)
        {0, 1, 241, 1994, -10.683333},  // -8 - 2.6833
        {0, 2, -139, 1994, 17.65},      // 24 - 8 + 1.65
        {2, 1, 0, 1994, 59 * 24 - 8.0},
        {2, 1, 0, 1996, 60 * 24 - 8.0},  // 29 February counted in a leap year
        {1, 29, 0, 1996, 59 * 24 - 8.0},
        {11, 31, 0, 1994, 364 * 24 - 8.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TideStartHours(c.month, c.day, c.difference, c.year), c.hours, 1e-6)
            << c.month << "/" << c.day << " " << c.year;
    }
    TidePredictor tide;
    ASSERT_TRUE(tide.PrepareTide(MobileRiverStation(), -139, 0, 1, 1994));
    EXPECT_NEAR(tide.StartHours(), -6.35, 1e-9);
}

TEST(TidePredictor, ArgumentRemainderHandlesNegativeValues) {
    EXPECT_EQ(ReduceArgument(-1.0f), 8191.0f);
    EXPECT_EQ(ReduceArgument(-8192.5f), 8191.5f);
    EXPECT_EQ(ReduceArgument(8192.0f), 0.0f);
    EXPECT_EQ(ReduceArgument(20000.0f), 20000.0f - 16384.0f);
    EXPECT_EQ(ReduceArgument(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(ReduceArgument(std::nanf("")), 0.0f);
    float tiny = ReduceArgument(-1e-6f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 8192.0f);
}

// A station with S6 alone (speed exactly 2048 units an hour, node factor 1, V0 + u 0) and
// epoch 0: at a whole-hour start T0 the argument is 2048 x T0 mod 8192 exactly.
TEST(TidePredictor, ArgumentsOnTheQuadrantBoundariesReadTheNamedEntries) {
    TideStation s6;
    s6.amplitude[11] = 1000;  // 1 ft
    struct Case {
        int difference;  // 2 January: T0 = 16 - difference hours
        float expected;
    };
    const Case cases[] = {
        {0, 1.0f},     // argument 0: entry 1
        {300, 0.0f},   // 2048: entry 2049, not 0.000069
        {200, -1.0f},  // 4096: minus entry 0
        {100, 0.0f},   // 6144: minus entry 2049
    };
    for (const Case& c : cases) {
        TidePredictor tide;
        ASSERT_TRUE(tide.PrepareTide(s6, c.difference, 0, 2, 1994));
        ASSERT_EQ(tide.Active().size(), 1u);
        EXPECT_EQ(tide.NextTideHeight(), c.expected) << c.difference;
    }
}

TEST(TidePredictor, StationWithoutAmplitudesGivesTheMeanLevel) {
    TideStation flat;
    flat.meanLevel = 8;
    TidePredictor tide;
    ASSERT_TRUE(tide.PrepareTide(flat, 0, 6, 4, 1994));
    EXPECT_TRUE(tide.Active().empty());
    for (int i = 0; i < 638; ++i) ASSERT_FLOAT_EQ(tide.NextTideHeight(), 0.8f) << i;
}

TEST(TidePredictor, RejectsDaysAndYearsOutOfRange) {
    struct Case {
        int month, day, year;
        bool ok;
    };
    const Case cases[] = {{1, 29, 1994, false}, {1, 29, 1996, true},  {12, 1, 1994, false},
                          {-1, 1, 1994, false}, {3, 31, 1994, false}, {0, 0, 1994, false},
                          {11, 31, 2099, true}, {0, 1, 1900, false},  {0, 1, 2100, false}};
    for (const Case& c : cases) {
        TidePredictor tide;
        EXPECT_EQ(tide.PrepareTide(MobileRiverStation(), 0, c.month, c.day, c.year), c.ok)
            << c.month << "/" << c.day << " " << c.year;
        if (!c.ok) {
            EXPECT_TRUE(tide.Active().empty());
            EXPECT_EQ(tide.NextTideHeight(), 0.0f);
        }
    }
}

std::vector<float> ChartHeights(int month, int day, int difference, int year = 1994) {
    TidePredictor tide;
    EXPECT_TRUE(tide.PrepareTide(MobileRiverStation(), difference, month, day, year));
    std::vector<float> heights;
    for (int i = 0; i < 638; ++i) heights.push_back(tide.NextTideHeight());
    return heights;
}

// Step i + 240 of one day's chart is the instant of step i of the next day's chart. On
// 1 January this holds only because T0 stays negative.
TEST(TidePredictor, ConsecutiveChartsAgreeWhereTheyOverlap) {
    struct Case {
        int month, day, nextMonth, nextDay, difference, year;
    };
    const Case cases[] = {
        {0, 1, 0, 2, 0, 1994},   {0, 1, 0, 2, -139, 1994}, {0, 1, 0, 2, 241, 1994},
        {5, 20, 5, 21, 0, 1994}, {1, 28, 2, 1, 0, 1994},   {1, 28, 1, 29, 0, 1996},
        {0, 1, 0, 2, 0, 2026},
    };
    for (const Case& c : cases) {
        std::vector<float> first = ChartHeights(c.month, c.day, c.difference, c.year);
        std::vector<float> second = ChartHeights(c.nextMonth, c.nextDay, c.difference, c.year);
        for (int i = 0; i + 240 < 638; ++i) {
            ASSERT_NEAR(first[i + 240], second[i], 0.001)
                << c.month << "/" << c.day << " step " << i + 1;
        }
    }
}

// The harmonic sum itself in double precision: mean level plus, for every constituent,
// amplitude x node factor x cos(speed x t + (V0 + u) - epoch), with t the chart's hours from
// 0:00 of 1 January and the speed in degrees per hour. The table look-up (an index up to
// 1.5 units past the argument) and single precision make the difference.
TEST(TidePredictor, WholeRunMatchesTheDirectHarmonicSum) {
    const TideStation& station = MobileRiverStation();
    const ConstituentFactors& f = TabulatedFactors1994();
    const std::array<TideConstituent, kConstituentCount>& table = TideConstituents();
    struct Case {
        int month, day, difference;
    };
    const Case cases[] = {{0, 1, 0}, {0, 2, -139}, {5, 21, 0}, {8, 9, 241}, {11, 31, -20}};
    double worst = 0;
    for (const Case& c : cases) {
        TidePredictor tide;
        ASSERT_TRUE(tide.PrepareTide(station, c.difference, c.month, c.day, 1994));
        double t0 = TideStartHours(c.month, c.day, c.difference, 1994);
        for (int n = 0; n < 638; ++n) {
            double t = t0 + 0.1 * n;
            double h = station.meanLevel / 10.0;
            for (int j = 0; j < kConstituentCount; ++j) {
                double degrees = table[j].degreesPerHour * t +
                                 (f.equilibriumArgument[j] - station.epoch[j]) / 10.0;
                h += station.amplitude[j] / 1000.0 * f.nodeFactor[j] / 1000.0 *
                     std::cos(degrees * std::numbers::pi / 180.0);
            }
            double error = std::fabs(tide.NextTideHeight() - h);
            if (error > worst) worst = error;
            ASSERT_LT(error, 0.005) << c.month << "/" << c.day << " step " << n + 1;
        }
    }
    std::printf("largest difference from the direct sum: %.5f ft\n", worst);
}

}  // namespace
}  // namespace veruda::tides
