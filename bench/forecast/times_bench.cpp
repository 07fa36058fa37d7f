// 31 days of `veruda times` at a tide station: the engine's day events, the transits, the
// phase, the chart's activity curve and its smoothing (without the drawing), the tide's high
// and low waters, and the text and JSON reports. Target: at most 20 ms on one core.
#include <benchmark/benchmark.h>

#include <type_traits>

#include "forecast/day_forecast.h"
#include "forecast/forecast_report.h"
#include "forecast/ics_writer.h"
#include "places/place_report.h"
#include "platform/zone_local_time.h"

namespace {

using namespace veruda;

places::Place MobileRiver() {
    places::Locations locations;
    const places::PlaceResolution p =
        places::ResolvePlace("Mobile, Mobile River", *locations.gazetteer, locations.specialPlaces);
    locations.selection = p.selection;
    locations.LoadCurrentPlace();
    return places::PlaceOf(locations);
}

template <typename Clock>
void Times31Days(benchmark::State& state) {
    const places::Place place = MobileRiver();
    const Clock localTime = [] {
        if constexpr (std::is_same_v<Clock, platform::UsRuleLocalTime>) {
            return platform::UsRuleLocalTime(6, true);
        } else {
            return Clock();
        }
    }();
    for (auto _ : state) {
        astro::AstroCaches caches;
        const forecast::ForecastResult r =
            forecast::ComputeForecast(place, {2026, 5, 1}, 31, localTime, caches);
        if (!r.ok) {
            state.SkipWithError("no forecast");
            return;
        }
        std::string text = forecast::TimesText(place, r.days, localTime);
        std::string json = forecast::TimesJson(place, r.days, localTime);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(json.data());
    }
}

// The clock of the tests, and the C library's (TZ as the environment has it).
BENCHMARK_TEMPLATE(Times31Days, platform::UsRuleLocalTime)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Times31Days, platform::SystemLocalTime)->Unit(benchmark::kMillisecond);

// A year ahead in one calendar file, as `times --days 366 --format ics` makes it at a tide
// station on the place's own clock: periods, best times, tide turns and the Moon's quarters.
// Target: under a second.
void YearCalendar(benchmark::State& state) {
    const places::Place place = MobileRiver();
    const platform::ZoneLocalTime localTime(6);
    for (auto _ : state) {
        astro::AstroCaches caches;
        const forecast::ForecastResult r =
            forecast::ComputeForecast(place, {2026, 0, 1}, 366, localTime, caches);
        if (!r.ok) {
            state.SkipWithError("no forecast");
            return;
        }
        std::string ics = forecast::TimesIcs(place, r.days, localTime, 0);
        benchmark::DoNotOptimize(ics.data());
    }
}
BENCHMARK(YearCalendar)->Unit(benchmark::kMillisecond);

void OneDayForecast(benchmark::State& state) {
    const places::Place place = MobileRiver();
    const platform::UsRuleLocalTime localTime(6, true);
    astro::AstroCaches caches;
    for (auto _ : state) {
        const forecast::ForecastResult r =
            forecast::ComputeDayForecast(place, {2026, 5, 21}, localTime, caches);
        benchmark::DoNotOptimize(r.days.data());
    }
}
BENCHMARK(OneDayForecast)->Unit(benchmark::kMicrosecond);

}  // namespace
