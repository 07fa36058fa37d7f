// Sunrise, sunset, moonrise and moonset of the engine for other years than 1994, against the
// independent reference of tests/support/reference_ephemeris.h (other and more accurate
// theories, good to a few seconds of time for the almanacs' definition of rise and set).
//
// The engine's own convention: for both bodies it puts the centre 50' below the horizon
// (plus its semidiameter, less its parallax, for the Moon), that is 34' of refraction plus the
// Sun's semidiameter, and gives the Moon the Sun's 16' as well. The Moon therefore rises about
// 1.3-1.6 minutes earlier and sets as much later than in the almanac sense. The comparison
// below measures the engine against the standard reference and against the same reference
// run with 50' in place of 34' for the Moon, which isolates the engine's theory and method.
// What remains, up to 0.26 minutes for the Sun near the solstices (rise later, set earlier),
// is the engine's first-order treatment of the depression in its hour-angle formula, which
// shortens the arc above the horizon as the declination grows; at the equinoxes it vanishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "astro/astro_caches.h"
#include "astro/day_events.h"
#include "platform/local_time.h"
#include "support/reference_ephemeris.h"

namespace veruda::astro {
namespace {

namespace ref = testing::reference;

enum class Kind { kSunrise, kSunset, kMoonrise, kMoonset };
const char* const kKindNames[] = {"sunrise", "sunset", "moonrise", "moonset"};

// Tolerances in minutes of time, each a little above the largest difference measured over
// the dates below (in brackets).
// |engine - reference| with the almanacs' horizon, by kind of event:
constexpr double kTolerance[] = {
    0.30,  // sunrise (0.26)
    0.28,  // sunset (0.24)
    1.70,  // moonrise (1.59)
    1.60,  // moonset (1.50)
};
// |engine - reference| for the Moon with the engine's 50' in the reference:
constexpr double kConventionTolerance[] = {
    0.0, 0.0,
    0.10,  // moonrise (0.05)
    0.15,  // moonset (0.12)
};
// The mean shift of the 50' convention, rise earlier and set later (1.37 to 1.47):
constexpr double kShiftLeast = 1.25;
constexpr double kShiftMost = 1.60;

constexpr double kStandardRefraction = 34.0;  // arcminutes, the almanacs' horizon
constexpr double kEngineMoonDepression = 50.0;

// ---------------------------------------------------------------------------------------
// The reference against the worked examples of its sources

TEST(ReferenceTheories, ReproduceTheWorkedExamples) {
    // Meeus example 47.a: 1992 April 12, 0h TT.
    ref::LunarEcliptic moon = ref::MoonElp((2448724.5 - ref::kJ2000) / 36525.0);
    EXPECT_NEAR(moon.longitude, 133.162655, 2e-6);
    EXPECT_NEAR(moon.latitude, -3.229126, 2e-6);
    EXPECT_NEAR(moon.distanceKm, 368409.7, 0.1);

    // Meeus example 25.b: 1992 October 13, 0h TT.
    ref::Heliocentric earth = ref::EarthVsop87((2448908.5 - ref::kJ2000) / 365250.0);
    EXPECT_NEAR(earth.longitude, -43.63484796, 2e-8);
    EXPECT_NEAR(earth.latitude, -0.00000312, 2e-8);
    EXPECT_NEAR(earth.radius, 0.99760775, 2e-8);
    ref::ApparentPlace sun = ref::ApparentPlaceOf(ref::Body::kSun, 2448908.5);
    // 13h 13m 30.749s and -7 degrees 47' 1.74" in the example (with the full nutation series);
    // apparent longitude 199 degrees 54' 21.818".
    EXPECT_NEAR(sun.rightAscension / ref::kRad + 360.0, 198.378178, 3e-4);
    EXPECT_NEAR(sun.declination / ref::kRad, -7.783871, 3e-4);
    EXPECT_NEAR(sun.longitude, 199.906060, 3e-4);
}

// The hour angle and the altitude agree: the Sun's upper transit (sin H rising through zero)
// lies midway between its rise and set (0.2 s measured), and its lower transit half a day
// off (6.6 s more, the solar day being 13 s longer than 24 h in June).
TEST(ReferenceTheories, SunTransitsMidwayBetweenRiseAndSet) {
    const ref::Site site{32.0 + 28.0 / 60.0, -(86.0 + 28.0 / 60.0)};
    const double midnight =
        ref::JulianDayFromUnixSeconds(1781913600.0 + 5 * 3600.0);  // 2026-06-20 CDT
    ref::RiseSet sun = ref::FirstRiseAndSet(ref::Body::kSun, midnight, site, 34.0);
    ASSERT_TRUE(sun.rise && sun.set);
    auto sinHourAngle = [&](double jd) {
        return std::sin(ref::TopocentricPlaceOf(ref::Body::kSun, jd, site).hourAngle);
    };
    std::vector<ref::Crossing> transits =
        ref::Crossings(sinHourAngle, midnight, midnight + 1.0, 144);
    ASSERT_EQ(transits.size(), 2u);
    const ref::Crossing& lower = transits[0].rising ? transits[1] : transits[0];
    const ref::Crossing& upper = transits[0].rising ? transits[0] : transits[1];
    EXPECT_NEAR(upper.julianDay, 0.5 * (*sun.rise + *sun.set), 1.0 / 86400.0);
    EXPECT_NEAR(std::fabs(upper.julianDay - lower.julianDay), 0.5, 10.0 / 86400.0);
    EXPECT_GT(ref::TopocentricPlaceOf(ref::Body::kSun, upper.julianDay, site).altitude, 80.0);
}

// ---------------------------------------------------------------------------------------
// The engine against the reference

const PlaceCoordinates kPrattville{3228, 8628, 6};
const ref::Site kPrattvilleSite{32.0 + 28.0 / 60.0, -(86.0 + 28.0 / 60.0)};

struct ReferenceDay {
    std::optional<double> rise;  // local clock hours after midnight
    std::optional<double> set;
};

// The first rise and the first set between local midnight and the next; offsetHours is the
// zone west of Greenwich in force that day.
ReferenceDay ReferenceEvents(ref::Body body, const CivilDate& date, double offsetHours,
                             double refractionArcmin) {
    const double midnightUt = ref::JulianDayFromUnixSeconds(
        static_cast<double>(platform::DaysFromCivil(date.year, date.month, date.day)) * 86400.0);
    const double start = midnightUt + offsetHours / 24.0;
    ref::RiseSet events = ref::FirstRiseAndSet(body, start, kPrattvilleSite, refractionArcmin);
    auto hours = [start](std::optional<double> jd) -> std::optional<double> {
        if (!jd) return std::nullopt;
        return (*jd - start) * 24.0;
    };
    return {hours(events.rise), hours(events.set)};
}

struct Comparison {
    std::string date;
    Kind kind;
    double engine;      // local clock hours
    double reference;   // the standard reference
    double convention;  // the reference with the engine's 50' for the Moon (= reference for Sun)
    double Minutes() const { return (engine - reference) * 60.0; }
    double ConventionMinutes() const { return (engine - convention) * 60.0; }
};

struct Outcome {
    std::vector<Comparison> compared;
    std::vector<std::string> skipped;  // events the reference puts near midnight or not at all
};

// h:mm:ss of local clock hours.
std::string Clock(double hours) {
    int seconds = static_cast<int>(std::lround(hours * 3600.0));
    char text[48];
    std::snprintf(text, sizeof text, "%2d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// Hours west of Greenwich of the local clock at noon of the date.
double ClockOffsetHours(const platform::LocalTimeConversion& clock, const CivilDate& date) {
    std::int64_t noonUt =
        platform::DaysFromCivil(date.year, date.month, date.day) * 86400 + 18 * 3600;
    return clock.OffsetWest() / 3600.0 - (clock.ToLocal(noonUt).daylight ? 1.0 : 0.0);
}

// Compares the four entries of each forecast date; events the reference puts within a
// quarter of an hour of midnight are left out, since the engine legitimately reports the
// failure marker or the neighbouring midnight for them.
Outcome CompareWithReference(const std::vector<CivilDate>& forecastDates) {
    platform::UsRuleLocalTime clock(6, true);
    Outcome out;
    for (const CivilDate& forecast : forecastDates) {
        AstroCaches caches;
        std::optional<DayEvents> events = ComputeDayEvents(kPrattville, forecast, clock, caches);
        if (!events) {
            ADD_FAILURE() << "refused " << forecast.year << "-" << forecast.month + 1;
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            CivilDate date = AddDays(forecast, i - 1);
            double offset = ClockOffsetHours(clock, date);
            char label[48];
            std::snprintf(label, sizeof label, "%04d-%02d-%02d", date.year, date.month + 1,
                          date.day);
            const DayEntry& e = events->days[i];
            for (ref::Body body : {ref::Body::kSun, ref::Body::kMoon}) {
                bool sun = body == ref::Body::kSun;
                ReferenceDay standard = ReferenceEvents(body, date, offset, kStandardRefraction);
                ReferenceDay conv =
                    sun ? standard : ReferenceEvents(body, date, offset, kEngineMoonDepression);
                struct Event {
                    Kind kind;
                    double engine, marker;
                    std::optional<double> reference, convention;
                } pair[] = {
                    {sun ? Kind::kSunrise : Kind::kMoonrise, sun ? e.sunrise : e.moonrise, 0.0,
                     standard.rise, conv.rise},
                    {sun ? Kind::kSunset : Kind::kMoonset, sun ? e.sunset : e.moonset, 24.0,
                     standard.set, conv.set},
                };
                for (const Event& ev : pair) {
                    std::string name = std::string(label) + " " + kKindNames[int(ev.kind)];
                    if (!ev.reference || !ev.convention || *ev.reference < 0.25 ||
                        *ev.reference > 23.75) {
                        char detail[64];
                        std::snprintf(detail, sizeof detail, ": engine %.3f, reference %s",
                                      ev.engine,
                                      ev.reference ? Clock(*ev.reference).c_str() : "none");
                        out.skipped.push_back(name + detail);
                        continue;
                    }
                    EXPECT_NE(ev.engine, ev.marker) << name << ": the engine found no event";
                    out.compared.push_back(
                        {label, ev.kind, ev.engine, *ev.reference, *ev.convention});
                }
            }
        }
    }
    return out;
}

struct Statistics {
    int count = 0;
    double maxAbs = 0.0, sumSquares = 0.0, sum = 0.0;
    void Add(double v) {
        ++count;
        maxAbs = std::max(maxAbs, std::fabs(v));
        sumSquares += v * v;
        sum += v;
    }
    double Rms() const { return count ? std::sqrt(sumSquares / count) : 0.0; }
    double Mean() const { return count ? sum / count : 0.0; }
};

// Prints every difference and the max and rms per kind of event; checks the tolerances.
void Report(const Outcome& out) {
    std::printf("%-10s %-8s %9s %9s %7s %9s %7s\n", "date", "event", "engine", "reference", "diff",
                "50'-ref", "diff");
    Statistics standard[4], convention[4], shift[4];
    for (const Comparison& c : out.compared) {
        std::printf("%-10s %-8s %9s %9s %+7.2f %9s %+7.2f\n", c.date.c_str(),
                    kKindNames[int(c.kind)], Clock(c.engine).c_str(), Clock(c.reference).c_str(),
                    c.Minutes(), Clock(c.convention).c_str(), c.ConventionMinutes());
        standard[int(c.kind)].Add(c.Minutes());
        convention[int(c.kind)].Add(c.ConventionMinutes());
        shift[int(c.kind)].Add((c.convention - c.reference) * 60.0);
    }
    for (const std::string& s : out.skipped)
        std::printf("not compared (reference near midnight or none): %s\n", s.c_str());
    std::printf(
        "minutes, engine - reference: kind, n, max |diff|, rms, mean; "
        "the same against the 50' reference; mean shift of the 50' convention\n");
    for (int k = 0; k < 4; ++k) {
        std::printf("%-8s %2d  %5.2f %5.2f %+5.2f   %5.2f %5.2f %+5.2f   %+5.2f\n", kKindNames[k],
                    standard[k].count, standard[k].maxAbs, standard[k].Rms(), standard[k].Mean(),
                    convention[k].maxAbs, convention[k].Rms(), convention[k].Mean(),
                    shift[k].Mean());
    }

    for (const Comparison& c : out.compared) {
        bool sun = c.kind == Kind::kSunrise || c.kind == Kind::kSunset;
        EXPECT_LE(std::fabs(c.Minutes()), kTolerance[int(c.kind)])
            << c.date << " " << kKindNames[int(c.kind)];
        if (!sun) {
            EXPECT_LE(std::fabs(c.ConventionMinutes()), kConventionTolerance[int(c.kind)])
                << c.date << " " << kKindNames[int(c.kind)] << " against the 50' reference";
        }
    }
    // The 16' more of the engine's Moon make it rise earlier and set later, by about 1.4 min.
    EXPECT_LT(shift[int(Kind::kMoonrise)].Mean(), -kShiftLeast);
    EXPECT_GT(shift[int(Kind::kMoonrise)].Mean(), -kShiftMost);
    EXPECT_GT(shift[int(Kind::kMoonset)].Mean(), kShiftLeast);
    EXPECT_LT(shift[int(Kind::kMoonset)].Mean(), kShiftMost);
}

TEST(ReferenceYear, Year2026AtPrattville) {
    std::vector<CivilDate> dates = {
        {2026, 0, 15}, {2026, 2, 20}, {2026, 4, 5},   {2026, 5, 21},
        {2026, 7, 10}, {2026, 8, 22}, {2026, 10, 15}, {2026, 11, 21},
    };
    Outcome out = CompareWithReference(dates);
    EXPECT_GE(out.compared.size(), 120u);  // of 8 dates x 4 days x 4 events (124 compared)
    Report(out);
}

TEST(ReferenceYear, Year1994AtPrattville) {
    Outcome out = CompareWithReference({{1994, 0, 15}, {1994, 5, 21}});
    EXPECT_GE(out.compared.size(), 30u);  // of 32, all compared
    Report(out);
}

}  // namespace
}  // namespace veruda::astro
