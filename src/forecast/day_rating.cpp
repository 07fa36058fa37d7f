#include "forecast/day_rating.h"

#include <algorithm>
#include <string>

#include "activity/smooth_curve.h"
#include "calendar/chart_time.h"
#include "platform/clock_text.h"
#include "tides/harmonic_tide.h"
#include "tides/station_chart_tide.h"

namespace veruda::forecast {

std::string StarText(int stars) {
    std::string text;
    for (int n = 1; n <= 4; ++n) text += n <= stars ? "\u2605" : "\u2606";
    return text;
}

std::int64_t DayCurve::StepTime(int step) const {
    return calendar::StepTime(chartStart, step);
}

float TideFlowFactor(const tides::TideStation& station, int heightRatio) {
    // As the chart's tide view sets its scale, in the same single-precision steps.
    const float ratio = static_cast<float>(heightRatio);
    float fullScale = (station.range / 10.0f + station.meanLevel / 10.0f) * ratio / 100.0f;
    if (fullScale == 0.0f) fullScale = 1.0f;
    return TideFlowFactor(fullScale, ratio);
}

float TideFlowFactor(float fullScale, float heightRatio) {
    // The tide view's full scale spans 183 pixels of the 640 x 480 chart, upwards.
    constexpr float kCurveScale = -183.0f;
    const float pixelsPerFoot = kCurveScale / fullScale;
    constexpr float kMaxY = 479.0f;  // the 640 x 480 screen
    return heightRatio / 100.0f * pixelsPerFoot * 480.0f / kMaxY;
}

std::optional<DayCurve> ComputeDayCurve(const astro::DayEvents& events,
                                        const platform::LocalTimeConversion& localTime, int year,
                                        int month, int day, const TideDayRequest* tide) {
    DayCurve out;
    out.chartStart = calendar::ChartStart(localTime, month, day, year);
    tides::TidePredictor predictor;
    std::vector<float> stationFeet;  // a NOAA station's heights, the chart's tide view's
    float factor = 0.0f;
    if (tide && tide->noaa) {
        if (!tides::TideYearSupported(year)) return std::nullopt;
        stationFeet = tides::ChartStepHeights(*tide->noaa, out.chartStart, activity::kLastStep);
        factor = TideFlowFactor(tides::ChartScaleOf(*tide->noaa).fullScale, 100.0f);
        out.withTide = true;
    } else if (tide && tide->station) {
        if (!predictor.PrepareTide(*tide->station, tide->timeDifference, month, day, year))
            return std::nullopt;
        factor = TideFlowFactor(*tide->station, tide->heightRatio);
        out.withTide = true;
    }
    activity::CurveTerms terms{};
    out.best = activity::ComputeActivityCurve(
        {events, localTime, out.chartStart,
         out.withTide && stationFeet.empty() ? &predictor : nullptr, factor, &terms, stationFeet});
    activity::CurveSmoother smoother;
    smoother.SmoothCurve(out.best, activity::BestScaleFactor());

    const std::int64_t dayStart = platform::LocalToUtc(localTime, year, month, day);
    const platform::LocalDateTime next =
        platform::UtcDateTime((platform::DaysFromCivil(year, month, day) + 1) * 86400);
    const std::int64_t dayEnd = platform::LocalToUtc(localTime, next.year, next.month, next.day);
    for (int i = 1; i <= activity::kLastStep; ++i) {
        const std::int64_t t = out.StepTime(i);
        if (t < dayStart || t >= dayEnd) continue;
        if (out.firstStep == 0) out.firstStep = i;
        out.lastStep = i;
    }
    for (int k = 0; k < activity::kCurveTermCount; ++k) {
        DayCurve part;
        part.best = terms[static_cast<std::size_t>(k)];
        smoother.SmoothCurve(part.best, activity::BestScaleFactor());
        part.firstStep = out.firstStep;
        part.lastStep = out.lastStep;
        out.termScores[static_cast<std::size_t>(k)] = DayScore(part);
    }
    return out;
}

double DayScore(const DayCurve& curve) {
    double sum = 0.0;
    int n = 0;
    for (int i = curve.firstStep; i <= curve.lastStep; ++i, ++n) sum += curve.best[i];
    return n ? sum / n : 0.0;
}

std::vector<BestWindow> BestWindows(const DayCurve& curve, int count) {
    const activity::ActivityCurve& c = curve.best;
    std::vector<int> peaks;
    for (int i = std::max(curve.firstStep, 1); i <= curve.lastStep && i < activity::kLastStep;
         ++i) {
        if (c[i] > c[i - 1] && c[i] >= c[i + 1]) peaks.push_back(i);
    }
    std::stable_sort(peaks.begin(), peaks.end(), [&c](int a, int b) { return c[a] > c[b]; });

    std::vector<BestWindow> windows;
    std::vector<std::pair<int, int>> spans;
    for (int peak : peaks) {
        if (static_cast<int>(windows.size()) >= count) break;
        bool inside = false;
        for (auto [from, to] : spans) inside = inside || (peak >= from && peak <= to);
        if (inside) continue;
        const double floor = 0.8 * c[peak];
        const auto claimed = [&spans](int i) {
            for (auto [from, to] : spans)
                if (i >= from && i <= to) return true;
            return false;
        };
        // The span runs while the curve stays above 80 % of the peak, but a climb past the
        // peak's own height is the flank of a higher peak: it ends at the valley before that.
        const auto reach = [&](int step) {
            int end = peak, valley = peak;
            for (int i = peak + step;
                 i >= 1 && i <= activity::kLastStep && c[i] >= floor && !claimed(i); i += step) {
                if (c[i] > c[peak]) return valley;
                end = i;
                if (c[i] < c[valley]) valley = i;
            }
            return end;
        };
        const int from = reach(-1), to = reach(+1);
        spans.push_back({from, to});
        windows.push_back(
            {curve.StepTime(peak), curve.StepTime(from), curve.StepTime(to), c[peak]});
    }
    std::sort(windows.begin(), windows.end(),
              [](const BestWindow& a, const BestWindow& b) { return a.peak < b.peak; });
    return windows;
}

}  // namespace veruda::forecast
