#pragma once
// The prediction chart: the graphics screen with its status bar and "Working" box, the chart
// drawing with its activity curve, and the key loop. One ChartScreen lives for the whole run
// (it is the chart's module state); the shell builds it from the pieces it owns.
//
//   chart::ChartScreen chart({display, keyboard, clock, mouse, mouseDriver, &printer},
//                            {locations, dates, localTime, caches}, screenLines);
//   try {
//       chart.ShowChart();
//   } catch (const chart::ChartBreak&) { /* the chart recovery point */ }
//   // chart::GraphicsFailure is caught by the entry point, which ends the program.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "activity/activity_curve.h"
#include "activity/smooth_curve.h"
#include "astro/astro_caches.h"
#include "astro/day_events.h"
#include "bgi/graphics.h"
#include "calendar/forecast_date.h"
#include "chart/chart_errors.h"
#include "chart/chart_layout.h"
#include "chart/chart_printer.h"
#include "chart/display_mode.h"
#include "places/current_place.h"
#include "platform/devices.h"
#include "platform/graphics_display.h"
#include "platform/local_time.h"
#include "textui/mouse.h"
#include "tides/station_lookup.h"
#include "tides/tide_predictor.h"

namespace veruda::chart {

struct ChartDevices {
    platform::GraphicsDisplay& display;
    platform::Keyboard& keyboard;
    platform::Clock& clock;
    textui::Mouse& mouse;                        // the latest mouse event
    textui::MouseDriver* mouseDriver = nullptr;  // its motion counters; none without a mouse
    ChartPrinter* printer = nullptr;             // "P" does nothing without one
};

struct ChartInputs {
    places::Locations& locations;
    calendar::DateState& dates;
    const platform::LocalTimeConversion& localTime;
    astro::AstroCaches& caches;
    // The current edition's NOAA station as a request chose it; none: the station within
    // reach of the place.
    const tides::PlaceStation* station = nullptr;
};

// The NOAA station whose tides the chart draws: none in the 1994 edition, else the one given,
// else the place's station within reach (the nearest station either way).
tides::PlaceStation ChartStationOf(const places::Locations& locations, int year,
                                   const tides::PlaceStation* given = nullptr);

struct ChartState {
    int maxX = 0;
    int maxY = 0;
    int textHeight = 0;  // of "H" right after graphics start; spaces the legend lines
    ScreenClass screenClass = 0;
    DisplayMode displayMode = kInlandLegend;
    bool reuseDayEvents = false;
    bool workingShown = false;
};

class ChartScreen {
  public:
    // screenLines is 480, 350 or 200; any other height is a display that cannot be opened.
    ChartScreen(ChartDevices devices, ChartInputs inputs, int screenLines);

    // The main menu's chart: opens graphics, draws, runs the keys, closes graphics. Throws
    // ChartBreak on Ctrl-C and GraphicsFailure when graphics cannot start.
    void ShowChart();

    // Graphics start and end. Open registers the linked-in drivers and fonts, opens the screen
    // and the display and chooses the display mode; Close leaves the display and the screen.
    void OpenGraphics();
    void CloseGraphics();
    // Leaves graphics however the scope ends.
    class GraphicsSession {
      public:
        explicit GraphicsSession(ChartScreen& chart) : chart_(chart) {}
        ~GraphicsSession() { chart_.CloseGraphics(); }
        GraphicsSession(const GraphicsSession&) = delete;
        GraphicsSession& operator=(const GraphicsSession&) = delete;

      private:
        ChartScreen& chart_;
    };

    // One whole drawing and its key loop; true when "T" asked for a redraw in the other mode
    // (the screen is then cleared and the day events are kept).
    bool DrawChart();
    // The drawing alone, up to the closing status text: frame, time loop, axes and legend,
    // smoothing, the final curve.
    void DrawPrediction();
    // Until the user leaves (false) or asks for the other display mode (true).
    bool ChartKeyLoop();

    void ShowStatus(std::string_view text);
    void ToggleWorking();
    void SetTextStyleOrStop(int font, int direction, int size);

    // Draws the next chart with these day events instead of computing them.
    void UseDayEvents(const astro::DayEvents& events);
    // What "T" does before the redraw: the other display mode, the screen cleared, the day
    // events kept, copy mode.
    void SwitchDisplayMode();

    const bgi::Graphics& Graphics() const { return graphics_; }
    const ChartState& State() const { return state_; }
    const ChartLayout& Layout() const { return LayoutFor(state_.screenClass); }
    const astro::DayEvents& Events() const { return events_; }
    // The NOAA station of the tide view (none: the 1994 constants, or no tide).
    const tides::PlaceStation& Station() const { return station_; }
    // The curve as drawn (smoothed, in pixels) and as summed before smoothing.
    const activity::ActivityCurve& Curve() const { return curve_; }
    const activity::ActivityCurve& RawCurve() const { return rawCurve_; }
    const activity::CurveSmoother& Smoother() const { return smoother_; }
    const std::array<std::string, 4>& DayLabels() const { return dayLabels_; }
    // Clock text of column x (1..638) of the current drawing.
    const std::string& ClockText(int x) const {
        return clockTexts_[static_cast<std::size_t>(x - 1)];
    }
    int CursorColumn() const { return cursorX_; }
    bool CursorDrawn() const { return cursorDrawn_; }

  private:
    void PollKeyboard();
    void BodyFont();
    bool TideMode() const { return state_.displayMode == kTideView; }
    int TideOffset() const { return state_.screenClass == 0 ? 5 : 0; }

    void DrawChartFrame();
    void DrawMoonLine();

    // The 638 steps of the time loop: the curve's walk, and what each step draws.
    void RunTimeLoop();
    void DrawTideStep(int i, const activity::CurveStep& step);
    void DrawTideShading(int i, int tideY);
    void DrawExtremeMark(int column);
    void DrawHourMark(int i, int hour, int dayIndex);
    void DrawMoonBar(int i);
    void DrawMoonLabels(int rise, int set, int riseDay, int setDay);
    void DrawSunBar(int i);
    void DrawSunLabels(int rise, int set, int day);
    void DrawAxes();
    void DrawStationLine();
    void DrawSpeciesLegend();
    void DrawFinalCurve();

    // The column the cursor starts at in the current edition (1..637, where a clock text
    // shows).
    int CursorStartColumn() const;
    void MoveCursor(int d);
    int MouseColumnsToMove(const textui::MouseEvent& mouse, int motion) const;
    void ShowCursorTime();
    bool PrintLoop();
    int WaitKey(bool& extended);

    ChartDevices devices_;
    ChartInputs inputs_;
    bgi::Graphics graphics_;
    ChartState state_;
    bool displayEntered_ = false;

    astro::DayEvents events_{};
    tides::TidePredictor tide_;
    tides::PlaceStation station_{};
    std::vector<float> stationFeet_;  // the NOAA station's heights of steps 1..638
    activity::ActivityCurve curve_{};
    activity::ActivityCurve rawCurve_{};
    activity::CurveSmoother smoother_;
    std::vector<std::string> clockTexts_;
    std::array<std::string, 4> dayLabels_;

    float fullScale_ = 100.0f;      // R
    float pixelsPerUnit_ = -1.83f;  // P
    float meanLevelFeet_ = 0.0f;    // M
    float heightRatio_ = 100.0f;
    std::int64_t chartStart_ = 0;  // S

    int cursorX_ = activity::kLastStep;
    bool cursorDrawn_ = false;
};

}  // namespace veruda::chart
