#include "tides/station_chart_tide.h"

#include <algorithm>
#include <cmath>

#include "calendar/chart_time.h"
#include "tides/station_tide.h"

namespace veruda::tides {

namespace {

// The sum of the amplitudes, with a tenth more for the node factors (the diurnals' reach
// 1.19, but their peaks and the others' seldom meet): over 2026-2028, near the top of the
// nodal cycle, the highest turn of every station stays within 0.92 of the scale.
constexpr double kSwingMargin = 1.1;
constexpr double kScaleStepFeet = 0.4;

struct HeightBounds {
    double low = 0, high = 0, mean = 0;  // feet above the datum
};

HeightBounds BoundsOf(const NoaaStation& station) {
    const NoaaStation& reference = ReferenceOf(station);
    const double units = reference.metres ? kFeetPerMetre : 1.0;
    double swing = 0;
    for (double a : reference.amplitude) swing += std::fabs(a) * units;
    swing *= kSwingMargin;
    const double mean = reference.meanLevel * units;
    HeightBounds b{mean - swing, mean + swing, mean};
    if (station.Subordinate()) {
        // The reference's highs and lows moved as the offsets move them; its mean level as
        // the mean of the two.
        const SubordinateOffsets& o = station.offsets;
        const double add = station.metres ? kFeetPerMetre : 1.0;
        b.high = b.high * o.highRatio + o.highAdd * add;
        b.low = b.low * o.lowRatio + o.lowAdd * add;
        b.mean = mean * 0.5 * (o.highRatio + o.lowRatio) + 0.5 * (o.highAdd + o.lowAdd) * add;
    }
    return b;
}

}  // namespace

StationChartScale ChartScaleOf(const NoaaStation& station) {
    const HeightBounds b = BoundsOf(station);
    const double reach = std::max({std::fabs(b.high), std::fabs(b.low), kScaleStepFeet});
    StationChartScale scale;
    scale.fullScale = static_cast<float>(std::ceil(reach / kScaleStepFeet - 1e-9) * kScaleStepFeet);
    scale.meanLevel = static_cast<float>(b.mean);
    return scale;
}

std::vector<float> ChartStepHeights(const NoaaStation& station, std::int64_t chartStart,
                                    int count) {
    StationTide tide(station);
    const std::vector<double> heights = tide.Heights(
        static_cast<double>(calendar::StepTime(chartStart, 1)), calendar::kStepSeconds, count);
    return std::vector<float>(heights.begin(), heights.end());
}

std::string_view DatumShortName(std::string_view datum) {
    if (datum == "Mean Lower Low Water" || datum == "Approximate Level of Mean Lower Low Water")
        return "MLLW";
    return datum;
}

}  // namespace veruda::tides
