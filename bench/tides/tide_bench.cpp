// One chart's tide: PrepareTide and the 638 heights of its time loop.
#include <benchmark/benchmark.h>

#include "calendar/chart_time.h"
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

}  // namespace
