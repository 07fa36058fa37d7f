#include "astro/civil_day.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/day_number.h"
#include "astro/degrees_minutes.h"
#include "astro/moon_phase.h"
#include "astro/rise_set_search.h"
#include "platform/clock_text.h"

namespace veruda::astro {

namespace {

// The same event found by two searches lies within seconds of itself; two events of a kind
// are more than 20 hours apart.
constexpr double kSameEventSeconds = 3.0 * 3600.0;

// One engine day: the events its searches found, with exact instants.
struct EngineDay {
    std::vector<CivilEvent> events;
    float moonPercent = 0.0f;
    float moonNearness = 0.0f;
    bool sunNoEvents = false;
    bool moonNoEvents = false;
};

// Hours west of the zone the engine counts a date in: daylight time when it is in force at
// the midnight that ends the date, as ComputeDayEvents does.
double EngineZone(const PlaceCoordinates& place, const platform::LocalTimeConversion& localTime,
                  const CivilDate& date) {
    return place.timeZone - (IsDaylightTime(localTime, AddDays(date, 1)) ? 1.0 : 0.0);
}

void AddIfNew(std::vector<CivilEvent>& events, EventKind kind, double instant) {
    for (const CivilEvent& e : events)
        if (e.kind == kind && std::fabs(e.instant - instant) < kSameEventSeconds) return;
    events.push_back({kind, instant});
}

// The engine's searches of one date in a zone, their events added to day. shift moves the
// search's day by whole hours (its noon to a midnight with 12 or -12); it reports whether a
// search failed to settle.
bool SearchDate(AstroCaches& caches, const PlaceCoordinates& place, const CivilDate& date,
                double zone, double shift, const ProgressCallback& progress, EngineDay& day,
                bool primary) {
    Observer observer;
    observer.latitude = DdmmToDegrees(place.latitude) * std::numbers::pi / 180.0;
    observer.eastLongitude = -DdmmToDegrees(place.longitude) * std::numbers::pi / 180.0;
    observer.zone = zone + shift;
    // 14:24 UT of the date (the day number counts from 0h UT): less any zone the engine
    // takes, it stays within the date.
    const double base = DayNumber(date.month + 1, date.day, date.year) + 0.6 + shift / 24.0;
    const double midnight =
        static_cast<double>(platform::DaysFromCivil(date.year, date.month, date.day)) * 86400.0 +
        (zone + shift) * 3600.0;
    auto add = [&](EventKind kind, double hours) {
        AddIfNew(day.events, kind, midnight + hours * 3600.0);
    };
    RiseSetState state;
    const BodyEvents sun = BodyDayEvents(caches, Body::kSun, base, observer, state, progress);
    if (!sun.noEvents && !sun.riseFailed) add(EventKind::kSunrise, sun.rise);
    if (!sun.noEvents && !sun.setFailed) add(EventKind::kSunset, sun.set);
    state = RiseSetState{};
    const BodyEvents moon = BodyDayEvents(caches, Body::kMoon, base, observer, state, progress);
    if (!moon.noEvents && !moon.riseFailed) add(EventKind::kMoonrise, moon.rise);
    if (!moon.noEvents && !moon.setFailed) add(EventKind::kMoonset, moon.set);
    if (primary) {
        day.sunNoEvents = sun.noEvents;
        day.moonNoEvents = moon.noEvents;
        day.moonNearness = static_cast<float>(MoonNearness(state.parallax));
        day.moonPercent = static_cast<float>(MoonPhasePercent(caches.nutation, base));
    }
    return sun.riseFailed || sun.setFailed || moon.riseFailed || moon.setFailed;
}

// A date's searches: in its zone, in the zone of the date before where that differs (so the
// hour between their days is not lost), and where a search did not settle (an event near a
// midnight) once more with the search's day centred on each of the date's midnights.
void SearchEngineDay(AstroCaches& caches, const PlaceCoordinates& place, const CivilDate& date,
                     double zone, double previousZone, const ProgressCallback& progress,
                     EngineDay& day) {
    bool failed = SearchDate(caches, place, date, zone, 0.0, progress, day, true);
    if (zone != previousZone)
        failed = SearchDate(caches, place, date, previousZone, 0.0, progress, day, false) || failed;
    if (!failed) return;
    for (double shift : {-12.0, 12.0})
        SearchDate(caches, place, date, shift < 0.0 ? previousZone : zone, shift, progress, day,
                   false);
}

}  // namespace

bool CountsCivilDays(int year) {
    return year != 1994;
}

std::string_view EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::kSunrise:
            return "sunrise";
        case EventKind::kSunset:
            return "sunset";
        case EventKind::kMoonrise:
            return "moonrise";
        case EventKind::kMoonset:
            return "moonset";
    }
    return "sunrise";
}

std::optional<double> CivilDay::First(EventKind kind) const {
    for (const CivilEvent& e : events)
        if (e.kind == kind) return e.instant;
    return std::nullopt;
}

std::vector<double> CivilDay::All(EventKind kind) const {
    std::vector<double> out;
    for (const CivilEvent& e : events)
        if (e.kind == kind) out.push_back(e.instant);
    return out;
}

std::int64_t LocalMidnight(const platform::LocalTimeConversion& localTime, const CivilDate& date) {
    return platform::LocalToUtc(localTime, date.year, date.month, date.day);
}

double ClockHours(const platform::LocalTimeConversion& localTime, const CivilDate& date,
                  double instant) {
    const double whole = std::floor(instant);
    const long offset = platform::UtcOffsetAt(localTime, static_cast<std::int64_t>(whole));
    const double wall =
        instant + static_cast<double>(offset) -
        static_cast<double>(platform::DaysFromCivil(date.year, date.month, date.day)) * 86400.0;
    return wall / 3600.0;
}

std::vector<CivilDay> ComputeCivilDays(const PlaceCoordinates& place, const CivilDate& first,
                                       int count, const platform::LocalTimeConversion& localTime,
                                       AstroCaches& caches, const ProgressCallback& progress) {
    std::vector<CivilDay> out;
    if (count < 1 || count > 400) return out;
    for (int n : {-1, count}) {
        const CivilDate d = AddDays(first, n);
        if (CheckEventsInput(place, d) != EventsInputError::kNone) return out;
    }
    // The engine's days from the day before the first to the day after the last. Each engine
    // day is a whole day of its zone; where the zone changes from one date to the next the
    // date is searched in both zones too, so the hour between their days is not lost.
    std::vector<EngineDay> engine(static_cast<std::size_t>(count) + 2);
    double previousZone = EngineZone(place, localTime, AddDays(first, -2));
    for (int n = 0; n < count + 2; ++n) {
        const CivilDate date = AddDays(first, n - 1);
        const double zone = EngineZone(place, localTime, date);
        SearchEngineDay(caches, place, date, zone, previousZone, progress,
                        engine[static_cast<std::size_t>(n)]);
        previousZone = zone;
    }
    for (int n = 0; n < count; ++n) {
        CivilDay day;
        day.date = AddDays(first, n);
        day.start = LocalMidnight(localTime, day.date);
        day.end = LocalMidnight(localTime, AddDays(day.date, 1));
        const EngineDay& own = engine[static_cast<std::size_t>(n) + 1];
        day.noon = platform::LocalToUtc(localTime, day.date.year, day.date.month, day.date.day, 12);
        day.illuminated = IlluminatedPercent(
            MoonElongation(caches.nutation, DayNumberOfInstant(static_cast<double>(day.noon))));
        day.moonPercent = own.moonPercent;
        day.moonNearness = own.moonNearness;
        day.sunNoEvents = own.sunNoEvents;
        day.moonNoEvents = own.moonNoEvents;
        std::vector<CivilEvent> candidates;
        for (std::size_t k = static_cast<std::size_t>(n); k <= static_cast<std::size_t>(n) + 2; ++k)
            for (const CivilEvent& e : engine[k].events) AddIfNew(candidates, e.kind, e.instant);
        for (const CivilEvent& e : candidates) {
            const std::int64_t shown = platform::NearestMinute(e.instant);
            if (shown >= day.start && shown < day.end) day.events.push_back(e);
        }
        std::stable_sort(
            day.events.begin(), day.events.end(),
            [](const CivilEvent& a, const CivilEvent& b) { return a.instant < b.instant; });
        out.push_back(std::move(day));
    }
    return out;
}

DayEvents CivilWindow(const std::vector<CivilDay>& days, std::size_t index,
                      const platform::LocalTimeConversion& localTime) {
    DayEvents window;
    for (std::size_t i = 0; i < 4; ++i) {
        DayEntry& entry = window.days[i];
        if (index + i < 1 || index + i - 1 >= days.size()) continue;
        const CivilDay& day = days[index + i - 1];
        entry.moonPercent = day.moonPercent;
        entry.moonNearness = day.moonNearness;
        entry.illuminated = static_cast<float>(day.illuminated);
        entry.sunNoEvents = day.sunNoEvents;
        entry.moonNoEvents = day.moonNoEvents;
        auto fill = [&](EventKind kind, double& hours, bool& found) {
            const std::optional<double> t = day.First(kind);
            found = t.has_value();
            if (t) hours = ClockHours(localTime, day.date, *t);
        };
        fill(EventKind::kSunrise, entry.sunrise, entry.sunriseFound);
        fill(EventKind::kSunset, entry.sunset, entry.sunsetFound);
        fill(EventKind::kMoonrise, entry.moonrise, entry.moonriseFound);
        fill(EventKind::kMoonset, entry.moonset, entry.moonsetFound);
    }
    return window;
}

double EngineInstant(const DayEntry& entry, const CivilDate& forecast, int index, double hours) {
    const CivilDate date = AddDays(forecast, index - 1);
    return static_cast<double>(platform::DaysFromCivil(date.year, date.month, date.day)) * 86400.0 +
           (hours + entry.zone) * 3600.0;
}

std::optional<DayEvents> ComputeEditionDayEvents(const PlaceCoordinates& place,
                                                 const CivilDate& date,
                                                 const platform::LocalTimeConversion& localTime,
                                                 AstroCaches& caches,
                                                 const ProgressCallback& progress) {
    if (!CountsCivilDays(date.year))
        return ComputeDayEvents(place, date, localTime, caches, progress);
    if (CheckEventsInput(place, date) != EventsInputError::kNone) return std::nullopt;
    const std::vector<CivilDay> days =
        ComputeCivilDays(place, AddDays(date, -1), 4, localTime, caches, progress);
    if (days.size() != 4) return std::nullopt;
    return CivilWindow(days, 1, localTime);
}

std::vector<EditionDay> ComputeEditionDays(const PlaceCoordinates& place, const CivilDate& first,
                                           int count,
                                           const platform::LocalTimeConversion& localTime,
                                           AstroCaches& caches) {
    std::vector<EditionDay> out;
    if (count < 1 || count > 400) return out;
    if (CountsCivilDays(first.year)) {
        const std::vector<CivilDay> days =
            ComputeCivilDays(place, AddDays(first, -1), count + 3, localTime, caches);
        if (days.empty()) return out;
        for (int n = 0; n < count; ++n) {
            const std::size_t k = static_cast<std::size_t>(n) + 1;
            out.push_back({days[k], CivilWindow(days, k, localTime)});
        }
        return out;
    }
    for (int n = 0; n < count; ++n) {
        const CivilDate date = AddDays(first, n);
        std::optional<DayEvents> window = ComputeDayEvents(place, date, localTime, caches);
        if (!window) return {};
        const DayEntry& e = window->days[1];
        CivilDay day;
        day.date = date;
        day.start = LocalMidnight(localTime, date);
        day.end = LocalMidnight(localTime, AddDays(date, 1));
        day.moonPercent = e.moonPercent;
        day.moonNearness = e.moonNearness;
        day.sunNoEvents = e.sunNoEvents;
        day.moonNoEvents = e.moonNoEvents;
        auto add = [&](EventKind kind, double hours, bool found) {
            if (found) day.events.push_back({kind, EngineInstant(e, date, 1, hours)});
        };
        add(EventKind::kSunrise, e.sunrise, e.sunriseFound);
        add(EventKind::kSunset, e.sunset, e.sunsetFound);
        add(EventKind::kMoonrise, e.moonrise, e.moonriseFound);
        add(EventKind::kMoonset, e.moonset, e.moonsetFound);
        std::stable_sort(
            day.events.begin(), day.events.end(),
            [](const CivilEvent& a, const CivilEvent& b) { return a.instant < b.instant; });
        out.push_back({std::move(day), std::move(*window)});
    }
    return out;
}

}  // namespace veruda::astro
