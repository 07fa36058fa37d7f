#pragma once
// The single entry point of the astronomy engine: the Sun's and the Moon's rise and set
// times, the Moon's phase and nearness for the day before the forecast date, the forecast
// date and the two days after it.
#include <array>
#include <optional>

#include "astro/astro_caches.h"
#include "astro/progress.h"
#include "platform/local_time.h"
#include "platform/place_coordinates.h"

namespace veruda::astro {

struct DayEntry {
    // Hours after local midnight of the entry's day, local clock time (daylight time when in
    // force). A rise not found is 0.0 and a set not found 24.0; a rise later than the set
    // means the body is up at midnight.
    double sunrise = 0.0;
    double sunset = 24.0;
    double moonrise = 0.0;
    double moonset = 24.0;
    float moonPercent = 0.0f;   // phase at 14:24 UT of the entry's day
    float moonNearness = 0.0f;  // from the parallax of the last Moon position of the entry
    // The body neither rises nor sets that day (judged at noon): its times hold the markers.
    bool sunNoEvents = false;
    bool moonNoEvents = false;
    // Whether each time was found; where not, it holds its marker and the reports show none.
    bool sunriseFound = false;
    bool sunsetFound = false;
    bool moonriseFound = false;
    bool moonsetFound = false;
    // The lit share of the disc at local noon, percent: what the current edition's chart
    // prints as "illuminated" (its civil window fills it; the 1994 engine prints moonPercent).
    float illuminated = 0.0f;
    // Hours west of Greenwich the entry's day was counted in (daylight time included): its
    // times are hours after midnight of that zone.
    double zone = 0.0;
};

// Index 0 = the day before the forecast date, 1 = the forecast date, 2 and 3 the days after.
struct DayEvents {
    std::array<DayEntry, 4> days;
};

// The program's date type, its day arithmetic and a place's coordinates, named here for the
// engine's callers.
using platform::AddDays;
using platform::CivilDate;
using platform::PlaceCoordinates;

// Whether daylight time is in force at local standard midnight at the start of the date.
bool IsDaylightTime(const platform::LocalTimeConversion& localTime, const CivilDate& date);

enum class EventsInputError {
    kNone,
    kYear,       // outside 1583..9999 (the Gregorian calendar)
    kMonth,      // outside 0..11
    kDay,        // not a day of that month
    kLatitude,   // beyond 90 degrees, or minutes of 60 or more
    kLongitude,  // beyond 180 degrees, or minutes of 60 or more
    kTimeZone,   // outside 9 hours east (-9) to 14 hours west, where local noon stays on its day
};

EventsInputError CheckEventsInput(const PlaceCoordinates& place, const CivilDate& date);

// A short English description of the error, for messages.
const char* DescribeEventsInputError(EventsInputError error);

// Fills the four day entries for a place and a forecast date (month 0..11). Daylight time
// comes from localTime; the zone is switched into daylight time at most once and back at most
// once over the four days, in that order. progress is called while the searches work and may
// throw. Input that CheckEventsInput refuses gives no result.
std::optional<DayEvents> ComputeDayEvents(const PlaceCoordinates& place, const CivilDate& date,
                                          const platform::LocalTimeConversion& localTime,
                                          AstroCaches& caches,
                                          const ProgressCallback& progress = {});

}  // namespace veruda::astro
