// A NOAA station in the chart's tide view: its scale holds the station's tides, its step
// heights are the station's.
#include "tides/station_chart_tide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/civil_calendar.h"
#include "tides/station_tide.h"

namespace veruda::tides {
namespace {

double YearStart(int year) {
    return static_cast<double>(platform::DaysFromCivil(year, 0, 1)) * 86400.0;
}

// Every high and low of three years lies inside the scale, and the highest fills a good part
// of it: the curve is neither cut off nor squeezed flat, at every station of the table.
TEST(StationChartTide, TheScaleHoldsEveryTurnOfThreeYears) {
    for (const NoaaStation& station : StationTable()) {
        StationTide tide(station);
        double top = 0;
        for (const TideTurn& t : tide.Turns(YearStart(2026), YearStart(2029)))
            top = std::max(top, std::fabs(t.feet));
        const StationChartScale scale = ChartScaleOf(station);
        EXPECT_LE(top, scale.fullScale) << station.id;
        EXPECT_GE(top, 0.5 * scale.fullScale) << station.id;
    }
}

// The step heights are the station's heights at the steps, carried by rotation: across the
// turn of a year (new constants) and at a subordinate station too.
TEST(StationChartTide, StepHeightsAreTheStationsHeights) {
    const std::int64_t start = platform::DaysFromCivil(2026, 11, 30) * 86400 + 22 * 3600;
    for (const char* id : {"8737048", "8739051", "8735181"}) {
        const NoaaStation& station = *StationById(id);
        const std::vector<float> feet = ChartStepHeights(station, start, 638);
        ASSERT_EQ(feet.size(), 638u);
        StationTide tide(station);
        for (int i = 1; i <= 638; ++i)
            ASSERT_NEAR(feet[static_cast<std::size_t>(i - 1)],
                        tide.HeightAt(static_cast<double>(start + (i - 1) * 360)), 1e-5)
                << id << " step " << i;
    }
}

}  // namespace
}  // namespace veruda::tides
