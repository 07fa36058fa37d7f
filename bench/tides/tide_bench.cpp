// One chart's tide: PrepareTide and the 638 heights of its time loop.
#include <benchmark/benchmark.h>

#include "calendar/chart_time.h"
#include "platform/civil_calendar.h"
#include "tides/station_chart_tide.h"
#include "tides/station_tide.h"
#include "tides/tide_predictor.h"

namespace {

using veruda::tides::TidePredictor;

void BM_ChartTide1994(benchmark::State& state) {
    const veruda::tides::TideStation& station = veruda::tides::MobileRiverStation();
    for (auto _ : state) {
        TidePredictor tide;
        tide.PrepareTide(station, -139, 5, 21, 1994);
        float sum = 0;
        for (int i = 0; i < veruda::calendar::kChartSteps; ++i) sum += tide.NextTideHeight();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChartTide1994)->Unit(benchmark::kMicrosecond);

// Another year: the node factors and equilibrium arguments are computed first.
void BM_ChartTide2026(benchmark::State& state) {
    const veruda::tides::TideStation& station = veruda::tides::MobileRiverStation();
    for (auto _ : state) {
        TidePredictor tide;
        tide.PrepareTide(station, 0, 5, 21, 2026);
        float sum = 0;
        for (int i = 0; i < veruda::calendar::kChartSteps; ++i) sum += tide.NextTideHeight();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChartTide2026)->Unit(benchmark::kMicrosecond);

// A year and 31 days of highs and lows at a NOAA harmonic station (Mobile State Docks) and at
// a subordinate one (Bayou La Batre, from South Pass).
void NoaaTurns(benchmark::State& state, const char* id, int days) {
    const veruda::tides::NoaaStation& station = *veruda::tides::StationById(id);
    const double from = veruda::platform::DaysFromCivil(2027, 0, 1) * 86400.0;
    for (auto _ : state) {
        veruda::tides::StationTide tide(station);
        benchmark::DoNotOptimize(tide.Turns(from, from + days * 86400.0));
    }
}
BENCHMARK_CAPTURE(NoaaTurns, Mobile366, "8737048", 366)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoaaTurns, Mobile31, "8737048", 31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoaaTurns, BayouLaBatre366, "8739051", 366)->Unit(benchmark::kMillisecond);

// One current-edition chart's tide view (and rating's flow terms): the 638 step heights of a
// NOAA station, harmonic (Mobile State Docks) and subordinate (Bayou La Batre).
void NoaaChartSteps(benchmark::State& state, const char* id) {
    const veruda::tides::NoaaStation& station = *veruda::tides::StationById(id);
    const std::int64_t start = veruda::platform::DaysFromCivil(2027, 5, 20) * 86400 + 16 * 3600;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            veruda::tides::ChartStepHeights(station, start, veruda::calendar::kChartSteps));
}
BENCHMARK_CAPTURE(NoaaChartSteps, Mobile, "8737048")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NoaaChartSteps, BayouLaBatre, "8739051")->Unit(benchmark::kMicrosecond);

}  // namespace
