// A whole chart drawing into the framebuffer: astronomy, tide, time loop, axes and legend,
// smoothing and the curve. The chart's own pauses go to a clock that does not sleep.
#include <benchmark/benchmark.h>

#include "bgi/graphics.h"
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
    calendar::DateState dates{1994};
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

// The chart's frame: the rectangle around the whole screen, drawn once a chart.
void FrameRectangle(benchmark::State& state) {
    bgi::Graphics graphics;
    graphics.registerfarbgidriver(bgi::LinkedDriver::EgaVga);
    int driver = bgi::Detect, mode = 0;
    graphics.initgraph(driver, mode, "");
    graphics.setwritemode(bgi::XorPut);
    if (!graphics.IsOpen()) {
        state.SkipWithError("graphics did not start");
        return;
    }
    for (auto _ : state) {
        graphics.rectangle(0, 10, 639, 479);
        benchmark::DoNotOptimize(graphics.framebuffer().Row(10));
    }
}

BENCHMARK(FrameRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawChart, Inland, "Prattville")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawChart, TideStation, "Mobile, Mobile River")->Unit(benchmark::kMillisecond);

}  // namespace
