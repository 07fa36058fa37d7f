// One drawing of the chart: the frame, the 638 six-minute steps that build the activity curve
// and draw the ruler, the bars and the tide, then axes, legend, smoothing and the curve.
#include <algorithm>

#include "calendar/chart_time.h"
#include "chart/chart_screen.h"
#include "chart/status_text.h"

namespace veruda::chart {

void ChartScreen::DrawPrediction() {
    DrawChartFrame();

    clockTexts_.assign(activity::kCurveColumns, std::string());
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
    // One unit of the scaled tide height is one row of a 480-row screen on every class.
    const float tideFactor = heightRatio_ / 100.0f * pixelsPerUnit_ * 480.0f / state_.maxY;
    activity::CurveWalk walk(events_, curve_, TideMode(), tideFactor);
    const int lastStep = state_.maxX - 1;
    for (int i = 1; i <= lastStep; ++i) {
        PollKeyboard();
        const platform::LocalDateTime local =
            inputs_.localTime.ToLocal(calendar::StepTime(chartStart_, i));
        clockTexts_[static_cast<std::size_t>(i - 1)] =
            calendar::StepClockText(inputs_.localTime, chartStart_, i);
        const float h = !TideMode()        ? 0.0f
                        : station_.station ? stationFeet_[static_cast<std::size_t>(i - 1)]
                                           : tide_.NextTideHeight();
        const activity::CurveStep step = walk.Advance(i, local, h);

        if (TideMode()) DrawTideStep(i, step);
        if (local.minute == 0 && local.hour % 2 == 0) DrawHourMark(i, local.hour, step.dayIndex);
        if (step.moonUp) {
            DrawMoonBar(i);
        } else if (step.moonClosed) {
            DrawMoonLabels(step.moonRise, i, step.moonRiseDay, step.dayIndex);
        }
        if (step.sunUp) {
            DrawSunBar(i);
        } else if (step.sunClosed && i > 80) {
            DrawSunLabels(step.sunRise, i, step.dayIndex);
        }
    }
    walk.Finish();
}

void ChartScreen::DrawTideStep(int i, const activity::CurveStep& step) {
    const ChartLayout& layout = Layout();
    // Kept inside the chart area: between the ruler and the chart bottom.
    const int tideY = std::clamp(step.tideY * state_.maxY / 480 + layout.baselineY + TideOffset(),
                                 layout.rulerLineY + 1, static_cast<int>(layout.chartBottomY));
    if (step.tideShaded) DrawTideShading(i, tideY);
    if (step.extremeBefore) DrawExtremeMark(i - 1);
    graphics_.putpixel(i, tideY, bgi::LightBlue);
}

}  // namespace veruda::chart
