// The places' clocks: one conversion through the tz database (Abseil) against the fixed US
// rule and the C library's, over the steps of a chart.
#include <benchmark/benchmark.h>

#include "platform/zone_local_time.h"

namespace {

template <class Conversion>
void Convert(benchmark::State& state, const Conversion& clock) {
    std::int64_t t = 1'403'000'000;  // June 2014
    for (auto _ : state) {
        benchmark::DoNotOptimize(clock.ToLocal(t));
        t += 360;  // one chart step
    }
}

void BM_ZoneLocalTime(benchmark::State& state) {
    Convert(state, veruda::platform::ZoneLocalTime(6));
}
BENCHMARK(BM_ZoneLocalTime);

void BM_UsRuleLocalTime(benchmark::State& state) {
    Convert(state, veruda::platform::UsRuleLocalTime(6, true));
}
BENCHMARK(BM_UsRuleLocalTime);

void BM_SystemLocalTime(benchmark::State& state) {
    Convert(state, veruda::platform::SystemLocalTime());
}
BENCHMARK(BM_SystemLocalTime);

}  // namespace
