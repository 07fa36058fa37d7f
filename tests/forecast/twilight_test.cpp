// Civil and nautical twilight of `times` against the independent ephemeris of tests/support:
// every day of 2027 at Florence and at Mobile River, each dawn and dusk within a minute of the
// instant the reference's Sun centre (airless, topocentric) stands 6 or 12 degrees down; and
// far north in June, where the Sun never sinks 12 degrees, no nautical twilight at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "astro/degrees_minutes.h"
#include "astro/twilight.h"
#include "forecast/moon_transits.h"
#include "forecast_fixture.h"
#include "platform/clock_text.h"
#include "support/reference_ephemeris.h"

namespace veruda::forecast {
namespace {

namespace ref = veruda::testing::reference;

// The reference's crossings of the altitude in the local day, as seconds since 1970.
std::vector<ref::Crossing> ReferenceCrossings(const DayForecast& d, const ref::Site& site,
                                              double depression) {
    const double from = ref::JulianDayFromUnixSeconds(static_cast<double>(d.dayStart));
    const double to = ref::JulianDayFromUnixSeconds(static_cast<double>(d.dayEnd));
    return ref::Crossings(
        [&](double jd) {
            return ref::TopocentricPlaceOf(ref::Body::kSun, jd, site).altitude + depression;
        },
        from, to, 144);
}

double Seconds(double julianDay) {
    return (julianDay - 2440587.5) * 86400.0;
}

TEST(Twilight, WithinAMinuteOfTheReferenceAllYear) {
    double worst = 0.0;
    int checked = 0;
    for (const char* name : {"Florence", "Mobile, Mobile River"}) {
        const places::Place place = testing::PlaceNamed(name);
        const ref::Site site{astro::DdmmToDegrees(place.coordinates.latitude),
                             -astro::DdmmToDegrees(place.coordinates.longitude)};
        astro::AstroCaches caches;
        DayScores scores(place, testing::Central(), caches);
        for (platform::CivilDate date{2027, 0, 1}; date.year == 2027;
             date = platform::AddDays(date, 1)) {
            const ForecastResult r =
                ComputeDayForecast(place, date, testing::Central(), caches, scores);
            ASSERT_TRUE(r.ok) << r.error;
            const DayForecast& d = r.days.front();
            struct Kind {
                double depression;
                const OptionalInstant& dawn;
                const OptionalInstant& dusk;
            };
            for (const Kind& k : {Kind{6.0, d.civilDawn, d.civilDusk},
                                  Kind{12.0, d.nauticalDawn, d.nauticalDusk}}) {
                const std::vector<ref::Crossing> c = ReferenceCrossings(d, site, k.depression);
                ASSERT_EQ(c.size(), 2u) << name << " " << date.month + 1 << "-" << date.day;
                ASSERT_TRUE(c[0].rising && !c[1].rising);
                ASSERT_TRUE(k.dawn && k.dusk);
                const double dawn = std::fabs(*k.dawn - Seconds(c[0].julianDay));
                const double dusk = std::fabs(*k.dusk - Seconds(c[1].julianDay));
                worst = std::max({worst, dawn, dusk});
                EXPECT_LT(dawn, 60.0) << name << " " << date.month + 1 << "-" << date.day;
                EXPECT_LT(dusk, 60.0) << name << " " << date.month + 1 << "-" << date.day;
                checked += 2;
            }
            // Twilight brackets the day: nautical, civil, sunrise, sunset, civil, nautical.
            EXPECT_TRUE(*d.nauticalDawn < *d.civilDawn && *d.civilDawn < *d.sunrise &&
                        *d.sunset < *d.civilDusk && *d.civilDusk < *d.nauticalDusk);
        }
    }
    std::printf("%d twilight times of 2027, largest difference %.1f s\n", checked, worst);
}

// At 60 degrees north near midsummer the Sun stays within 12 degrees of the horizon all
// night: there is civil twilight but no nautical dawn or dusk. At 80 degrees south in June
// the Sun never climbs to -6 degrees.
TEST(Twilight, DaysWithoutATwilight) {
    astro::AstroCaches caches;
    const double noon = DayNumberOfInstant(
        static_cast<double>(platform::LocalToUtc(testing::Central(), 2027, 5, 21, 12, 0)));
    const double east = -90.0 * 3.14159265358979 / 180.0;
    const double north = 60.0 * 3.14159265358979 / 180.0;
    EXPECT_FALSE(astro::SunDepressionTimes(caches, noon, north, east, 12.0).dawn.has_value());
    EXPECT_FALSE(astro::SunDepressionTimes(caches, noon, north, east, 12.0).dusk.has_value());
    EXPECT_TRUE(astro::SunDepressionTimes(caches, noon, north, east, 6.0).dawn.has_value());
    const astro::Twilight south =
        astro::SunDepressionTimes(caches, noon, -north * 4 / 3, east, 6.0);
    EXPECT_FALSE(south.dawn.has_value());
    EXPECT_FALSE(south.dusk.has_value());
}

}  // namespace
}  // namespace veruda::forecast
