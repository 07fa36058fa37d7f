#pragma once
// The rating of a day and its best hours, read off the chart's own activity curve: the curve
// the chart draws against its "Best" scale, smoothed as the chart smooths it and read on that
// scale. At a tide station the tide view's flow terms (fast rising and falling water) are
// added, as the tide view adds them, so the rating follows the tide there.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activity/activity_curve.h"
#include "astro/day_events.h"
#include "forecast/tide_extremes.h"
#include "platform/local_time.h"

namespace veruda::forecast {

// "★★☆☆" for 2 of 4 stars.
std::string StarText(int stars);

// The smoothed curve of one chart on the Best scale, with the time of each step.
struct DayCurve {
    activity::ActivityCurve best{};
    std::int64_t chartStart = 0;  // the time of step 1
    int firstStep = 0;            // the forecast day's steps, from its midnight to the next
    int lastStep = -1;
    bool withTide = false;  // the tide's flow terms are in the curve
    // Each term's share of DayScore: the day's mean of that term's smoothed curve. They add up
    // to the score, the smoothing being linear.
    std::array<double, activity::kCurveTermCount> termScores{};
    std::int64_t StepTime(int step) const;
    double Term(activity::CurveTerm term) const {
        return termScores[static_cast<std::size_t>(term)];
    }
};

// The chart's curve for the forecast day (month 0 = January) from its day events; with a
// tide station, the flow terms of that station's tide are included (the NOAA station's
// where the request has one, as the current edition's tide view draws it). Nothing when the tide
// cannot be prepared for the day.
std::optional<DayCurve> ComputeDayCurve(const astro::DayEvents& events,
                                        const platform::LocalTimeConversion& localTime, int year,
                                        int month, int day, const TideDayRequest* tide = nullptr);

// How many pixels of the tide view's scaled height a foot of reference height is: the
// chart's F on the 640 x 480 screen, where the flow terms are decided.
float TideFlowFactor(const tides::TideStation& station, int heightRatio);
// The same for a scale of fullScale feet (a NOAA station's, height ratio 100).
float TideFlowFactor(float fullScale, float heightRatio);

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
