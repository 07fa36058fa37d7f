#include "astro/twilight.h"

#include <cmath>
#include <numbers>

#include "astro/day_number.h"
#include "astro/degrees_minutes.h"
#include "astro/ecliptic_to_equatorial.h"
#include "astro/sidereal_time.h"
#include "astro/sun_position.h"
#include "platform/instant.h"

namespace veruda::astro {

namespace {

constexpr double kSiderealToClock = 0.9972695677;
constexpr double kSecondInDays = 1.0 / 86400.0;
constexpr int kMaxSteps = 12;

// Hours in (-12, 12].
double Wrapped(double hours) {
    double h = std::fmod(hours, 24.0);
    if (h > 12.0) h -= 24.0;
    if (h <= -12.0) h += 24.0;
    return h;
}

// The instant near `start` when the Sun has hour angle -H (morning) or +H (evening) for the
// altitude; nothing when the Sun never reaches it at the positions met on the way.
std::optional<double> Crossing(AstroCaches& caches, double start, double sinLat, double cosLat,
                               double eastLongitude, double sinAltitude, bool morning) {
    double t = start;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double lambda = SunApparentLongitude(caches.nutation, t);
        const EquatorialPosition eq = EclipticToEquatorial(caches, t, 0.0, lambda);
        const double cosH =
            (sinAltitude - sinLat * std::sin(eq.declination)) / (cosLat * std::cos(eq.declination));
        if (!(std::fabs(cosH) <= 1.0)) return std::nullopt;
        const double hourAngle = std::acos(cosH) * 12.0 / std::numbers::pi;  // hours
        const double target =
            eq.rightAscension * 12.0 / std::numbers::pi + (morning ? -hourAngle : hourAngle);
        const double lst = LocalSiderealTime(caches.sidereal, t, eastLongitude);
        const double shift = Wrapped(target - lst) * kSiderealToClock / 24.0;
        t += shift;
        if (std::fabs(shift) < kSecondInDays) return t;
    }
    return t;
}

}  // namespace

Twilight SunDepressionTimes(AstroCaches& caches, double noonDayNumber, double latitude,
                            double eastLongitude, double depressionDegrees) {
    const double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
    const double sinAltitude = std::sin(-depressionDegrees * std::numbers::pi / 180.0);
    Twilight out;
    // From six hours before and after noon, where dawn and dusk lie within a few hours.
    out.dawn =
        Crossing(caches, noonDayNumber - 0.25, sinLat, cosLat, eastLongitude, sinAltitude, true);
    out.dusk =
        Crossing(caches, noonDayNumber + 0.25, sinLat, cosLat, eastLongitude, sinAltitude, false);
    if (out.dawn && std::fabs(*out.dawn - noonDayNumber) > 0.5) out.dawn.reset();
    if (out.dusk && std::fabs(*out.dusk - noonDayNumber) > 0.5) out.dusk.reset();
    return out;
}

DayTwilight TwilightOfDay(AstroCaches& caches, const platform::PlaceCoordinates& place,
                          std::int64_t dayStart, std::int64_t dayEnd, std::int64_t noon) {
    const double latitude = DdmmToDegrees(place.latitude) * std::numbers::pi / 180.0;
    const double east = -DdmmToDegrees(place.longitude) * std::numbers::pi / 180.0;
    const double noonDay = DayNumberOfInstant(static_cast<double>(noon));
    auto onTheDay = [&](const std::optional<double>& dayNumber) -> std::optional<double> {
        if (!dayNumber) return std::nullopt;
        const double t = InstantOfDayNumber(*dayNumber);
        const std::int64_t shown = platform::NearestMinute(t);
        if (shown < dayStart || shown >= dayEnd) return std::nullopt;
        return t;
    };
    const Twilight civil = SunDepressionTimes(caches, noonDay, latitude, east, kCivilTwilight);
    const Twilight nautical =
        SunDepressionTimes(caches, noonDay, latitude, east, kNauticalTwilight);
    return {onTheDay(civil.dawn), onTheDay(civil.dusk), onTheDay(nautical.dawn),
            onTheDay(nautical.dusk)};
}

}  // namespace veruda::astro
