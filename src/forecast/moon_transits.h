#pragma once
// The Moon's passages across the meridian: overhead (upper transit, hour angle 0 h) and
// underfoot (lower transit, hour angle 12 h). Found as the engine finds rise and set: from
// the Moon's right ascension at an estimate, the sidereal interval to the wanted hour angle
// is turned into clock time, the position recomputed there, and so on until the time
// settles within 15 seconds (at most five steps).
#include <cstdint>
#include <optional>
#include <vector>

#include "astro/astro_caches.h"
#include "astro/day_events.h"
#include "astro/day_number.h"

namespace veruda::forecast {

enum class Transit { kOverhead, kUnderfoot };

using astro::DayNumberOfInstant;
using astro::InstantOfDayNumber;

// The Moon's hour angle at an instant, less 12 h for the lower transit, in hours [-12, 12).
double MoonHourAngle(astro::AstroCaches& caches, double dayNumber, double eastLongitude,
                     Transit kind);

// The transit nearest the seed (both day numbers); none when it does not settle.
std::optional<double> SearchTransit(astro::AstroCaches& caches, double seedDayNumber,
                                    double eastLongitude, Transit kind);

// Every transit of the kind from `from` (included) to `to` (excluded), in seconds since
// 1970, in time order. eastLongitude in radians.
std::vector<double> MoonTransits(astro::AstroCaches& caches, double eastLongitude, Transit kind,
                                 std::int64_t from, std::int64_t to);

// East longitude in radians of a place's degrees x 100 + minutes west.
double EastLongitude(const astro::PlaceCoordinates& place);

}  // namespace veruda::forecast
