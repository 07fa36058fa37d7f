#pragma once
// Civil and nautical twilight: the instants when the Sun's centre stands 6 or 12 degrees below
// the horizon (geometric, no refraction, as the almanacs define them), from the engine's own
// Sun (apparent longitude, obliquity, sidereal time) with the exact hour angle of that
// altitude, iterated to a second. A twilight does not happen on a day when the Sun never goes
// that deep (a summer night far north) or never comes that high (a polar winter).
#include <cstdint>
#include <optional>

#include "astro/astro_caches.h"
#include "platform/place_coordinates.h"

namespace veruda::astro {

// Degrees of the Sun's centre below the horizon.
inline constexpr double kCivilTwilight = 6.0;
inline constexpr double kNauticalTwilight = 12.0;

struct Twilight {
    std::optional<double> dawn;  // day numbers, as the engine counts time
    std::optional<double> dusk;
};

// The morning and evening crossings nearest the local noon given (a day number), at a
// latitude and east longitude in radians; each within 12 hours of that noon.
Twilight SunDepressionTimes(AstroCaches& caches, double noonDayNumber, double latitude,
                            double eastLongitude, double depressionDegrees);

// A civil day's twilights, as instants (seconds since 1970 UTC, exact): the crossings nearest
// its local noon whose rounded minute the day's clock shows; none where one does not happen or
// falls outside the day. What `times` and `events` print.
struct DayTwilight {
    std::optional<double> civilDawn, civilDusk, nauticalDawn, nauticalDusk;
};
DayTwilight TwilightOfDay(AstroCaches& caches, const platform::PlaceCoordinates& place,
                          std::int64_t dayStart, std::int64_t dayEnd, std::int64_t noon);

}  // namespace veruda::astro
