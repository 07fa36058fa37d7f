// The place's civil day against the independent ephemeris of tests/support: every sunrise,
// sunset, moonrise and moonset the reference finds between two local midnights is listed on
// that day, once, and nothing else is (20 places, 14 days of 2026-2028 with all six clock
// changes); and in 2027 at Prattville each day holds the principal phase the reference puts
// in it (13 new and 12 full Moons), the others named crescent or gibbous. Prints the figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/civil_day.h"
#include "astro/degrees_minutes.h"
#include "forecast/day_forecast.h"
#include "forecast/events_report.h"
#include "forecast_fixture.h"
#include "platform/clock_text.h"
#include "platform/zone_local_time.h"
#include "support/reference_ephemeris.h"

namespace veruda::forecast {
namespace {

using testing::Central;
using testing::PlaceNamed;

namespace ref = veruda::testing::reference;

constexpr double kUnixEpochJulianDay = 2440587.5;

double Seconds(double julianDay) {
    return (julianDay - kUnixEpochJulianDay) * 86400.0;
}

struct Event {
    astro::EventKind kind;
    double instant;
};

// The reference's rises and sets from `from` to `to` (seconds since 1970), with the engine's
// 50' for the Sun's limb and refraction (34' of refraction and the semidiameter for both).
std::vector<Event> ReferenceEvents(const astro::PlaceCoordinates& place, double from, double to) {
    const ref::Site site{astro::DdmmToDegrees(place.latitude),
                         -astro::DdmmToDegrees(place.longitude)};
    std::vector<Event> out;
    const double start = ref::JulianDayFromUnixSeconds(from);
    const double end = ref::JulianDayFromUnixSeconds(to);
    const int steps = static_cast<int>(std::lround((to - from) / 600.0));
    for (ref::Body body : {ref::Body::kSun, ref::Body::kMoon}) {
        const bool sun = body == ref::Body::kSun;
        for (const ref::Crossing& c : ref::Crossings(
                 [&](double jd) { return ref::AltitudeAboveThreshold(body, jd, site, 34.0); },
                 start, end, steps)) {
            const astro::EventKind kind =
                sun ? (c.rising ? astro::EventKind::kSunrise : astro::EventKind::kSunset)
                    : (c.rising ? astro::EventKind::kMoonrise : astro::EventKind::kMoonset);
            out.push_back({kind, Seconds(c.julianDay)});
        }
    }
    return out;
}

TEST(CivilDay, EveryEventOfTheReferenceOnItsDayOnce) {
    // Across the state and beyond it (degrees x 100 + minutes, west positive; zone 6 but the
    // last two, Eastern and Mountain).
    const astro::PlaceCoordinates places[] = {
        {3448, 8740, 6}, {3427, 8543, 6}, {3350, 8716, 6}, {3401, 8600, 6}, {3339, 8550, 6},
        {3231, 8750, 6}, {3228, 8628, 6}, {3236, 8529, 6}, {3153, 8509, 6}, {3041, 8802, 6},
        {3013, 8745, 6}, {3122, 8517, 6}, {3312, 8736, 6}, {3444, 8635, 6}, {3148, 8653, 6},
        {3024, 8817, 6}, {3255, 8519, 6}, {3456, 8806, 6}, {3345, 8423, 5}, {3505, 10639, 7}};
    const platform::CivilDate days[] = {{2026, 2, 8},  {2026, 10, 1}, {2027, 2, 14}, {2027, 10, 7},
                                        {2028, 2, 12}, {2028, 10, 5}, {2026, 0, 1},  {2026, 5, 21},
                                        {2027, 0, 9},  {2027, 0, 10}, {2027, 4, 31}, {2027, 11, 31},
                                        {2028, 1, 29}, {2028, 6, 4}};
    int referenceEvents = 0, present = 0, engineEvents = 0, placed = 0, nearMidnight = 0;
    double worst = 0.0;
    for (const astro::PlaceCoordinates& place : places) {
        const platform::ZoneLocalTime clock(place.timeZone);
        for (const platform::CivilDate& date : days) {
            astro::AstroCaches caches;
            const std::vector<astro::CivilDay> civil =
                astro::ComputeCivilDays(place, date, 1, clock, caches);
            ASSERT_EQ(civil.size(), 1u);
            const astro::CivilDay& day = civil.front();
            const std::vector<Event> reference =
                ReferenceEvents(place, day.start - 3600.0, day.end + 3600.0);
            char label[96];
            std::snprintf(label, sizeof label, "%d/%d %04d-%02d-%02d", place.latitude,
                          place.longitude, date.year, date.month + 1, date.day);
            // Within five minutes of midnight engine and reference may name different days.
            auto edge = [&](double t) {
                return std::fabs(t - day.start) < 300 || std::fabs(t - day.end) < 300;
            };
            for (const Event& r : reference) {
                const std::int64_t shown = platform::NearestMinute(r.instant);
                if (shown < day.start || shown >= day.end) continue;
                if (edge(r.instant)) {
                    ++nearMidnight;
                    continue;
                }
                ++referenceEvents;
                int matches = 0;
                for (const astro::CivilEvent& e : day.events) {
                    if (e.kind != r.kind || std::fabs(e.instant - r.instant) > 600) continue;
                    ++matches;
                    worst = std::max(worst, std::fabs(e.instant - r.instant) / 60.0);
                }
                present += matches == 1;
                EXPECT_EQ(matches, 1) << label << " " << astro::EventKindName(r.kind) << " "
                                      << platform::IsoLocalMinute(clock, r.instant);
            }
            for (const astro::CivilEvent& e : day.events) {
                if (edge(e.instant)) continue;
                ++engineEvents;
                bool found = false;
                for (const Event& r : reference)
                    found = found || (r.kind == e.kind && std::fabs(e.instant - r.instant) <= 600);
                placed += found;
                EXPECT_TRUE(found)
                    << label << " " << astro::EventKindName(e.kind) << " "
                    << platform::IsoLocalMinute(clock, e.instant) << " is not an event of the day";
            }
        }
    }
    std::printf(
        "%d of %d reference events listed once on their day (%.1f %%); %d of %d listed "
        "events are the reference's (%.1f %%); %d within 5 min of midnight not "
        "compared; largest difference %.1f min\n",
        present, referenceEvents, 100.0 * present / referenceEvents, placed, engineEvents,
        100.0 * placed / engineEvents, nearMidnight, worst);
    EXPECT_GT(referenceEvents, 900);
}

// Near midnight the engine's search can swing between the two ends of the day and settle on
// neither, so both days lose the event. Over two years no rise or set of either body may be
// missing or doubled: each kind recurs 22 to 28 hours after the last.
TEST(CivilDay, NoEventLostAtMidnightOverTwoYears) {
    // Montgomery, which lost the moonset of 2027-11-06 00:00 CDT; Mobile; an Eastern place.
    const astro::PlaceCoordinates places[] = {{3222, 8618, 6}, {3041, 8802, 6}, {3345, 8423, 5}};
    for (const astro::PlaceCoordinates& place : places) {
        const platform::ZoneLocalTime clock(place.timeZone);
        for (int year : {2026, 2027}) {
            astro::AstroCaches caches;
            const std::vector<astro::CivilDay> days =
                astro::ComputeCivilDays(place, {year, 0, 1}, 365, clock, caches);
            ASSERT_EQ(days.size(), 365u);
            for (astro::EventKind kind :
                 {astro::EventKind::kSunrise, astro::EventKind::kSunset,
                  astro::EventKind::kMoonrise, astro::EventKind::kMoonset}) {
                std::vector<double> all;
                for (const astro::CivilDay& day : days)
                    for (double t : day.All(kind)) all.push_back(t);
                for (std::size_t i = 1; i < all.size(); ++i) {
                    const double hours = (all[i] - all[i - 1]) / 3600.0;
                    EXPECT_TRUE(hours > 22.0 && hours < 28.0)
                        << place.latitude << "/" << place.longitude << " "
                        << astro::EventKindName(kind) << " "
                        << platform::IsoLocalMinute(clock, all[i - 1]) << " to "
                        << platform::IsoLocalMinute(clock, all[i]) << ": " << hours << " h";
                }
            }
        }
    }
}

// The reference's elongation of the Moon from the Sun in ecliptic longitude, degrees [0, 360).
double ReferenceElongation(double t) {
    const double jd = ref::JulianDayFromUnixSeconds(t);
    const double jde = jd + ref::DeltaTSeconds(jd) / 86400.0;
    const double e = ref::ApparentPlaceOf(ref::Body::kMoon, jde).longitude -
                     ref::ApparentPlaceOf(ref::Body::kSun, jde).longitude;
    return e < 0.0 ? e + 360.0 : e;
}

TEST(CivilDay, PhaseDaysOf2027HoldTheirInstants) {
    const places::Place place = PlaceNamed("Prattville");
    astro::AstroCaches caches;
    const ForecastResult year = ComputeForecast(place, {2027, 0, 1}, 365, Central(), caches);
    ASSERT_TRUE(year.ok) << year.error;
    int counts[8] = {};
    int agree = 0;
    double worst = 0.0;
    for (const DayForecast& d : year.days) {
        ++counts[static_cast<int>(d.phase)];
        // The reference's quarter at the two midnights: a day whose quarter changes holds the
        // principal phase of the quarter it ends in.
        const int first = static_cast<int>(ReferenceElongation(d.dayStart) / 90.0) % 4;
        const int last = static_cast<int>(ReferenceElongation(d.dayEnd) / 90.0) % 4;
        static constexpr MoonPhase kPrincipal[] = {MoonPhase::kNew, MoonPhase::kFirstQuarter,
                                                   MoonPhase::kFull, MoonPhase::kLastQuarter};
        static constexpr MoonPhase kBetween[] = {
            MoonPhase::kWaxingCrescent, MoonPhase::kWaxingGibbous, MoonPhase::kWaningGibbous,
            MoonPhase::kWaningCrescent};
        const MoonPhase expected = first != last ? kPrincipal[last] : kBetween[first];
        agree += d.phase == expected;
        EXPECT_EQ(d.phase, expected) << IsoDate(d.date);
        EXPECT_EQ(d.principal.has_value(), first != last) << IsoDate(d.date);
        if (!d.principal) continue;
        // The instant itself: where the reference's elongation reaches the quarter.
        const double target = 90.0 * last;
        double off = ReferenceElongation(d.principal->instant) - target;
        if (off > 180.0) off -= 360.0;
        worst = std::max(worst, std::fabs(off) / 12.19 * 24.0 * 60.0);  // 12.19 deg a day
        std::printf("%s %s %s\n", IsoDate(d.date).c_str(),
                    std::string(PrincipalName(d.principal->phase)).c_str(),
                    platform::IsoLocalMinute(Central(), d.principal->instant).c_str());
    }
    std::printf(
        "2027: %d new, %d first quarter, %d full, %d last quarter days; %d of %d day "
        "names agree with the reference; instants within %.1f min of it\n",
        counts[0], counts[2], counts[4], counts[6], agree, static_cast<int>(year.days.size()),
        worst);
    // 2027 has 13 new Moons (7 January to 27 December) and 12 full ones (22 January to 13
    // December): each names one day, and no other day is named so.
    EXPECT_EQ(counts[static_cast<int>(MoonPhase::kNew)], 13);
    EXPECT_EQ(counts[static_cast<int>(MoonPhase::kFull)], 12);
    EXPECT_LT(worst, 5.0);
}

}  // namespace
}  // namespace veruda::forecast
