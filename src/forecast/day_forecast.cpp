#include "forecast/day_forecast.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/degrees_minutes.h"
#include "astro/twilight.h"

#include "forecast/moon_transits.h"
#include "platform/clock_text.h"

namespace veruda::forecast {

namespace {

std::int64_t LocalMidnight(const platform::LocalTimeConversion& localTime,
                           const platform::CivilDate& date) {
    return platform::LocalToUtc(localTime, date.year, date.month, date.day);
}

Period Around(platform::Instant center, int halfMinutes) {
    return {center - halfMinutes * 60, center + halfMinutes * 60, center};
}

bool ByCenter(const Period& a, const Period& b) {
    return a.center < b.center;
}

}  // namespace

std::optional<int> DayForecast::DayLengthMinutes() const {
    if (!sunrise || !sunset || *sunset < *sunrise) return std::nullopt;
    return static_cast<int>((platform::NearestMinute(*sunset) - platform::NearestMinute(*sunrise)) /
                            60);
}

platform::Instant EngineInstant(const astro::PlaceCoordinates& place,
                                const platform::LocalTimeConversion& localTime,
                                const platform::CivilDate& forecast, int entry, double hours) {
    // The engine's zone for the entry: switched into daylight time at most once and back at
    // most once over its window, by the daylight flag at the midnight that ends each day.
    double zone = place.timeZone;
    bool entered = false, left = false;
    for (int i = 0; i <= entry; ++i) {
        const bool dst = astro::IsDaylightTime(localTime, platform::AddDays(forecast, i));
        if (dst && !entered && !left) {
            entered = true;
            zone -= 1.0;
        }
        if (entered && !dst && !left) {
            left = true;
            zone += 1.0;
        }
    }
    const platform::CivilDate date = platform::AddDays(forecast, entry - 1);
    const double seconds =
        static_cast<double>(platform::DaysFromCivil(date.year, date.month, date.day)) * 86400.0 +
        (hours + zone) * 3600.0;
    return seconds;
}

ForecastResult ComputeDayForecast(const places::Place& place, const platform::CivilDate& date,
                                  const platform::LocalTimeConversion& localTime,
                                  astro::AstroCaches& caches) {
    DayScores scores(place, localTime, caches);
    return ComputeDayForecast(place, date, localTime, caches, scores);
}

ForecastResult ComputeDayForecast(const places::Place& place, const platform::CivilDate& date,
                                  const platform::LocalTimeConversion& localTime,
                                  astro::AstroCaches& caches, DayScores& scores) {
    ForecastResult result;
    const astro::EventsInputError problem = astro::CheckEventsInput(place.coordinates, date);
    if (problem != astro::EventsInputError::kNone) {
        result.error = astro::DescribeEventsInputError(problem);
        return result;
    }
    const std::optional<astro::DayEvents> events =
        astro::ComputeDayEvents(place.coordinates, date, localTime, caches);
    if (!events) {
        result.error = "no events for this input";
        return result;
    }
    const astro::DayEntry& e = events->days[1];

    DayForecast d;
    d.date = date;
    d.dayStart = LocalMidnight(localTime, date);
    d.dayEnd = LocalMidnight(localTime, platform::AddDays(date, 1));
    auto instant = [&](double hours, bool found) -> OptionalInstant {
        if (!found) return std::nullopt;
        return EngineInstant(place.coordinates, localTime, date, 1, hours);
    };
    d.sunrise = instant(e.sunrise, e.sunriseFound);
    d.sunset = instant(e.sunset, e.sunsetFound);
    d.moonrise = instant(e.moonrise, e.moonriseFound);
    d.moonset = instant(e.moonset, e.moonsetFound);
    if (d.sunrise) d.shootingStart = *d.sunrise - kShootingLightMinutes * 60;
    if (d.sunset) d.shootingEnd = *d.sunset + kShootingLightMinutes * 60;

    const double east = EastLongitude(place.coordinates);
    for (double t : MoonTransits(caches, east, Transit::kOverhead, d.dayStart, d.dayEnd))
        d.moonOverhead.push_back(t);
    for (double t : MoonTransits(caches, east, Transit::kUnderfoot, d.dayStart, d.dayEnd))
        d.moonUnderfoot.push_back(t);
    for (platform::Instant t : d.moonOverhead) d.majors.push_back(Around(t, 60));
    for (platform::Instant t : d.moonUnderfoot) d.majors.push_back(Around(t, 60));
    std::sort(d.majors.begin(), d.majors.end(), ByCenter);
    if (d.moonrise) d.minors.push_back(Around(*d.moonrise, 30));
    if (d.moonset) d.minors.push_back(Around(*d.moonset, 30));
    std::sort(d.minors.begin(), d.minors.end(), ByCenter);

    const std::int64_t noon =
        platform::LocalToUtc(localTime, date.year, date.month, date.day, 12, 0);
    d.elongation = MoonElongation(caches.nutation, DayNumberOfInstant(static_cast<double>(noon)));
    const double latitude =
        astro::DdmmToDegrees(place.coordinates.latitude) * std::numbers::pi / 180.0;
    auto onTheDay = [&](const std::optional<double>& dayNumber) -> OptionalInstant {
        if (!dayNumber) return std::nullopt;
        const platform::Instant t = InstantOfDayNumber(*dayNumber);
        if (t < static_cast<double>(d.dayStart) || t >= static_cast<double>(d.dayEnd))
            return std::nullopt;
        return t;
    };
    const double noonDay = DayNumberOfInstant(static_cast<double>(noon));
    const astro::Twilight civil =
        astro::SunDepressionTimes(caches, noonDay, latitude, east, astro::kCivilTwilight);
    const astro::Twilight nautical =
        astro::SunDepressionTimes(caches, noonDay, latitude, east, astro::kNauticalTwilight);
    d.civilDawn = onTheDay(civil.dawn);
    d.civilDusk = onTheDay(civil.dusk);
    d.nauticalDawn = onTheDay(nautical.dawn);
    d.nauticalDusk = onTheDay(nautical.dusk);
    d.phase = PhaseOf(d.elongation);
    d.illuminated = IlluminatedPercent(d.elongation);
    d.moonPercent = e.moonPercent;
    d.moonNearness = e.moonNearness;

    const TideDayRequest tide{place.station, place.timeDifference, place.heightRatio};
    const std::optional<DayCurve> curve = ComputeDayCurve(
        *events, localTime, date.year, date.month, date.day, place.station ? &tide : nullptr);
    const std::optional<SeasonRating> rating = RateInSeason(scores, date);
    if (!curve || !rating) {
        result.error = "no tide for this day";
        return result;
    }
    d.score = DayScore(*curve);
    d.rating = *rating;
    d.stars = rating->stars;
    d.best = BestWindows(*curve);

    if (place.station) {
        d.tideStation = true;
        std::string why;
        const std::optional<std::vector<TideExtreme>> tides = DayTideExtremes(
            tide, date.year, date.month, date.day, localTime, &why, &d.tideRangeFeet);
        if (!tides) {
            result.error = why;
            return result;
        }
        d.tides = *tides;
    }
    d.reasons = DayReasons(d, localTime, caches.nutation);
    result.ok = true;
    result.days.push_back(std::move(d));
    return result;
}

ForecastResult ComputeForecast(const places::Place& place, const platform::CivilDate& first,
                               int dayCount, const platform::LocalTimeConversion& localTime,
                               astro::AstroCaches& caches) {
    ForecastResult result;
    if (dayCount < 1 || dayCount > 366) {
        result.error = "the number of days must lie between 1 and 366";
        return result;
    }
    DayScores scores(place, localTime, caches);
    for (int n = 0; n < dayCount; ++n) {
        ForecastResult day =
            ComputeDayForecast(place, platform::AddDays(first, n), localTime, caches, scores);
        if (!day.ok) {
            result.error = day.error;
            result.days.clear();
            return result;
        }
        result.days.push_back(std::move(day.days.front()));
    }
    result.ok = true;
    return result;
}

}  // namespace veruda::forecast
