// Naming a place on the command line: the resolver walks every entry once per form it tries,
// and an unknown name also runs the name search and ranks its hits.
#include <benchmark/benchmark.h>

#include "places/name_search.h"
#include "places/place_resolver.h"

namespace {

using veruda::places::BuiltinGazetteer;
using veruda::places::SpecialPlaces;

void Resolve(benchmark::State& state, const char* text) {
    const SpecialPlaces special;
    for (auto _ : state) {
        auto r = veruda::places::ResolvePlace(text, BuiltinGazetteer(), special);
        benchmark::DoNotOptimize(r);
    }
}

void BM_ResolveExactName(benchmark::State& state) {
    Resolve(state, "Prattville");
}
BENCHMARK(BM_ResolveExactName)->Unit(benchmark::kMicrosecond);

void BM_ResolveNameAndArea(benchmark::State& state) {
    Resolve(state, "Maplewood, Madison M-N");
}
BENCHMARK(BM_ResolveNameAndArea)->Unit(benchmark::kMicrosecond);

void BM_ResolveUnknownWithSuggestions(benchmark::State& state) {
    Resolve(state, "Birmingam");
}
BENCHMARK(BM_ResolveUnknownWithSuggestions)->Unit(benchmark::kMicrosecond);

void BM_NameSearchMobile(benchmark::State& state) {
    for (auto _ : state) {
        auto r = veruda::places::SearchPlaces("Mobile", BuiltinGazetteer());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NameSearchMobile)->Unit(benchmark::kMicrosecond);

}  // namespace
