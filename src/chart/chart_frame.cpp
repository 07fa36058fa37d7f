// The frame of every drawing: scale, title, frame rectangle, day labels and chart start, the
// program title, the footer line, the astronomy and the moon line, the tide and the ruler.
#include <cstdio>

#include "calendar/chart_time.h"
#include "chart/chart_screen.h"

#include "astro/civil_day.h"
#include "chart/moon_line.h"
#include "chart/status_text.h"
#include "tides/station_chart_tide.h"

namespace veruda::chart {

void ChartScreen::DrawChartFrame() {
    const places::CurrentPlace& place = inputs_.locations.currentPlace;
    const int year = inputs_.dates.ForecastYear();
    const int month = inputs_.dates.date.month;
    const int day = inputs_.dates.date.day;

    state_.screenClass = ScreenClassFor(state_.maxY);
    const ChartLayout& layout = Layout();
    const bool classZero = state_.screenClass == 0;

    heightRatio_ = place.heightRatio;
    if (TideMode() && station_.station) {
        // A NOAA station's heights are its own, above its datum: no ratio, a scale of its own.
        const tides::StationChartScale scale = tides::ChartScaleOf(*station_.station);
        heightRatio_ = 100.0f;
        meanLevelFeet_ = scale.meanLevel;
        fullScale_ = scale.fullScale;
    } else if (TideMode()) {
        const tides::TideStation* station = place.tideConstants;
        meanLevelFeet_ = station ? station->meanLevel / 10.0f : 0.0f;
        const float range = station ? station->range / 10.0f : 0.0f;
        fullScale_ = (range + meanLevelFeet_) * heightRatio_ / 100.0f;
        if (fullScale_ == 0.0f) fullScale_ = 1.0f;  // a station without constants
    } else {
        fullScale_ = 100.0f;
    }
    pixelsPerUnit_ = layout.curveScale / fullScale_;

    curve_.fill(0.0f);
    devices_.clock.Sleep(500);

    char title[160];
    std::snprintf(title, sizeof title, "Chart of %s Predictions { %d }",
                  places::StripLeadingDot(place.placeName).c_str(), year);
    graphics_.setcolor(bgi::White);
    BodyFont();
    graphics_.settextjustify(bgi::CenterText, bgi::TopText);
    graphics_.outtextxy(state_.maxX / 2, 0, title);

    graphics_.setfillstyle(bgi::EmptyFill, bgi::Black);
    graphics_.setlinestyle(bgi::SolidLine, 0, bgi::NormWidth);
    graphics_.rectangle(0, classZero ? 8 : 10, state_.maxX, state_.maxY);

    // W: local-standard midnight that begins the forecast day; one label a day, then S.
    const platform::LocalTimeConversion& localTime = inputs_.localTime;
    std::int64_t w = calendar::ChartOrigin(localTime, month, day, year);
    for (int n = 1; n <= 2; ++n) {
        std::string text = platform::DateText(localTime.ToLocal(w));
        dayLabels_[static_cast<std::size_t>(n)] = "am " + text.substr(0, 10) + " pm";
        w += 86400;
    }
    dayLabels_[0].clear();
    dayLabels_[3].clear();
    chartStart_ = calendar::ChartStart(localTime, month, day, year);

    SetTextStyleOrStop(bgi::TriplexFont, bgi::HorizDir, layout.titleFontSize);
    if (classZero) graphics_.setusercharsize(1, 1, 1, 4);
    graphics_.outtextxy(state_.maxX / 2, classZero ? 9 : 16, "Vantreel's Veruda' Prediction");

    graphics_.line(1, layout.footerLineY, state_.maxX - 1, layout.footerLineY);
    BodyFont();

    ShowStatus(kAstronomyStatus);
    if (!state_.reuseDayEvents) {
        const astro::PlaceCoordinates where{place.latitude, place.longitude, place.timeZone};
        std::optional<astro::DayEvents> computed = astro::ComputeEditionDayEvents(
            where, {year, month, day}, localTime, inputs_.caches, [this] { ToggleWorking(); });
        // Input the engine refuses (a special place with impossible values) draws a chart
        // without Sun and Moon events rather than none.
        events_ = computed ? *computed : astro::DayEvents{};
    }
    DrawMoonLine();

    if (TideMode() && station_.station) {
        ShowStatus(kTideStatus);
        stationFeet_ = tides::ChartStepHeights(*station_.station, chartStart_, state_.maxX - 1);
    } else if (TideMode()) {
        ShowStatus(kTideStatus);
        static const tides::TideStation kNoStation{};
        const tides::TideStation& station = place.tideConstants ? *place.tideConstants : kNoStation;
        tide_.PrepareTide(station, place.timeDifference, month, day, year);
    } else {
        ShowStatus(kPredictionStatus);
    }

    graphics_.setcolor(bgi::Yellow);
    graphics_.line(1, layout.rulerLineY, state_.maxX - 1, layout.rulerLineY);
}

void ChartScreen::DrawMoonLine() {
    const bool classZero = state_.screenClass == 0;
    graphics_.setcolor(bgi::LightMagenta);
    if (classZero) graphics_.setusercharsize(3, 2, 3, 4);
    graphics_.outtextxy(
        state_.maxX / 2, Layout().moonTextLineY,
        MoonLineText(events_, astro::CountsCivilDays(inputs_.dates.ForecastYear())));
    if (classZero) graphics_.setusercharsize(1, 1, 3, 4);
}

}  // namespace veruda::chart
