// The vertical scale after the time loop: its unit, eight labels, and in the tide view the
// zero line (the ocean's level, or a NOAA station's datum) and the local mean-sea-level line,
// with the NOAA station named; the legend where the mode has one.
#include <cstdio>
#include <string>

#include "chart/chart_screen.h"
#include "tides/station_chart_tide.h"

namespace veruda::chart {

void ChartScreen::DrawAxes() {
    const ChartLayout& layout = Layout();
    const bool classZero = state_.screenClass == 0;
    const bool tide = TideMode();
    graphics_.setcolor(bgi::LightGreen);
    if (classZero) graphics_.setusercharsize(1, 1, 3, 4);
    BodyFont();
    graphics_.settextjustify(bgi::LeftText, bgi::TopText);
    graphics_.outtextxy(4, layout.axisUnitY, tide ? "Height (ft)" : "Best");

    const int y0 = tide ? layout.baselineY + TideOffset() : 0;
    const int y1 =
        tide ? static_cast<int>(meanLevelFeet_ * pixelsPerUnit_ * heightRatio_ / 100.0f) + y0 : 0;
    // A NOAA station's datum and mean level fall anywhere on its scale; a height label they
    // would cover is left out, the line's name being the more useful of the two.
    const int rows = graphics_.textheight("0");
    const auto covered = [&](int y) {
        if (!tide || !station_.station) return false;
        for (int top : {y0 + 2, y1 - 10})
            if (y < top + rows && top < y + rows) return true;
        return false;
    };
    float v = fullScale_;
    float q = fullScale_;
    for (int n = 0; n < 8; ++n, v -= fullScale_ / 4, q -= fullScale_ / 8) {
        if (tide && n == 4) continue;  // the zero line carries "Ocean MSL"
        const int y = static_cast<int>(v * pixelsPerUnit_ + layout.baselineY);
        if (covered(y)) continue;
        char text[32];
        std::snprintf(text, sizeof text, tide ? "%+2.1f" : "%2.1f", tide ? v : q);
        graphics_.outtextxy(3, y, text);
    }

    if (tide) {
        const int x = classZero ? 27 : 8;
        graphics_.setcolor(bgi::LightCyan);
        graphics_.line(2, y0, state_.maxX - 1, y0);
        // A NOAA station's heights stand on its datum; the 1994 constants on the ocean's level.
        const std::string zero =
            station_.station ? std::string(tides::DatumShortName(tides::DatumOf(*station_.station)))
                             : std::string("Ocean MSL");
        graphics_.outtextxy(x, y0 + 2, zero);
        graphics_.setlinestyle(bgi::DashedLine, 0, bgi::NormWidth);
        graphics_.outtextxy(x, y1 - 10, "Local MSL");
        graphics_.line(2, y1, state_.maxX - 1, y1);
        graphics_.setlinestyle(bgi::SolidLine, 0, bgi::NormWidth);
        if (station_.station) DrawStationLine();
    }
    if (state_.displayMode == kInlandLegend || state_.displayMode == kCoastLegend)
        DrawSpeciesLegend();
    graphics_.settextjustify(bgi::CenterText, bgi::TopText);
}

}  // namespace veruda::chart
