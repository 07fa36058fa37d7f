#pragma once
// The rating of a day and its best hours, read off the chart's own activity curve: the curve
// the chart draws against its "Best" scale (the freshwater or saltwater legend view, without
// the tide view's flow terms), smoothed as the chart smooths it and read on that scale.
#include <array>
#include <cstdint>
#include <vector>

#include "activity/activity_curve.h"
#include "astro/day_events.h"
#include "platform/local_time.h"

namespace veruda::forecast {

// Lowest scores of 2, 3 and 4 stars. Set once from the ratings of every day of 1994 and 2026
// at ten places across the state (tools/forecast/rating_thresholds.cpp): the top 10 % of
// those days have 4 stars, the next 25 % 3, the next 40 % 2 and the rest 1.
inline constexpr std::array<double, 3> kStarThresholds = {16.3, 24.8, 29.6};

// 1 to 4 stars for a score on the Best scale.
int StarsFor(double score, const std::array<double, 3>& thresholds = kStarThresholds);

// "★★☆☆" for 2 of 4 stars.
std::string StarText(int stars);

// The smoothed curve of one chart on the Best scale, with the time of each step.
struct DayCurve {
    activity::ActivityCurve best{};
    std::int64_t chartStart = 0;  // the time of step 1
    int firstStep = 0;            // the forecast day's steps, from its midnight to the next
    int lastStep = -1;
    std::int64_t StepTime(int step) const;
};

// The chart's curve for the forecast day (month 0 = January) from its day events.
DayCurve ComputeDayCurve(const astro::DayEvents& events,
                         const platform::LocalTimeConversion& localTime, int year, int month,
                         int day);

// The mean of the curve over the day's steps.
double DayScore(const DayCurve& curve);

struct BestWindow {
    std::int64_t peak = 0;  // step times
    std::int64_t start = 0;
    std::int64_t end = 0;
    double score = 0.0;  // the peak's value on the Best scale
};

// Up to `count` highest local maxima of the curve within the day, each with the span around
// it in which the curve stays at 80 % of the peak or above; a maximum inside the span of a
// higher one belongs to that window and is not counted again. Best first.
std::vector<BestWindow> BestWindows(const DayCurve& curve, int count = 3);

}  // namespace veruda::forecast
