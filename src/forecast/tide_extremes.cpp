#include "forecast/tide_extremes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/chart_time.h"
#include "platform/clock_text.h"
#include "tides/node_factors.h"
#include "tides/station_tide.h"

namespace veruda::forecast {

namespace {
constexpr double kRadiansPerUnit = 2.0 * std::numbers::pi / tides::kUnitsPerTurn;
constexpr double kScanSeconds = 360.0;  // the chart's step: turns closer than this are one

// The highest less the lowest of a tide's six-minute heights from start to end.
template <typename Tide>
double HeightRange(Tide& tide, std::int64_t start, std::int64_t end) {
    double low = tide.HeightAt(static_cast<double>(start)), high = low;
    for (std::int64_t t = start; t <= end; t += static_cast<std::int64_t>(kScanSeconds)) {
        const double h = tide.HeightAt(static_cast<double>(t));
        low = std::min(low, h);
        high = std::max(high, h);
    }
    return high - low;
}
}  // namespace

bool HarmonicTide::Prepare(const tides::TideStation& station, int timeDifference, int month,
                           int day, int year, const platform::LocalTimeConversion& localTime) {
    if (!predictor_.PrepareTide(station, timeDifference, month, day, year)) return false;
    chartStart_ = calendar::ChartStart(localTime, month, day, year);
    meanLevel_ = station.meanLevel / 10.0;
    return true;
}

double HarmonicTide::HeightAt(double t) const {
    const double hours = predictor_.StartHours() + (t - static_cast<double>(chartStart_)) / 3600.0;
    double sum = 0.0;
    for (const tides::ActiveConstituent& c : predictor_.Active()) {
        sum += c.amplitude * std::cos((c.speed * hours + c.phase) * kRadiansPerUnit);
    }
    return sum + meanLevel_;
}

double HarmonicTide::RateAt(double t) const {
    const double hours = predictor_.StartHours() + (t - static_cast<double>(chartStart_)) / 3600.0;
    double sum = 0.0;
    for (const tides::ActiveConstituent& c : predictor_.Active()) {
        sum -= c.amplitude * c.speed * kRadiansPerUnit *
               std::sin((c.speed * hours + c.phase) * kRadiansPerUnit);
    }
    return sum;
}

std::vector<TideExtreme> FindTideExtremes(const HarmonicTide& tide, int heightRatio,
                                          std::int64_t from, std::int64_t to) {
    std::vector<TideExtreme> found;
    // A turn is where the rate changes sign; each such step is halved down to a second.
    double t0 = static_cast<double>(from) - 2.0 * kScanSeconds;
    double r0 = tide.RateAt(t0);
    while (t0 < static_cast<double>(to) + kScanSeconds) {
        const double t1 = t0 + kScanSeconds;
        const double r1 = tide.RateAt(t1);
        if ((r0 > 0.0 && r1 <= 0.0) || (r0 < 0.0 && r1 >= 0.0)) {
            double lo = t0, hi = t1;
            while (hi - lo > 1.0) {
                const double mid = 0.5 * (lo + hi);
                if ((tide.RateAt(mid) > 0.0) == (r0 > 0.0)) {
                    lo = mid;
                } else {
                    hi = mid;
                }
            }
            const double turn = 0.5 * (lo + hi);
            const std::int64_t shown = platform::NearestMinute(turn);
            if (shown >= from && shown < to)
                found.push_back({turn, r0 > 0.0, tide.HeightAt(turn) * heightRatio / 100.0});
        }
        t0 = t1;
        r0 = r1;
    }
    return found;
}

namespace {

// The turns of a NOAA station whose minute falls on the local day, and its range from the
// six-minute heights.
std::vector<TideExtreme> NoaaDayTurns(const tides::NoaaStation& station, int year, int month,
                                      int day, const platform::LocalTimeConversion& localTime,
                                      double* rangeFeet) {
    const std::int64_t start = platform::LocalToUtc(localTime, year, month, day);
    const platform::LocalDateTime next =
        platform::UtcDateTime((platform::DaysFromCivil(year, month, day) + 1) * 86400);
    const std::int64_t end = platform::LocalToUtc(localTime, next.year, next.month, next.day);
    tides::StationTide tide(station);
    std::vector<TideExtreme> found;
    for (const tides::TideTurn& t : tide.Turns(start - 30.0, end + 30.0)) {
        const std::int64_t shown = platform::NearestMinute(t.time);
        if (shown >= start && shown < end) found.push_back({t.time, t.high, t.feet, t.small});
    }
    if (rangeFeet) *rangeFeet = HeightRange(tide, start, end);
    return found;
}

}  // namespace

std::optional<std::vector<TideExtreme>> DayTideExtremes(
    const TideDayRequest& request, int year, int month, int day,
    const platform::LocalTimeConversion& localTime, std::string* error, double* rangeFeet) {
    auto fail = [error](std::string why) -> std::optional<std::vector<TideExtreme>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (request.station == nullptr && request.noaa == nullptr)
        return fail("the place is not a tide station");
    if (year < tides::kFirstTideYear || year > tides::kLastTideYear)
        return fail("tide predictions are made for the years " +
                    std::to_string(tides::kFirstTideYear) + " to " +
                    std::to_string(tides::kLastTideYear));
    if (request.noaa) return NoaaDayTurns(*request.noaa, year, month, day, localTime, rangeFeet);
    HarmonicTide tide;
    if (!tide.Prepare(*request.station, request.timeDifference, month, day, year, localTime))
        return fail("no such day");
    const std::int64_t start = platform::LocalToUtc(localTime, year, month, day);
    const platform::LocalDateTime next =
        platform::UtcDateTime((platform::DaysFromCivil(year, month, day) + 1) * 86400);
    const std::int64_t end = platform::LocalToUtc(localTime, next.year, next.month, next.day);
    if (rangeFeet) *rangeFeet = HeightRange(tide, start, end) * request.heightRatio / 100.0;
    return FindTideExtremes(tide, request.heightRatio, start, end);
}

}  // namespace veruda::forecast
