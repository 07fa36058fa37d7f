#include "forecast/moon_transits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/degrees_minutes.h"
#include "astro/ecliptic_to_equatorial.h"
#include "astro/moon_position.h"
#include "astro/nutation.h"
#include "astro/sidereal_time.h"

namespace veruda::forecast {

namespace {
constexpr double kSiderealToClock = 0.9972695677;
constexpr double kTolerance = 15.0 / 86400.0;  // days
constexpr int kMaxSteps = 5;
// The mean interval between two transits of the same kind, in days.
constexpr double kLunarDay = 1.0350501;
}  // namespace

double EastLongitude(const astro::PlaceCoordinates& place) {
    return -astro::DdmmToDegrees(place.longitude) * std::numbers::pi / 180.0;
}

double MoonHourAngle(astro::AstroCaches& caches, double dayNumber, double eastLongitude,
                     Transit kind) {
    // The Moon's apparent place as the rise and set search computes it.
    const astro::MoonEcliptic moon = astro::MoonPosition(dayNumber);
    const double lambda = moon.longitude + astro::Nutation(caches.nutation, dayNumber).longitude;
    const astro::EquatorialPosition eq =
        astro::EclipticToEquatorial(caches, dayNumber, moon.latitude, lambda);
    const double lst = astro::LocalSiderealTime(caches.sidereal, dayNumber, eastLongitude);
    double h = lst - eq.rightAscension * 12.0 / std::numbers::pi;
    if (kind == Transit::kUnderfoot) h -= 12.0;
    h = std::fmod(h + 12.0, 24.0);
    if (h < 0.0) h += 24.0;
    return h - 12.0;
}

std::optional<double> SearchTransit(astro::AstroCaches& caches, double seedDayNumber,
                                    double eastLongitude, Transit kind) {
    double d = seedDayNumber;
    for (int step = 1; step <= kMaxSteps; ++step) {
        const double change =
            -MoonHourAngle(caches, d, eastLongitude, kind) * kSiderealToClock / 24.0;
        d += change;
        if (std::fabs(change) < kTolerance) return d;
    }
    return std::nullopt;
}

std::vector<double> MoonTransits(astro::AstroCaches& caches, double eastLongitude, Transit kind,
                                 std::int64_t from, std::int64_t to) {
    std::vector<double> found;
    const double start = DayNumberOfInstant(static_cast<double>(from));
    const double end = DayNumberOfInstant(static_cast<double>(to));
    // The search settles on the transit nearest its seed (they are 24.8 hours apart), so
    // from the start of the span each next one is sought a lunar day after the last.
    double seed = start;
    while (seed < end + kLunarDay / 2) {
        const std::optional<double> transit = SearchTransit(caches, seed, eastLongitude, kind);
        if (!transit) {
            seed += kLunarDay / 4;  // did not settle: try a little further on
            continue;
        }
        if (*transit >= end) break;
        if (*transit >= start &&
            (found.empty() || *transit > DayNumberOfInstant(found.back()) + kLunarDay / 2))
            found.push_back(InstantOfDayNumber(*transit));
        seed = std::max(*transit + kLunarDay, seed + kLunarDay / 4);
    }
    return found;
}

}  // namespace veruda::forecast
