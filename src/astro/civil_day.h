#pragma once
// The Sun's and the Moon's events of the place's civil days: each day runs from local
// midnight to the next local midnight on the place's clock (23 or 25 hours on the days the
// clock changes), and holds every event whose instant, rounded to the minute, the clock shows
// on that day, each once. The engine's own day (ComputeDayEvents) counts a whole day in the
// zone in force at its end, which on a clock-change day takes an event from the neighbour
// day or loses one; the 1994 edition keeps that day.
//
//   astro::AstroCaches caches;
//   std::vector<astro::CivilDay> days =
//       astro::ComputeCivilDays(place, {2027, 2, 14}, 1, localTime, caches);
//   for (const astro::CivilEvent& e : days[0].events) { /* e.kind, e.instant */ }
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "astro/day_events.h"

namespace veruda::astro {

// Whether a year's reports count the place's civil day: every year but the 1994 edition.
bool CountsCivilDays(int year);

enum class EventKind { kSunrise, kSunset, kMoonrise, kMoonset };

// "sunrise", "sunset", "moonrise", "moonset".
std::string_view EventKindName(EventKind kind);

struct CivilEvent {
    EventKind kind = EventKind::kSunrise;
    double instant = 0.0;  // seconds since 1970 UTC, exact (not rounded)
};

struct CivilDay {
    CivilDate date;
    std::int64_t start = 0;  // local midnight, and the next one
    std::int64_t end = 0;
    std::vector<CivilEvent> events;  // in time order
    float moonPercent = 0.0f;        // as the engine gives them for the date
    float moonNearness = 0.0f;
    double illuminated = 0.0;  // lit share of the disc at local noon, percent
    std::int64_t noon = 0;     // local noon, the instant of that share
    bool sunNoEvents = false;  // neither rises nor sets that day
    bool moonNoEvents = false;

    // The first event of a kind in the day, if any.
    std::optional<double> First(EventKind kind) const;
    // Every event of a kind in the day, in time order.
    std::vector<double> All(EventKind kind) const;
};

// The local midnight that begins a date on the clock.
std::int64_t LocalMidnight(const platform::LocalTimeConversion& localTime, const CivilDate& date);

// Hours after the local midnight of `date` as the clock shows them at an instant (a clock
// that skips an hour shows 3.0 two hours after midnight).
double ClockHours(const platform::LocalTimeConversion& localTime, const CivilDate& date,
                  double instant);

// `count` consecutive civil days from `first` (1 to 400). Input that CheckEventsInput refuses
// gives none.
std::vector<CivilDay> ComputeCivilDays(const PlaceCoordinates& place, const CivilDate& first,
                                       int count, const platform::LocalTimeConversion& localTime,
                                       AstroCaches& caches, const ProgressCallback& progress = {});

// The engine's four-day window (the day before the forecast date to two days after) rebuilt
// from civil days days[index - 1 .. index + 2]: each entry holds the clock hours of the first
// event of each kind of its civil day, and a kind the day lacks is not found (its marker, 0.0
// for a rise and 24.0 for a set). The chart's curve and its labels read this window.
DayEvents CivilWindow(const std::vector<CivilDay>& days, std::size_t index,
                      const platform::LocalTimeConversion& localTime);

// The instant of an engine time of a window entry: hours after midnight of the entry's date
// in the zone the engine counted it in (entry 0 is the day before the forecast date).
double EngineInstant(const DayEntry& entry, const CivilDate& forecast, int index, double hours);

// The four-day window of a forecast date in the year's edition: the engine's own for 1994,
// the civil days' for the others.
std::optional<DayEvents> ComputeEditionDayEvents(const PlaceCoordinates& place,
                                                 const CivilDate& date,
                                                 const platform::LocalTimeConversion& localTime,
                                                 AstroCaches& caches,
                                                 const ProgressCallback& progress);

// A day as the year's edition counts it, and the four-day window the chart's curve reads
// for it as its forecast date.
struct EditionDay {
    CivilDay day;
    DayEvents window;
};

// `count` consecutive days from `first` (1 to 400) in the year's edition: civil days, or for
// 1994 the engine's own day (the events of the forecast date's entry, as the chart has them).
// None for input that CheckEventsInput refuses.
std::vector<EditionDay> ComputeEditionDays(const PlaceCoordinates& place, const CivilDate& first,
                                           int count,
                                           const platform::LocalTimeConversion& localTime,
                                           AstroCaches& caches);

}  // namespace veruda::astro
