#include "forecast/day_forecast.h"

#include <algorithm>
#include <cmath>

#include "astro/twilight.h"

#include "astro/civil_day.h"
#include "forecast/moon_transits.h"
#include "platform/clock_text.h"

namespace veruda::forecast {

namespace {

Period Around(double center, int halfMinutes, const DayForecast& d) {
    Period p{center - halfMinutes * 60.0, center + halfMinutes * 60.0, center};
    p.fromDayBefore = platform::NearestMinute(p.start) < d.dayStart;
    p.intoNextDay = platform::NearestMinute(p.end) > d.dayEnd;
    return p;
}

bool ByCenter(const Period& a, const Period& b) {
    return a.center < b.center;
}

// The transits whose rounded minute the day's clock shows.
std::vector<double> DayTransits(astro::AstroCaches& caches, double east, Transit kind,
                                const DayForecast& d) {
    std::vector<double> out;
    for (double t : MoonTransits(caches, east, kind, d.dayStart - 60, d.dayEnd + 60)) {
        const std::int64_t shown = platform::NearestMinute(t);
        if (shown >= d.dayStart && shown < d.dayEnd) out.push_back(t);
    }
    return out;
}

double SignedDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d <= -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return d;
}

int Quarter(double elongation) {
    return std::min(3, static_cast<int>(elongation / 90.0));
}

double ElongationAt(astro::NutationCache& nutation, double t) {
    return MoonElongation(nutation, DayNumberOfInstant(t));
}

// Fills the forecast of one day from its events and the chart's window for it.
DayForecast FromEditionDay(const places::Place& place, const astro::EditionDay& edition,
                           const platform::LocalTimeConversion& localTime,
                           astro::AstroCaches& caches) {
    const astro::CivilDay& day = edition.day;
    const astro::CivilDate& date = day.date;
    DayForecast d;
    d.date = date;
    d.civil = astro::CountsCivilDays(date.year);
    d.dayStart = day.start;
    d.dayEnd = day.end;
    d.sunrise = day.First(astro::EventKind::kSunrise);
    d.sunset = day.First(astro::EventKind::kSunset);
    d.moonrises = day.All(astro::EventKind::kMoonrise);
    d.moonsets = day.All(astro::EventKind::kMoonset);
    if (!d.moonrises.empty()) d.moonrise = d.moonrises.front();
    if (!d.moonsets.empty()) d.moonset = d.moonsets.front();
    if (d.sunrise) d.shootingStart = *d.sunrise - kShootingLightMinutes * 60;
    if (d.sunset) d.shootingEnd = *d.sunset + kShootingLightMinutes * 60;

    const double east = EastLongitude(place.coordinates);
    d.moonOverhead = DayTransits(caches, east, Transit::kOverhead, d);
    d.moonUnderfoot = DayTransits(caches, east, Transit::kUnderfoot, d);
    for (double t : d.moonOverhead) d.majors.push_back(Around(t, 60, d));
    for (double t : d.moonUnderfoot) d.majors.push_back(Around(t, 60, d));
    std::sort(d.majors.begin(), d.majors.end(), ByCenter);
    for (double t : d.moonrises) d.minors.push_back(Around(t, 30, d));
    for (double t : d.moonsets) d.minors.push_back(Around(t, 30, d));
    std::sort(d.minors.begin(), d.minors.end(), ByCenter);

    d.illuminatedAt = platform::LocalToUtc(localTime, date.year, date.month, date.day, 12, 0);
    d.elongation = ElongationAt(caches.nutation, static_cast<double>(d.illuminatedAt));
    d.illuminated = IlluminatedPercent(d.elongation);
    const astro::DayTwilight twilight =
        astro::TwilightOfDay(caches, place.coordinates, d.dayStart, d.dayEnd, d.illuminatedAt);
    d.civilDawn = twilight.civilDawn;
    d.civilDusk = twilight.civilDusk;
    d.nauticalDawn = twilight.nauticalDawn;
    d.nauticalDusk = twilight.nauticalDusk;
    if (d.civil) {
        d.principal = PrincipalPhaseIn(caches.nutation, d.dayStart, d.dayEnd);
        d.phase = CivilDayPhase(d.principal, d.elongation);
    } else {
        d.phase = PhaseOf(d.elongation);
    }
    d.moonPercent = day.moonPercent;
    d.moonNearness = day.moonNearness;

    return d;
}

}  // namespace

std::optional<PhaseInstant> PrincipalPhaseIn(astro::NutationCache& nutation, std::int64_t from,
                                             std::int64_t to) {
    const int first = Quarter(ElongationAt(nutation, static_cast<double>(from)));
    const int last = Quarter(ElongationAt(nutation, static_cast<double>(to)));
    if (first == last) return std::nullopt;
    // The elongation grows about 12 degrees a day: the day crosses the start of one quarter.
    const double target = last * 90.0;
    double lo = static_cast<double>(from), hi = static_cast<double>(to);
    while (hi - lo > 0.5) {
        const double mid = 0.5 * (lo + hi);
        if (SignedDegrees(ElongationAt(nutation, mid) - target) < 0.0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    static constexpr MoonPhase kPrincipal[] = {MoonPhase::kNew, MoonPhase::kFirstQuarter,
                                               MoonPhase::kFull, MoonPhase::kLastQuarter};
    return PhaseInstant{kPrincipal[last], 0.5 * (lo + hi)};
}

MoonPhase CivilDayPhase(const std::optional<PhaseInstant>& principal, double elongation) {
    if (principal) return principal->phase;
    static constexpr MoonPhase kBetween[] = {MoonPhase::kWaxingCrescent, MoonPhase::kWaxingGibbous,
                                             MoonPhase::kWaningGibbous, MoonPhase::kWaningCrescent};
    return kBetween[Quarter(elongation)];
}

bool HasTide(const places::Place& place) {
    return place.station != nullptr || place.noaa.station != nullptr;
}

TideDayRequest TideRequestOf(const places::Place& place) {
    return {place.station, place.timeDifference, place.heightRatio, place.noaa.station};
}

std::optional<int> DayForecast::DayLengthMinutes() const {
    if (!sunrise || !sunset || *sunset < *sunrise) return std::nullopt;
    return static_cast<int>((platform::NearestMinute(*sunset) - platform::NearestMinute(*sunrise)) /
                            60);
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
    return ComputeForecastDays(place, date, 1, localTime, caches, scores);
}

ForecastResult ComputeForecast(const places::Place& place, const platform::CivilDate& first,
                               int dayCount, const platform::LocalTimeConversion& localTime,
                               astro::AstroCaches& caches) {
    DayScores scores(place, localTime, caches);
    return ComputeForecastDays(place, first, dayCount, localTime, caches, scores);
}

ForecastResult ComputeForecastDays(const places::Place& place, const platform::CivilDate& first,
                                   int dayCount, const platform::LocalTimeConversion& localTime,
                                   astro::AstroCaches& caches, DayScores& scores) {
    ForecastResult result;
    if (dayCount < 1 || dayCount > 366) {
        result.error = "the number of days must lie between 1 and 366";
        return result;
    }
    const platform::CivilDate last = platform::AddDays(first, dayCount - 1);
    for (const platform::CivilDate& date : {first, last}) {
        const astro::EventsInputError problem = astro::CheckEventsInput(place.coordinates, date);
        if (problem != astro::EventsInputError::kNone) {
            result.error = astro::DescribeEventsInputError(problem);
            return result;
        }
    }
    const std::vector<astro::EditionDay> days =
        astro::ComputeEditionDays(place.coordinates, first, dayCount, localTime, caches);
    if (days.size() != static_cast<std::size_t>(dayCount)) {
        result.error = "no events for this input";
        return result;
    }
    const TideDayRequest tide = TideRequestOf(place);
    for (const astro::EditionDay& edition : days) {
        DayForecast d = FromEditionDay(place, edition, localTime, caches);
        const platform::CivilDate& date = d.date;
        // The rating and best times from the same day's events.
        const std::optional<DayCurve> curve =
            ComputeDayCurve(edition.window, localTime, date.year, date.month, date.day,
                            HasTide(place) ? &tide : nullptr);
        const std::optional<SeasonRating> rating = RateInSeason(scores, date);
        if (!curve || !rating) {
            result.error = "no tide for this day";
            result.days.clear();
            return result;
        }
        d.score = DayScore(*curve);
        d.rating = *rating;
        d.stars = rating->stars;
        d.best = BestWindows(*curve);
        if (HasTide(place)) {
            d.tideStation = true;
            d.tideMarks = place.noaa.station != nullptr;
            std::string why;
            const std::optional<std::vector<TideExtreme>> tides = DayTideExtremes(
                tide, date.year, date.month, date.day, localTime, &why, &d.tideRangeFeet);
            if (!tides) {
                result.error = why;
                result.days.clear();
                return result;
            }
            d.tides = *tides;
        }
        d.reasons = DayReasons(d, localTime, caches.nutation);
        result.days.push_back(std::move(d));
    }
    result.ok = true;
    return result;
}

}  // namespace veruda::forecast
