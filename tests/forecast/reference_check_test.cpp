// The Moon's transits, phase and illuminated share of `times` for 2026 at Prattville and at
// "Mobile, Mobile River", against the independent ephemeris of tests/support: transits
// within 2 minutes, the lit share within 1 percentage point at local noon, and the same phase
// name wherever the reference's elongation is not at a bin edge. The periods must be centred
// on the transits and on moonrise and moonset. Prints every difference and the largest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astro/degrees_minutes.h"
#include "forecast/events_report.h"
#include "forecast_fixture.h"
#include "platform/clock_text.h"
#include "support/reference_ephemeris.h"

namespace veruda::forecast {
namespace {

using testing::Central;
using testing::ForecastOf;
using testing::PlaceNamed;

namespace ref = veruda::testing::reference;

double JulianDay(double t) {
    return ref::JulianDayFromUnixSeconds(t);
}

double Degrees360(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// Hour angle of the Moon's centre in degrees [-180, 180), less 180 for the lower transit:
// the apparent sidereal time plus the east longitude less the apparent right ascension.
double ReferenceHourAngle(double jdUt, double eastLongitude, bool lower) {
    const double jde = jdUt + ref::DeltaTSeconds(jdUt) / 86400.0;
    const ref::ApparentPlace moon = ref::ApparentPlaceOf(ref::Body::kMoon, jde);
    const double tu = (jdUt - ref::kJ2000) / 36525.0;
    const double gmst = 280.46061837 + 360.98564736629 * (jdUt - ref::kJ2000) +
                        0.000387933 * tu * tu - tu * tu * tu / 38710000.0;
    const double gast = gmst + moon.nutationLongitude * std::cos(moon.trueObliquity * ref::kRad);
    const double h = Degrees360(gast + eastLongitude - moon.rightAscension / ref::kRad -
                                (lower ? 180.0 : 0.0) + 180.0);
    return h - 180.0;
}

// The reference's transits of a local day, in seconds since 1970: where the hour angle
// passes 0 going up (not where it wraps at 180 degrees).
std::vector<double> ReferenceTransits(std::int64_t from, std::int64_t to, double eastLongitude,
                                      bool lower) {
    std::vector<double> found;
    const double start = JulianDay(static_cast<double>(from));
    const double end = JulianDay(static_cast<double>(to));
    const int steps = static_cast<int>(std::lround((to - from) / 600.0));  // ten minutes
    for (const ref::Crossing& c :
         ref::Crossings([&](double jd) { return ReferenceHourAngle(jd, eastLongitude, lower); },
                        start, end, steps)) {
        const double h = ReferenceHourAngle(c.julianDay, eastLongitude, lower);
        if (c.rising && std::fabs(h) < 1.0) found.push_back((c.julianDay - 2440587.5) * 86400.0);
    }
    return found;
}

struct PhaseReference {
    double elongation;   // degrees, in ecliptic longitude, [0, 360)
    double illuminated;  // percent of the disc, from the phase angle
};

// The Sun's and the Moon's apparent geocentric places at the instant: the elongation in
// longitude, and the lit share (1 + cos i) / 2 with the phase angle i from the two distances.
PhaseReference ReferencePhase(std::int64_t t) {
    const double jd = JulianDay(static_cast<double>(t));
    const double jde = jd + ref::DeltaTSeconds(jd) / 86400.0;
    const ref::ApparentPlace sun = ref::ApparentPlaceOf(ref::Body::kSun, jde);
    const ref::ApparentPlace moon = ref::ApparentPlaceOf(ref::Body::kMoon, jde);
    const double cosPsi = std::sin(sun.declination) * std::sin(moon.declination) +
                          std::cos(sun.declination) * std::cos(moon.declination) *
                              std::cos(sun.rightAscension - moon.rightAscension);
    const double psi = std::acos(std::clamp(cosPsi, -1.0, 1.0));
    const double i = std::atan2(sun.distanceKm * std::sin(psi),
                                moon.distanceKm - sun.distanceKm * std::cos(psi));
    return {Degrees360(moon.longitude - sun.longitude), (1.0 + std::cos(i)) / 2.0 * 100.0};
}

// Degrees from the nearest quarter (0, 90, 180 or 270).
double QuarterEdgeDistance(double elongation) {
    const double r = std::fmod(elongation, 90.0);
    return std::min(r, 90.0 - r);
}

// The day's name from the reference: the principal phase whose quarter begins within the day,
// else the crescent or gibbous of the quarter it lies in.
MoonPhase ReferenceDayPhase(double atStart, double atEnd) {
    const int first = std::min(3, static_cast<int>(atStart / 90.0));
    const int last = std::min(3, static_cast<int>(atEnd / 90.0));
    static constexpr MoonPhase kPrincipal[] = {MoonPhase::kNew, MoonPhase::kFirstQuarter,
                                               MoonPhase::kFull, MoonPhase::kLastQuarter};
    static constexpr MoonPhase kBetween[] = {MoonPhase::kWaxingCrescent, MoonPhase::kWaxingGibbous,
                                             MoonPhase::kWaningGibbous, MoonPhase::kWaningCrescent};
    return first != last ? kPrincipal[last] : kBetween[first];
}

TEST(ReferenceCheck, TransitsPhaseAndShareIn2026) {
    double worstTransit = 0.0, worstShare = 0.0, worstElongation = 0.0;
    int transits = 0, phases = 0, binsCompared = 0;
    for (const char* name : {"Prattville", "Mobile, Mobile River"}) {
        const places::Place place = PlaceNamed(name);
        const double east = -astro::DdmmToDegrees(place.coordinates.longitude);
        for (int n = 0; n < 30; ++n) {
            const platform::CivilDate date = platform::AddDays({2026, 0, 5}, 12 * n);
            const DayForecast d = ForecastOf(place, date);
            const std::string label = std::string(name) + " " + forecast::IsoDate(date);

            for (bool lower : {false, true}) {
                const std::vector<platform::Instant>& engine =
                    lower ? d.moonUnderfoot : d.moonOverhead;
                std::vector<double> reference =
                    ReferenceTransits(d.dayStart, d.dayEnd, east, lower);
                // A transit within two minutes of midnight may fall on either side.
                auto nearEdge = [&](double t) {
                    return t - d.dayStart < 120 || d.dayEnd - t < 120;
                };
                std::erase_if(reference, nearEdge);
                std::vector<platform::Instant> compared(engine);
                std::erase_if(compared, [&](platform::Instant t) { return nearEdge(t); });
                ASSERT_EQ(compared.size(), reference.size())
                    << label << (lower ? " underfoot" : " overhead");
                for (std::size_t k = 0; k < reference.size(); ++k) {
                    const double minutes = (compared[k] - reference[k]) / 60.0;
                    std::printf("%-32s %-9s engine %s  reference %+6.2f min\n", label.c_str(),
                                lower ? "underfoot" : "overhead",
                                platform::IsoLocalMinute(Central(), compared[k]).c_str(), minutes);
                    worstTransit = std::max(worstTransit, std::fabs(minutes));
                    EXPECT_LE(std::fabs(minutes), 2.0) << label;
                    ++transits;
                }
            }

            // Majors are two hours around each transit, minors one hour around rise and set.
            std::vector<platform::Instant> centres(d.moonOverhead);
            centres.insert(centres.end(), d.moonUnderfoot.begin(), d.moonUnderfoot.end());
            std::sort(centres.begin(), centres.end());
            ASSERT_EQ(d.majors.size(), centres.size()) << label;
            for (std::size_t k = 0; k < centres.size(); ++k) {
                EXPECT_EQ(d.majors[k].center, centres[k]);
                EXPECT_EQ(d.majors[k].start, centres[k] - 3600);
                EXPECT_EQ(d.majors[k].end, centres[k] + 3600);
            }
            std::vector<platform::Instant> riseSet;
            if (d.moonrise) riseSet.push_back(*d.moonrise);
            if (d.moonset) riseSet.push_back(*d.moonset);
            std::sort(riseSet.begin(), riseSet.end());
            ASSERT_EQ(d.minors.size(), riseSet.size()) << label;
            for (std::size_t k = 0; k < riseSet.size(); ++k) {
                EXPECT_EQ(d.minors[k].center, riseSet[k]);
                EXPECT_NEAR(d.minors[k].end - d.minors[k].start, 3600, 1e-3);
                EXPECT_EQ(d.minors[k].start, riseSet[k] - 1800);
            }

            const std::int64_t noon =
                platform::LocalToUtc(Central(), date.year, date.month, date.day, 12, 0);
            const PhaseReference ref = ReferencePhase(noon);
            double de = std::fabs(d.elongation - ref.elongation);
            de = std::min(de, 360.0 - de);
            worstElongation = std::max(worstElongation, de);
            const double share = d.illuminated - ref.illuminated;
            worstShare = std::max(worstShare, std::fabs(share));
            std::printf("%-32s phase %-15s %6.2f deg (ref %+5.2f)  lit %5.1f %% (ref %+5.2f)\n",
                        label.c_str(), std::string(PhaseName(d.phase)).c_str(), d.elongation,
                        d.elongation - ref.elongation, d.illuminated, share);
            EXPECT_LE(std::fabs(share), 1.0) << label;
            ++phases;
            // The name of the civil day: compared where neither midnight is within 0.1 degree
            // (about 12 minutes) of a quarter.
            const double atStart = ReferencePhase(d.dayStart).elongation;
            const double atEnd = ReferencePhase(d.dayEnd).elongation;
            if (QuarterEdgeDistance(atStart) > 0.1 && QuarterEdgeDistance(atEnd) > 0.1) {
                EXPECT_EQ(d.phase, ReferenceDayPhase(atStart, atEnd)) << label;
                ++binsCompared;
            }
        }
    }
    std::printf(
        "%d transits: largest difference %.2f min; %d phases (%d bins compared): "
        "largest share difference %.2f points, elongation %.3f deg\n",
        transits, worstTransit, phases, binsCompared, worstShare, worstElongation);
    EXPECT_GT(transits, 100);
    EXPECT_GT(binsCompared, 50);
}

}  // namespace
}  // namespace veruda::forecast
