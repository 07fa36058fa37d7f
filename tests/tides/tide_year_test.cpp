// Tides for years other than 1994, checked against an independent harmonic prediction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "tides/node_factors.h"
#include "tides/tide_predictor.h"

namespace veruda::tides {
namespace {

struct Extreme {
    double hours;  // after the chart start (16:00 standard time of the day before)
    bool high;
};

std::vector<Extreme> ChartExtremes(const std::vector<float>& h) {
    // The chart's own rule for its high-or-low marks: strictly above or below both neighbours.
    std::vector<Extreme> found;
    for (std::size_t n = 1; n + 1 < h.size(); ++n) {
        if (h[n] > h[n - 1] && h[n] > h[n + 1]) found.push_back({0.1 * n, true});
        if (h[n] < h[n - 1] && h[n] < h[n + 1]) found.push_back({0.1 * n, false});
    }
    return found;
}

// High and low waters of the chart of 21 June 2026 at the reference station (time difference
// 0), from reference_extremes.py in this folder: a double-precision harmonic prediction with
// the same station constants that shares no code with the program. It computes V + u and f
// at each instant from that instant's mean longitudes (the program takes V0 at the start of
// the year plus its stored speeds, and f and u for the middle of the year), evaluates the
// cosines directly, samples every minute and refines each extreme by a parabola. The pair at
// 18.0 and 19.6 hours is the small second high water of a mixed tide. The high at 23.6 hours
// is so flat that its steps from 23.3 to 23.6 hours lie within 0.0003 ft, the size of the
// cosine table's rounding, which picks the step: 15 minutes are allowed there, 10 elsewhere.
TEST(TideYear, ExtremesOf2026MatchAnIndependentPrediction) {
    const Extreme reference[] = {
        {9.073, false},   // low, 0.377 ft
        {18.006, true},   // high, 0.943 ft
        {19.568, false},  // low, 0.936 ft
        {23.623, true},   // high, 1.015 ft
        {32.085, false},  // low, 0.518 ft
        {40.659, true},   // high, 1.079 ft
        {54.571, false},  // low, 0.547 ft
    };
    TidePredictor tide;
    ASSERT_TRUE(tide.PrepareTide(MobileRiverStation(), 0, 5, 21, 2026));
    std::vector<float> heights;
    for (int i = 0; i < 638; ++i) heights.push_back(tide.NextTideHeight());
    std::vector<Extreme> found = ChartExtremes(heights);
    ASSERT_EQ(found.size(), std::size(reference));
    double worst = 0;
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].high, reference[k].high) << k;
        double minutes = std::fabs(found[k].hours - reference[k].hours) * 60;
        worst = std::max(worst, minutes);
        EXPECT_LE(minutes, k == 3 ? 15.0 : 10.0)
            << "extreme " << k << " at " << found[k].hours << " h";
    }
    std::printf("largest difference from the reference extremes: %.1f minutes\n", worst);
}

// The general method's 1994 factors draw nearly the same curve as the tabulated ones: what is
// left of M1's difference is far below anything the chart can show.
TEST(TideYear, MethodFactorsFor1994DrawTheTabulatedCurve) {
    std::array<YearFactor, kConstituentCount> exact = AstronomicalFactors(1994);
    ConstituentFactors computed;
    for (int j = 0; j < kConstituentCount; ++j) {
        computed.nodeFactor[j] = static_cast<std::int16_t>(std::lround(exact[j].nodeFactor * 1000));
        computed.equilibriumArgument[j] =
            static_cast<std::int16_t>(std::lround(exact[j].equilibriumArgument * 10) % 3600);
    }
    for (int month : {0, 6, 11}) {
        TidePredictor tabulated, method;
        ASSERT_TRUE(tabulated.PrepareTide(MobileRiverStation(), 0, month, 10, 1994));
        ASSERT_TRUE(method.PrepareTide(MobileRiverStation(), computed, 0, month, 10, 1994));
        for (int i = 0; i < 638; ++i) {
            ASSERT_NEAR(tabulated.NextTideHeight(), method.NextTideHeight(), 0.003) << i;
        }
    }
}

}  // namespace
}  // namespace veruda::tides
