// The Moon's transits by the engine's kind of iteration, and the phase names and shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/day_number.h"
#include "astro/moon_phase.h"
#include "forecast/day_forecast.h"
#include "forecast/moon_phase_name.h"
#include "forecast/moon_transits.h"
#include "forecast_fixture.h"
#include "platform/clock_text.h"

namespace veruda::forecast {
namespace {

TEST(MoonTransits, DayNumbersOfInstants) {
    EXPECT_DOUBLE_EQ(DayNumberOfInstant(0.0), astro::DayNumber(1, 1.0, 1970));
    const double t = platform::DaysFromCivil(2026, 5, 21) * 86400.0 + 6 * 3600.0;
    EXPECT_NEAR(DayNumberOfInstant(t), astro::DayNumber(6, 21.25, 2026), 1e-9);
    EXPECT_NEAR(InstantOfDayNumber(DayNumberOfInstant(t)), t, 1e-3);
}

// Over a month at Prattville: each transit found has the Moon on the meridian (hour angle 0
// or 12 h within a second of time); upper ones follow each other after a lunar day of 24 h
// 20 min to 25 h 20 min, lower and upper ones alternate, and none is missed.
TEST(MoonTransits, AMonthOfTransits) {
    astro::AstroCaches caches;
    const double east = EastLongitude({3228, 8628, 6});
    const std::int64_t from = platform::DaysFromCivil(2026, 2, 1) * 86400;
    const std::int64_t to = from + 31 * 86400;
    const std::vector<double> upper = MoonTransits(caches, east, Transit::kOverhead, from, to);
    const std::vector<double> lower = MoonTransits(caches, east, Transit::kUnderfoot, from, to);
    ASSERT_GE(upper.size(), 29u);
    ASSERT_LE(upper.size(), 30u);
    for (std::size_t k = 0; k < upper.size(); ++k) {
        EXPECT_LT(std::fabs(MoonHourAngle(caches, DayNumberOfInstant(upper[k]), east,
                                          Transit::kOverhead)),
                  1.0 / 3600.0);
        if (k == 0) continue;
        const double hours = (upper[k] - upper[k - 1]) / 3600.0;
        EXPECT_GT(hours, 24.33) << k;
        EXPECT_LT(hours, 25.33) << k;
    }
    for (std::size_t k = 0; k < lower.size(); ++k) {
        EXPECT_LT(std::fabs(MoonHourAngle(caches, DayNumberOfInstant(lower[k]), east,
                                          Transit::kUnderfoot)),
                  1.0 / 3600.0);
        if (k > 0) {
            const double hours = (lower[k] - lower[k - 1]) / 3600.0;
            EXPECT_GT(hours, 24.33) << k;
            EXPECT_LT(hours, 25.33) << k;
        }
    }
    // Upper and lower alternate.
    std::vector<std::pair<double, bool>> all;
    for (double t : upper) all.push_back({t, true});
    for (double t : lower) all.push_back({t, false});
    std::sort(all.begin(), all.end());
    for (std::size_t k = 1; k < all.size(); ++k) EXPECT_NE(all[k].second, all[k - 1].second) << k;
    // A span that starts or ends just beside a transit keeps it on its own side.
    const auto one =
        MoonTransits(caches, east, Transit::kOverhead, static_cast<std::int64_t>(upper[3]) - 60,
                     static_cast<std::int64_t>(upper[3]) + 60);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], upper[3], 1.0);  // settled from another seed, within a second
    EXPECT_TRUE(MoonTransits(caches, east, Transit::kOverhead,
                             static_cast<std::int64_t>(upper[3]) + 60,
                             static_cast<std::int64_t>(upper[4]) - 60)
                    .empty());
}

TEST(MoonPhaseName, BinsCentredOnTheQuarters) {
    struct Case {
        double elongation;
        const char* name;
    };
    const Case cases[] = {
        {0.0, "new"},
        {22.49, "new"},
        {22.5, "waxing crescent"},
        {45.0, "waxing crescent"},
        {67.5, "first quarter"},
        {90.0, "first quarter"},
        {135.0, "waxing gibbous"},
        {157.5, "full"},
        {180.0, "full"},
        {202.49, "full"},
        {225.0, "waning gibbous"},
        {270.0, "last quarter"},
        {315.0, "waning crescent"},
        {337.49, "waning crescent"},
        {337.5, "new"},
        {359.99, "new"},
        {-10.0, "new"},
        {370.0, "new"},
    };
    for (const Case& c : cases) EXPECT_EQ(PhaseName(PhaseOf(c.elongation)), c.name) << c.elongation;
    EXPECT_EQ(PhaseMark(MoonPhase::kFirstQuarter), 'Q');
    EXPECT_EQ(PhaseMark(MoonPhase::kLastQuarter), 'q');
    EXPECT_NEAR(IlluminatedPercent(0.0), 0.0, 1e-12);
    EXPECT_NEAR(IlluminatedPercent(90.0), 50.0, 1e-12);
    EXPECT_NEAR(IlluminatedPercent(180.0), 100.0, 1e-12);
    EXPECT_NEAR(IlluminatedPercent(300.0), 25.0, 1e-12);
}

// The elongation against the engine's own Moon %: the share of 180 degrees of the angle
// between the two bodies, which ignores the Moon's latitude only up to about 3 points.
TEST(MoonPhaseName, ElongationAgreesWithTheEnginesMoonPercent) {
    astro::AstroCaches caches;
    for (int n = 0; n < 60; ++n) {
        const double dj = astro::DayNumber(1, 1.0 + n * 1.3, 2026);
        const double e = MoonElongation(caches.nutation, dj);
        ASSERT_GE(e, 0.0);
        ASSERT_LT(e, 360.0);
        const double linear = (e <= 180.0 ? e : 360.0 - e) / 180.0 * 100.0;
        EXPECT_NEAR(linear, astro::MoonPhasePercent(caches.nutation, dj), 3.0) << n;
    }
}

}  // namespace
}  // namespace veruda::forecast

namespace veruda::forecast {
namespace {

// Published moments of 2026 (universal time, to the minute), found within a few minutes; over
// a year, every quarter once, in order, about 7.4 days apart.
TEST(MoonPhaseName, PrincipalPhasesAtTheirMoments) {
    astro::AstroCaches caches;
    auto utc = [](int month, int day, int hour, int minute) {
        return platform::DaysFromCivil(2026, month, day) * 86400 + hour * 3600 + minute * 60;
    };
    const struct {
        std::int64_t when;
        MoonPhase phase;
    } published[] = {
        {utc(0, 3, 10, 3), MoonPhase::kFull},   // 3 January
        {utc(1, 17, 12, 1), MoonPhase::kNew},   // 17 February, the annular eclipse
        {utc(2, 3, 11, 38), MoonPhase::kFull},  // 3 March, the total lunar eclipse
    };
    for (const auto& p : published) {
        const std::optional<PhaseInstant> found =
            PrincipalPhaseIn(caches.nutation, p.when - 43200, p.when + 43200);
        ASSERT_TRUE(found.has_value()) << p.when;
        EXPECT_EQ(found->phase, p.phase);
        EXPECT_NEAR(found->instant, static_cast<double>(p.when), 3 * 60.0);
    }
    std::vector<PhaseInstant> year;
    for (int day = 0; day < 365; ++day) {
        const std::int64_t from = utc(0, 1, 0, 0) + day * 86400;
        if (const auto m = PrincipalPhaseIn(caches.nutation, from, from + 86400))
            year.push_back(*m);
    }
    ASSERT_GE(year.size(), 49u);
    ASSERT_LE(year.size(), 50u);
    for (std::size_t k = 1; k < year.size(); ++k) {
        EXPECT_EQ(static_cast<int>(year[k].phase), (static_cast<int>(year[k - 1].phase) + 2) % 8);
        const double days = (year[k].instant - year[k - 1].instant) / 86400.0;
        EXPECT_GT(days, 6.5);
        EXPECT_LT(days, 8.3);
    }
}

}  // namespace
}  // namespace veruda::forecast
