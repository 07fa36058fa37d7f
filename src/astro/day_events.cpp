#include "astro/day_events.h"

#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "astro/day_number.h"
#include "astro/degrees_minutes.h"
#include "astro/moon_phase.h"
#include "astro/rise_set_search.h"
#include "platform/civil_calendar.h"

namespace veruda::astro {

namespace {
bool DegreesMinutesWithin(int value, int maxDegrees) {
    return std::abs(value) <= maxDegrees * 100 && std::abs(value) % 100 < 60;
}
}  // namespace

bool IsDaylightTime(const platform::LocalTimeConversion& localTime, const CivilDate& date) {
    std::int64_t midnight =
        platform::DaysFromCivil(date.year, date.month, date.day) * 86400 + localTime.OffsetWest();
    return localTime.ToLocal(midnight).daylight;
}

EventsInputError CheckEventsInput(const PlaceCoordinates& place, const CivilDate& date) {
    const int year = date.year, month = date.month, day = date.day;
    if (year < 1583 || year > 9999) return EventsInputError::kYear;
    if (month < 0 || month > 11) return EventsInputError::kMonth;
    if (day < 1 || day > platform::DaysInMonth(year, month)) return EventsInputError::kDay;
    if (!DegreesMinutesWithin(place.latitude, 90)) return EventsInputError::kLatitude;
    if (!DegreesMinutesWithin(place.longitude, 180)) return EventsInputError::kLongitude;
    if (place.timeZone < -9 || place.timeZone > 14) return EventsInputError::kTimeZone;
    return EventsInputError::kNone;
}

const char* DescribeEventsInputError(EventsInputError error) {
    switch (error) {
        case EventsInputError::kNone:
            return "no error";
        case EventsInputError::kYear:
            return "the year must lie between 1583 and 9999";
        case EventsInputError::kMonth:
            return "the month must lie between 1 and 12";
        case EventsInputError::kDay:
            return "the month has no such day";
        case EventsInputError::kLatitude:
            return "the latitude must be degrees x 100 + minutes, at most 9000";
        case EventsInputError::kLongitude:
            return "the longitude must be degrees x 100 + minutes, at most 18000";
        case EventsInputError::kTimeZone:
            return "the time zone must lie between 9 hours east (-9) and 14 hours west";
    }
    return "unknown error";
}

std::optional<DayEvents> ComputeDayEvents(const PlaceCoordinates& place, const CivilDate& date,
                                          const platform::LocalTimeConversion& localTime,
                                          AstroCaches& caches, const ProgressCallback& progress) {
    const int year = date.year, month = date.month, day = date.day;
    if (CheckEventsInput(place, date) != EventsInputError::kNone) return std::nullopt;

    Observer observer;
    observer.latitude = DdmmToDegrees(place.latitude) * std::numbers::pi / 180.0;
    observer.eastLongitude = -DdmmToDegrees(place.longitude) * std::numbers::pi / 180.0;
    observer.zone = place.timeZone;
    bool entered = false;
    bool left = false;
    const CivilDate forecast{year, month, day};

    // 14:24 UT of the day before the forecast date: less any zone from 9 h east to 14 h west,
    // it stays within the entry's own day, so the noon of each search is the local noon.
    double base = DayNumber(month + 1, day, year) - 0.4;
    DayEvents events;
    for (int i = 0; i < 4; ++i) {
        DayEntry& entry = events.days[i];
        entry.moonPercent = static_cast<float>(MoonPhasePercent(caches.nutation, base));

        // Daylight time at the midnight that ends the entry's day. A window that starts in
        // daylight time stays in it until a day without it, and never enters it again.
        bool dst = IsDaylightTime(localTime, AddDays(forecast, i));
        if (dst && !entered && !left) {
            entered = true;
            observer.zone -= 1.0;
        }
        if (entered && !dst && !left) {
            left = true;
            observer.zone += 1.0;
        }

        entry.zone = observer.zone;
        RiseSetState state;
        BodyEvents sun = BodyDayEvents(caches, Body::kSun, base, observer, state, progress);
        entry.sunNoEvents = sun.noEvents;
        entry.sunrise = sun.noEvents || sun.riseFailed ? 0.0 : sun.rise;
        entry.sunset = sun.noEvents || sun.setFailed ? 24.0 : sun.set;
        entry.sunriseFound = !sun.noEvents && !sun.riseFailed;
        entry.sunsetFound = !sun.noEvents && !sun.setFailed;

        state = RiseSetState{};
        BodyEvents moon = BodyDayEvents(caches, Body::kMoon, base, observer, state, progress);
        entry.moonNoEvents = moon.noEvents;
        entry.moonNearness = static_cast<float>(MoonNearness(state.parallax));
        entry.moonrise = moon.noEvents || moon.riseFailed ? 0.0 : moon.rise;
        entry.moonset = moon.noEvents || moon.setFailed ? 24.0 : moon.set;
        entry.moonriseFound = !moon.noEvents && !moon.riseFailed;
        entry.moonsetFound = !moon.noEvents && !moon.setFailed;

        base += 1.0;
    }
    return events;
}

}  // namespace veruda::astro
