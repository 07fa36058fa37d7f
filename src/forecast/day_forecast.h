#pragma once
// Everything the `times` and `month` reports say about one day, from the engine the chart
// uses: Sun and Moon from ComputeDayEvents, the Moon's transits, the solunar periods, the
// phase, the rating and best hours from the chart's activity curve, and at a tide station the
// high and low waters. Instants are exact (platform::Instant); the reports round them once
// and show them on the local clock of the LocalTimeConversion they are given.
//
//   places::Place place{name, {3228, 8628, 6}};
//   astro::AstroCaches caches;
//   ForecastResult r = ComputeForecast(place, {2026, 5, 21}, 7, localTime, caches);
//   if (!r.ok) { /* r.error */ }
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astro/astro_caches.h"
#include "astro/day_events.h"
#include "forecast/day_rating.h"
#include "forecast/day_reasons.h"
#include "forecast/moon_phase_name.h"
#include "forecast/season_rating.h"
#include "forecast/tide_extremes.h"
#include "places/current_place.h"
#include "places/place.h"
#include "platform/instant.h"
#include "platform/local_time.h"
#include "tides/station_lookup.h"
#include "tides/tide_station.h"

namespace veruda::forecast {

using places::ForEdition;

// Whether the place has tides, and the request for them (the NOAA station where it has one).
bool HasTide(const places::Place& place);
TideDayRequest TideRequestOf(const places::Place& place);

// An exact instant, or none when the event does not happen that day.
using OptionalInstant = std::optional<platform::Instant>;

// A solunar period: two hours centred on a transit (major) or one hour centred on moonrise
// or moonset (minor). A period whose centre falls on the day is shown whole; the flags say
// that it began on the day before or runs into the next.
struct Period {
    platform::Instant start = 0;
    platform::Instant end = 0;
    platform::Instant center = 0;
    bool fromDayBefore = false;
    bool intoNextDay = false;
};

// New Moon, first quarter, full Moon or last quarter at its instant.
struct PhaseInstant {
    MoonPhase phase = MoonPhase::kNew;
    platform::Instant instant = 0;
};

// Shooting light runs from this long before sunrise to this long after sunset.
inline constexpr int kShootingLightMinutes = 30;

struct DayForecast {
    platform::CivilDate date;
    std::int64_t dayStart = 0;  // local midnight, and the next one
    std::int64_t dayEnd = 0;
    OptionalInstant sunrise, sunset, moonrise, moonset;  // the first of each in the day
    std::vector<platform::Instant> moonrises, moonsets;  // every one (a 25-hour day may hold two)
    OptionalInstant shootingStart, shootingEnd;
    // The Sun 6 and 12 degrees below the horizon, morning and evening; none on a day without.
    OptionalInstant civilDawn, civilDusk, nauticalDawn, nauticalDusk;
    std::vector<platform::Instant> moonOverhead, moonUnderfoot;
    std::vector<Period> majors, minors;  // in time order
    double elongation = 0.0;             // degrees, at illuminatedAt
    MoonPhase phase = MoonPhase::kNew;
    std::optional<PhaseInstant> principal;  // the principal phase that falls on the day
    double illuminated = 0.0;               // percent of the disc lit, at illuminatedAt
    std::int64_t illuminatedAt = 0;         // local noon
    double moonPercent = 0.0;               // the program's own Moon %, as the 1994 chart prints it
    double moonNearness = 0.0;
    double score = 0.0;  // the day's mean on the Best scale
    int stars = 1;       // by rank in its season
    SeasonRating rating;
    std::vector<Reason> reasons;
    std::vector<BestWindow> best;  // in clock order
    bool tideStation = false;
    bool tideMarks = false;  // the tides are a NOAA station's, small turns marked
    std::vector<TideExtreme> tides;
    bool civil = true;           // counted as the place's civil day (every edition but 1994)
    double tideRangeFeet = 0.0;  // highest less lowest height of the day, at the place

    // Minutes from sunrise to sunset, when both happen.
    std::optional<int> DayLengthMinutes() const;
};

struct ForecastResult {
    bool ok = false;
    std::string error;
    std::vector<DayForecast> days;
};

// The days from `first` on (1 to 366 of them).
ForecastResult ComputeForecast(const places::Place& place, const platform::CivilDate& first,
                               int dayCount, const platform::LocalTimeConversion& localTime,
                               astro::AstroCaches& caches);

// One day; an error text in the result when the input is refused.
ForecastResult ComputeDayForecast(const places::Place& place, const platform::CivilDate& date,
                                  const platform::LocalTimeConversion& localTime,
                                  astro::AstroCaches& caches);
// The same with the place's scores kept from one call to the next (scores made for this
// place, clock and caches).
ForecastResult ComputeDayForecast(const places::Place& place, const platform::CivilDate& date,
                                  const platform::LocalTimeConversion& localTime,
                                  astro::AstroCaches& caches, DayScores& scores);

// The days from `first` on with the place's scores kept from one call to the next.
ForecastResult ComputeForecastDays(const places::Place& place, const platform::CivilDate& first,
                                   int dayCount, const platform::LocalTimeConversion& localTime,
                                   astro::AstroCaches& caches, DayScores& scores);

// The principal phase whose instant lies in [from, to), if any (at most one: they are more
// than six days apart).
std::optional<PhaseInstant> PrincipalPhaseIn(astro::NutationCache& nutation, std::int64_t from,
                                             std::int64_t to);

// The name of a day in the current edition: the principal phase it holds, else the crescent
// or gibbous phase of the quarter the elongation lies in.
MoonPhase CivilDayPhase(const std::optional<PhaseInstant>& principal, double elongation);

}  // namespace veruda::forecast
