// The four-day events of one chart: at most 4 x 2 x 11 body positions and four phases.
#include <benchmark/benchmark.h>

#include "astro/day_events.h"
#include "astro/moon_position.h"

namespace {

using namespace veruda::astro;

const PlaceCoordinates kPlace{3228, 8628, 6};

// As the chart calls it: the caches live on between charts.
void BM_ComputeDayEvents(benchmark::State& state) {
    veruda::platform::UsRuleLocalTime clock(6, true);
    AstroCaches caches;
    int month = 0;
    for (auto _ : state) {
        auto events = ComputeDayEvents(kPlace, {1994, month, 15}, clock, caches);
        benchmark::DoNotOptimize(events);
        month = (month + 1) % 12;
    }
}
BENCHMARK(BM_ComputeDayEvents)->Unit(benchmark::kMicrosecond);

// The same with the system's conversion, which goes through the C library's zone rules.
void BM_ComputeDayEventsSystemClock(benchmark::State& state) {
    veruda::platform::SystemLocalTime clock;
    AstroCaches caches;
    int month = 0;
    for (auto _ : state) {
        auto events = ComputeDayEvents(kPlace, {1994, month, 15}, clock, caches);
        benchmark::DoNotOptimize(events);
        month = (month + 1) % 12;
    }
}
BENCHMARK(BM_ComputeDayEventsSystemClock)->Unit(benchmark::kMicrosecond);

// One lunar position: the bulk of the work.
void BM_MoonPosition(benchmark::State& state) {
    double dj = 34505.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoonPosition(dj));
        dj += 0.01;
    }
}
BENCHMARK(BM_MoonPosition);

}  // namespace
