// Three requests from words to a document, as a front end makes them: the four-day events,
// 31 days of times at a tide station, and a year's calendar file of the times.
#include <benchmark/benchmark.h>

#include "query/query.h"
#include "report/render.h"

namespace {

using namespace veruda;

// Resolving the words and rendering the report are both timed. The day is fixed, so results do not
// depend on when the benchmark runs; its month counts from 0, making 5 June, while the date words
// count from 1.
void Request(benchmark::State& state, query::Words words) {
    const platform::CivilDate today{2026, 5, 21};
    for (auto _ : state) {
        const query::Result<query::Query> q = query::ResolveQuery(words, today, {});
        if (!q) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError(q.error().message.c_str());
            return;
        }
        // Mode and format come from the resolved query, not from the raw words.
        const query::Result<report::Report> r = report::Render(q.value(), q.value().mode,
                                                               q.value().format);
        if (!r) {
            state.SkipWithError(r.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(r.value().bytes.data());
    }
}

query::Words WordsOf(query::Mode mode, const char* place, const char* date, const char* days,
                     const char* format) {
    query::Words w;
    w.mode = mode;
    w.place = place;
    w.date = date;
    w.days = days;
    w.format = format;
    return w;
}

void Events(benchmark::State& state) {
    Request(state, WordsOf(query::Mode::kEvents, "Prattville", "2026-06-21", "", "text"));
}
BENCHMARK(Events)->Unit(benchmark::kMicrosecond);

// June has 30 days, so the 31 run on to 1 July.
void Times31(benchmark::State& state) {
    Request(state,
            WordsOf(query::Mode::kTimes, "Mobile, Mobile River", "2026-06-01", "31", "text"));
}
BENCHMARK(Times31)->Unit(benchmark::kMillisecond);

// 2026 has 365 days, so the last of the 366 is 1 January 2027 and the request crosses into a
// second year.
void Ics366(benchmark::State& state) {
    Request(state, WordsOf(query::Mode::kTimes, "Mobile, Mobile River", "2026-01-01", "366", "ics"));
}
BENCHMARK(Ics366)->Unit(benchmark::kMillisecond);

}  // namespace
