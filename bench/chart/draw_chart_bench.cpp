// A whole chart drawing into the framebuffer: astronomy, tide, time loop, axes and legend,
// smoothing and the curve. The specified waits go to a clock that does not sleep.
#include <benchmark/benchmark.h>

#include "chart/chart_screen.h"
#include "places/place_report.h"
#include "support/recording_graphics_display.h"
#include "support/scripted_devices.h"

namespace {

using namespace veruda;

void DrawChart(benchmark::State& state, const char* placeName) {
    places::Locations locations;
    places::PlaceResolution p =
        places::ResolvePlace(placeName, *locations.gazetteer, locations.specialPlaces);
    if (!p.ok) {
        state.SkipWithError("place not found");
        return;
    }
    locations.selection = p.selection;
    locations.LoadCurrentPlace();
    calendar::DateState dates;
    dates.date = {5, 21, dates.FirstWeekday(5)};
    platform::UsRuleLocalTime localTime(6, true);
    astro::AstroCaches caches;
    platform::ScriptedKeyboard keyboard;
    platform::FixedClock clock;
    platform::RecordingGraphicsDisplay display;
    textui::Mouse mouse;
    chart::ChartScreen chart({display, keyboard, clock, mouse, nullptr, nullptr},
                             {locations, dates, localTime, caches}, 480);
    chart.OpenGraphics();
    for (auto _ : state) {
        chart.DrawPrediction();
        benchmark::DoNotOptimize(chart.Graphics().framebuffer().Row(0));
    }
}

BENCHMARK_CAPTURE(DrawChart, Inland, "Prattville")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawChart, TideStation, "Mobile, Mobile River")->Unit(benchmark::kMillisecond);

}  // namespace
