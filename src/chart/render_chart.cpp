#include "chart/render_chart.h"

#include "astro/astro_caches.h"
#include "calendar/forecast_date.h"
#include "chart/chart_screen.h"
#include "places/selection.h"

namespace veruda::chart {

namespace {

// No keys, no break, no waiting, nothing shown: the drawing runs straight through.
class NoKeys final : public platform::Keyboard {
  public:
    bool KeyWaiting() override { return false; }
    int ReadByte() override { return 27; }
    void WaitForInput() override {}
    bool TakeBreak() override { return false; }
};

class NoWaitClock final : public platform::Clock {
  public:
    void Sleep(int) override {}
    platform::CivilDate Today(const platform::LocalTimeConversion&) override { return {}; }
};

class Headless final : public platform::GraphicsDisplay {
  public:
    bool EnterGraphics(const std::uint8_t*, int, int) override { return true; }
    void LeaveGraphics() override {}
};

}  // namespace

std::string RenderChartImage(places::Locations& locations, const ChartRequest& request,
                             const platform::LocalTimeConversion& localTime,
                             bgi::Framebuffer& image, platform::GraphicsTexts* texts) {
    if (request.screenLines != 480 && request.screenLines != 350 && request.screenLines != 200)
        return "the screen height must be 480, 350 or 200";
    calendar::DateState dates(request.date.year);
    dates.AdjustFebruary();
    if (request.date.month < 0 || request.date.month > 11 || request.date.day < 1 ||
        request.date.day > dates.DaysIn(request.date.month))
        return "no such day in " + std::to_string(request.date.year);
    dates.date.month = request.date.month;
    dates.date.day = request.date.day;
    dates.UpdateFirstWeekday();

    const tides::PlaceStation station =
        ChartStationOf(locations, request.date.year, request.station);
    const DisplayMode initial =
        InitialMode(places::IsTideStation(locations.selection, *locations.gazetteer) ||
                    station.station != nullptr);
    const int mode = request.mode.value_or(initial);
    if (mode != initial && mode != ToggledMode(initial))
        return "display mode " + std::to_string(mode) + " is not offered for this place (" +
               std::to_string(initial) + " or " + std::to_string(ToggledMode(initial)) + ")";

    NoKeys keys;
    NoWaitClock clock;
    Headless display;
    textui::Mouse mouse;
    astro::AstroCaches caches;
    ChartScreen chart({display, keys, clock, mouse, nullptr, nullptr},
                      {locations, dates, localTime, caches, &station}, request.screenLines);
    try {
        ChartScreen::GraphicsSession session(chart);
        chart.OpenGraphics();
        chart.DrawPrediction();
        if (mode != initial) {
            // As "T" does it: the screen cleared, the same day events, the other mode.
            chart.SwitchDisplayMode();
            chart.DrawPrediction();
        }
        image = chart.Graphics().framebuffer();
        if (texts) *texts = chart.Graphics().texts();
    } catch (const GraphicsFailure& failure) {
        std::string why = failure.message;
        while (!why.empty() && (why.back() == '\n' || why.front() == ' '))
            why.erase(why.back() == '\n' ? why.size() - 1 : 0, 1);
        return why.empty() ? "graphics could not start" : why;
    }
    return {};
}

}  // namespace veruda::chart
