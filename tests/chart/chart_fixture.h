#pragma once
// Pieces a chart test builds: a place resolved by name, the forecast day, scripted devices and
// the Central zone with the United States daylight rule (the gazetteer's zone).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_screen.h"
#include "places/place_report.h"
#include "platform/devices.h"
#include "platform/graphics_display.h"
#include "platform/local_time.h"
#include "support/recording_graphics_display.h"
#include "support/scripted_devices.h"

namespace veruda::chart::testing {

inline places::Locations LocationsAt(const std::string& name) {
    places::Locations locations;
    places::PlaceResolution p =
        places::ResolvePlace(name, *locations.gazetteer, locations.specialPlaces);
    EXPECT_TRUE(p.ok) << name << ": " << p.error;
    locations.selection = p.selection;
    EXPECT_TRUE(locations.LoadCurrentPlace());
    return locations;
}

class RecordingPrinter final : public ChartPrinter {
  public:
    std::string_view StatusMessage() override {
        ++asked;
        if (failuresLeft > 0) {
            --failuresLeft;
            return "Printer is not on line.";
        }
        return {};
    }
    PrintResult Dump(const bgi::Graphics& screen) override {
        ++dumps;
        dumped = screen.framebuffer();
        if (!dumpFailure.empty()) return {false, dumpFailure};
        return {true, "Printed to F0521.DAT"};
    }
    std::string dumpFailure;  // when set, every dump fails with this reason
    int failuresLeft = 0;
    int asked = 0;
    int dumps = 0;
    bgi::Framebuffer dumped;
};

// A chart with scripted devices for one place and day.
struct ChartRig {
    // station: the NOAA station a request chose (an empty one: none); null: the place's own.
    ChartRig(const std::string& place, int month, int day, int lines = 480,
             const tides::PlaceStation* station = nullptr)
        : locations(LocationsAt(place)), localTime(6, true) {
        dates.date.month = month;
        dates.date.day = day;
        dates.UpdateFirstWeekday();
        chart = std::make_unique<ChartScreen>(
            ChartDevices{display, keyboard, clock, mouse, nullptr, &printer},
            ChartInputs{locations, dates, localTime, caches, station}, lines);
    }
    const bgi::Framebuffer& Screen() const { return chart->Graphics().framebuffer(); }

    places::Locations locations;
    calendar::DateState dates{1994};
    platform::UsRuleLocalTime localTime;
    astro::AstroCaches caches;
    platform::ScriptedKeyboard keyboard;
    platform::FixedClock clock;
    platform::RecordingGraphicsDisplay display;
    textui::Mouse mouse;
    RecordingPrinter printer;
    std::unique_ptr<ChartScreen> chart;
};

// A chart of one place and day of a year, drawn up to its closing status (no key loop).
struct DrawnChart : ChartRig {
    DrawnChart(const std::string& place, int month, int day, int year = 1994, int lines = 480,
               const tides::PlaceStation* station = nullptr)
        : ChartRig(place, month, day, lines, station) {
        dates = calendar::DateState(year);
        dates.AdjustFebruary();
        dates.date.month = month;
        dates.date.day = day;
        dates.UpdateFirstWeekday();
        chart->OpenGraphics();
        chart->DrawPrediction();
    }
    std::vector<std::string> TextsAt(int y) const {
        std::vector<std::string> found;
        for (const platform::GraphicsText& t : chart->Graphics().texts())
            if (t.top == y) found.push_back(t.text);
        return found;
    }
    // The first text on the screen that begins so; null when none does.
    const platform::GraphicsText* TextStarting(std::string_view start) const {
        for (const platform::GraphicsText& t : chart->Graphics().texts())
            if (t.text.rfind(start, 0) == 0) return &t;
        return nullptr;
    }
};

}  // namespace veruda::chart::testing
