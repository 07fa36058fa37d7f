// One drawing of the chart: the frame, the 638 six-minute steps that build the activity curve
// and draw the ruler, the bars and the tide, then axes, legend, smoothing and the curve.
#include <algorithm>
#include <cmath>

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
    TimeLoopState loop;
    loop.base = DayBase(events_.days[0]);
    // One unit of the scaled tide height is one row of a 480-row screen on every class.
    loop.tideFactor = heightRatio_ / 100.0f * pixelsPerUnit_ * 480.0f / state_.maxY;
    const int lastStep = state_.maxX - 1;
    for (int i = 1; i <= lastStep; ++i) {
        PollKeyboard();
        curve_[i] += loop.base;
        const platform::LocalDateTime local =
            inputs_.localTime.ToLocal(calendar::StepTime(chartStart_, i));
        clockTexts_[static_cast<std::size_t>(i - 1)] =
            calendar::StepClockText(inputs_.localTime, chartStart_, i);
        if (TideMode()) TideStep(i, loop);
        if (local.minute == 0 && local.hour % 2 == 0) HourStep(i, local.hour, loop);
        const double t = DayClock(local, loop);
        const astro::DayEntry& day = events_.days[static_cast<std::size_t>(loop.k)];
        MoonStep(i, t, day, loop);
        SunStep(i, t, day, loop);
    }
    if (loop.sunOpen) AddOpenSunriseBump(curve_, loop.sunRise);
}

double ChartScreen::DayClock(const platform::LocalDateTime& local, TimeLoopState& loop) {
    // On the night the clocks go back an hour repeats; the rise and set tests keep to the
    // latest time of the day so far, so an event in that hour happens once, not twice.
    const double t = local.hour + local.minute / 60.0;
    if (loop.clockDay != loop.k) loop.clockDay = loop.k, loop.latestClock = t;
    loop.latestClock = std::max(loop.latestClock, t);
    return loop.latestClock;
}

void ChartScreen::TideStep(int i, TimeLoopState& loop) {
    const ChartLayout& layout = Layout();
    const float h = tide_.NextTideHeight();
    const int y = static_cast<int>(h * loop.tideFactor);
    // Kept inside the chart area: between the ruler and the chart bottom.
    const int tideY = std::clamp(y * state_.maxY / 480 + layout.baselineY + TideOffset(),
                                 layout.rulerLineY + 1, static_cast<int>(layout.chartBottomY));
    if (i >= 21) {
        if (y - loop.y1 > 1) {  // falling fast
            curve_[i] += 3.0f;
            DrawTideShading(i, tideY);
        } else if (loop.y1 - y > 1) {  // rising fast
            curve_[i] += 5.0f;
            DrawTideShading(i, tideY);
        }
        if ((loop.h1 > h && loop.h1 > loop.h2) || (loop.h1 < h && loop.h1 < loop.h2))
            DrawExtremeMark(i - 1);
    }
    loop.y1 = y;
    graphics_.putpixel(i, tideY, bgi::LightBlue);
    loop.h2 = loop.h1;
    loop.h1 = h;
}

void ChartScreen::HourStep(int i, int hour, TimeLoopState& loop) {
    if (hour == 0 && loop.k < 3) {
        ++loop.k;
        loop.base = DayBase(events_.days[static_cast<std::size_t>(loop.k)]);
    }
    DrawHourMark(i, hour, loop.k);
}

void ChartScreen::MoonStep(int i, double t, const astro::DayEntry& day, TimeLoopState& loop) {
    const bool moonUp = i != kLastStep && MoonIsUp(day.moonrise, day.moonset, t);
    if (moonUp) {
        DrawMoonBar(i);
        if (!loop.moonOpen) {
            loop.moonOpen = true;
            loop.moonRise = i;
            loop.moonRiseDay = loop.k;
        }
    } else if (loop.moonOpen) {
        DrawMoonLabels(loop.moonRise, i, loop.moonRiseDay, loop.k);
        AddMoonBumps(curve_, loop.moonRise, i, loop.previousSet, loop.hasPreviousSet,
                     events_.days[static_cast<std::size_t>(loop.moonRiseDay)].moonNearness,
                     day.moonNearness);
        loop.previousSet = i;
        loop.hasPreviousSet = true;
        loop.moonOpen = false;
    }
}

void ChartScreen::SunStep(int i, double t, const astro::DayEntry& day, TimeLoopState& loop) {
    if (SunIsUp(day.sunrise, day.sunset, t)) {
        DrawSunBar(i);
        if (!loop.sunOpen) {
            loop.sunOpen = true;
            loop.sunRise = i;
        }
    } else if (loop.sunOpen) {
        if (i > 80) DrawSunLabels(loop.sunRise, i, loop.k);
        AddSunBumps(curve_, loop.sunRise, i);
        loop.sunOpen = false;
    }
}

}  // namespace veruda::chart
