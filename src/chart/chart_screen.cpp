// The frame around the chart: graphics start and end, the status bar, the "Working" box and
// the way out on Ctrl-C.
#include "chart/chart_screen.h"

#include "chart/status_text.h"
#include "places/selection.h"

namespace veruda::chart {

tides::PlaceStation ChartStationOf(const places::Locations& locations, int year,
                                   const tides::PlaceStation* given) {
    // The rule of the edition is the one the forecast follows; 1994 has no NOAA station.
    const places::Place place = places::ForEdition(places::PlaceOf(locations), year);
    if (place.noaa.nearest.station == nullptr) return {};
    return given ? *given : place.noaa;
}

ChartScreen::ChartScreen(ChartDevices devices, ChartInputs inputs, int screenLines)
    : devices_(devices), inputs_(inputs), graphics_(bgi::AdapterForLines(screenLines)) {}

void ChartScreen::ShowChart() {
    GraphicsSession session(*this);
    try {
        OpenGraphics();
        state_.reuseDayEvents = false;
        while (DrawChart()) {
        }
    } catch (const ChartBreak&) {
        state_.workingShown = false;
        throw;
    }
}

void ChartScreen::OpenGraphics() {
    using bgi::LinkedDriver, bgi::LinkedFont;
    if (graphics_.registerfarbgidriver(LinkedDriver::EgaVga) < 0 ||
        graphics_.registerfarbgidriver(LinkedDriver::Cga) < 0 ||
        graphics_.registerfarbgifont(LinkedFont::Triplex) < 0 ||
        graphics_.registerfarbgifont(LinkedFont::SansSerif) < 0 ||
        graphics_.registerfarbgifont(LinkedFont::Small) < 0)
        throw GraphicsFailure{1, ""};

    int driver = bgi::Detect, mode = 0;
    graphics_.initgraph(driver, mode, "");
    int result = graphics_.graphresult();
    if (result != bgi::grOk)
        throw GraphicsFailure{1, std::string(" Graphics System Error: ") +
                                     bgi::Graphics::grapherrormsg(result) + "\n"};
    graphics_.cleardevice();
    state_.textHeight = graphics_.textheight("H");
    state_.maxX = graphics_.getmaxx();
    state_.maxY = graphics_.getmaxy();
    // A terminal that cannot show pixels fails as a missing adapter would.
    const bgi::Framebuffer& fb = graphics_.framebuffer();
    if (!devices_.display.EnterGraphics(fb.Row(0), fb.Width(), fb.Height())) {
        graphics_.closegraph();
        throw GraphicsFailure{1, std::string(" Graphics System Error: ") +
                                     bgi::Graphics::grapherrormsg(bgi::grNotDetected) + "\n"};
    }
    displayEntered_ = true;
    devices_.display.ShowTexts(&graphics_.texts());
    const places::Locations& where = inputs_.locations;
    station_ = ChartStationOf(where, inputs_.dates.ForecastYear(), inputs_.station);
    state_.displayMode = InitialMode(places::IsTideStation(where.selection, *where.gazetteer) ||
                                     station_.station != nullptr);
}

void ChartScreen::CloseGraphics() {
    if (displayEntered_) devices_.display.LeaveGraphics();
    displayEntered_ = false;
    graphics_.closegraph();
    clockTexts_.clear();
    clockTexts_.shrink_to_fit();
}

void ChartScreen::PollKeyboard() {
    // The poll is where Ctrl-C is noticed during long computations; its answer is not used.
    devices_.keyboard.KeyWaiting();
    if (devices_.keyboard.TakeBreak()) throw ChartBreak{};
}

void ChartScreen::SetTextStyleOrStop(int font, int direction, int size) {
    graphics_.graphresult();
    graphics_.settextstyle(font, direction, size);
    int result = graphics_.graphresult();
    if (result != bgi::grOk) {
        // The session guard closes the screen while this unwinds.
        throw GraphicsFailure{1, std::string(" Graphics System Error: ") +
                                     bgi::Graphics::grapherrormsg(result) + "\n"};
    }
}

void ChartScreen::BodyFont() {
    if (state_.screenClass == 0) {
        SetTextStyleOrStop(bgi::SmallFont, bgi::HorizDir, 0);
        graphics_.setusercharsize(1, 1, 3, 4);
    } else {
        SetTextStyleOrStop(bgi::DefaultFont, bgi::HorizDir, 1);
    }
}

void ChartScreen::ShowStatus(std::string_view text) {
    PollKeyboard();
    const std::string shown = PlainStatusText(text);
    graphics_.setwritemode(bgi::CopyPut);
    graphics_.bar(1, Layout().statusTop, state_.maxX - 1, Layout().statusBottom);
    graphics_.setcolor(bgi::LightRed);
    graphics_.outtextxy(state_.maxX / 2, Layout().statusTop, shown);
}

void ChartScreen::ToggleWorking() {
    PollKeyboard();
    graphics_.setcolor(bgi::White);
    if (state_.workingShown) {
        graphics_.bar(state_.maxX - 66, 18, state_.maxX - 2, 25);
        state_.workingShown = false;
    } else {
        graphics_.outtextxy(state_.maxX - 34, 18, "Working");
        state_.workingShown = true;
    }
}

void ChartScreen::UseDayEvents(const astro::DayEvents& events) {
    events_ = events;
    state_.reuseDayEvents = true;
}

bool ChartScreen::DrawChart() {
    DrawPrediction();
    bool redraw = ChartKeyLoop();
    clockTexts_.clear();
    return redraw;
}

}  // namespace veruda::chart
