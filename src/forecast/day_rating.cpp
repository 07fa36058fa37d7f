#include "forecast/day_rating.h"

#include <algorithm>
#include <string>

#include "activity/smooth_curve.h"
#include "calendar/chart_time.h"
#include "platform/clock_text.h"

namespace veruda::forecast {

int StarsFor(double score, const std::array<double, 3>& thresholds) {
    int stars = 1;
    for (double t : thresholds) stars += score >= t ? 1 : 0;
    return stars;
}

std::string StarText(int stars) {
    std::string text;
    for (int n = 1; n <= 4; ++n) text += n <= stars ? "\u2605" : "\u2606";
    return text;
}

std::int64_t DayCurve::StepTime(int step) const {
    return calendar::StepTime(chartStart, step);
}

DayCurve ComputeDayCurve(const astro::DayEvents& events,
                         const platform::LocalTimeConversion& localTime, int year, int month,
                         int day) {
    DayCurve out;
    out.chartStart = calendar::ChartStart(localTime, month, day, year);
    out.best = activity::ComputeActivityCurve({events, localTime, out.chartStart, nullptr, 0.0f});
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
        int from = peak, to = peak;
        while (from > 1 && c[from - 1] >= floor) --from;
        while (to < activity::kLastStep && c[to + 1] >= floor) ++to;
        spans.push_back({from, to});
        windows.push_back(
            {curve.StepTime(peak), curve.StepTime(from), curve.StepTime(to), c[peak]});
    }
    return windows;
}

}  // namespace veruda::forecast
