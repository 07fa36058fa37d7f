// One drawing of the chart: the frame, the 638 six-minute steps that build the activity curve
// and draw the ruler, the bars and the tide, then axes, legend, smoothing and the curve.
#include <cmath>
#include <cstdio>

#include "calendar/chart_time.h"
#include "chart/chart_screen.h"
#include "chart/status_text.h"

namespace veruda::chart {

void ChartScreen::DrawPrediction() {
    DrawChartFrame();

    clockTexts_.assign(kCurveColumns, std::string());
    const ChartLayout& layout = Layout();
    graphics_.setcolor(bgi::Yellow);
    graphics_.outtextxy(58, layout.moonLabelY, "MOON");
    graphics_.outtextxy(582, layout.moonLabelY, "MOON");
    graphics_.setcolor(bgi::LightRed);
    graphics_.outtextxy(54, layout.sunTextY, "SUN");
    graphics_.outtextxy(586, layout.sunTextY, "SUN");
    graphics_.setwritemode(bgi::XorPut);

    RunTimeLoop();
    rawCurve_ = curve_;

    DrawAxes();
    ShowStatus(kSmoothingStatus);
    const double pixels = TideMode() ? layout.curveHeight : layout.curveHeight * 1.5;
    smoother_.SmoothCurve(curve_, pixels, [this] { ToggleWorking(); });
    DrawFinalCurve();
    ShowStatus(ClosingStatusText());
}

void ChartScreen::RunTimeLoop() {
    const astro::DayEvents& ev = events_;
    const int lastStep = state_.maxX - 1;
    const bool tide = TideMode();
    const ChartLayout& layout = Layout();

    int k = 0;
    float base = DayBase(ev.days[0]);
    bool moonOpen = false, sunOpen = false, hasPreviousSet = false;
    int moonRise = 0, moonRiseDay = 0, previousSet = 0, sunRise = 0;
    // One unit of the scaled tide height is one row of a 480-row screen on every class.
    const float tideFactor = heightRatio_ / 100.0f * pixelsPerUnit_ * 480.0f / state_.maxY;
    float h1 = 0.0f, h2 = 0.0f;
    int y1 = 0;

    for (int i = 1; i <= lastStep; ++i) {
        PollKeyboard();
        curve_[i] += base;

        const platform::LocalDateTime local =
            inputs_.localTime.ToLocal(calendar::StepTime(chartStart_, i));
        char clock[16];
        std::snprintf(clock, sizeof clock, "%d:%2.2d", local.hour, local.minute);
        clockTexts_[static_cast<std::size_t>(i - 1)] = clock;

        if (tide) {
            const float h = tide_.NextTideHeight();
            const int y = static_cast<int>(h * tideFactor);
            const int tideY = y * state_.maxY / 480 + layout.baselineY + TideOffset();
            if (i >= 21) {
                if (y - y1 > 1) {  // falling fast
                    curve_[i] += 3.0f;
                    DrawTideShading(i, tideY);
                } else if (y1 - y > 1) {  // rising fast
                    curve_[i] += 5.0f;
                    DrawTideShading(i, tideY);
                }
                if ((h1 > h && h1 > h2) || (h1 < h && h1 < h2)) DrawExtremeMark(i - 1);
            }
            y1 = y;
            graphics_.putpixel(i, tideY, bgi::LightBlue);
            h2 = h1;
            h1 = h;
        }

        if (local.minute == 0 && local.hour % 2 == 0) {
            if (local.hour == 0 && k < 3) {
                ++k;
                base = DayBase(ev.days[static_cast<std::size_t>(k)]);
            }
            DrawHourMark(i, local.hour, k);
        }

        const double t = local.hour + local.minute / 60.0;
        const astro::DayEntry& day = ev.days[static_cast<std::size_t>(k)];

        const bool moonUp = i != kLastStep && MoonIsUp(day.moonrise, day.moonset, t);
        if (moonUp) {
            DrawMoonBar(i);
            if (!moonOpen) {
                moonOpen = true;
                moonRise = i;
                moonRiseDay = k;
            }
        } else if (moonOpen) {
            DrawMoonLabels(moonRise, i, moonRiseDay, k);
            AddMoonBumps(curve_, moonRise, i, previousSet, hasPreviousSet,
                         ev.days[static_cast<std::size_t>(moonRiseDay)].moonNearness,
                         day.moonNearness);
            previousSet = i;
            hasPreviousSet = true;
            moonOpen = false;
        }

        if (SunIsUp(day.sunrise, day.sunset, t)) {
            DrawSunBar(i);
            if (!sunOpen) {
                sunOpen = true;
                sunRise = i;
            }
        } else if (sunOpen) {
            if (i > 80) DrawSunLabels(sunRise, i, k);
            AddSunBumps(curve_, sunRise, i);
            sunOpen = false;
        }
    }
    if (sunOpen) AddOpenSunriseBump(curve_, sunRise);
}

}  // namespace veruda::chart
