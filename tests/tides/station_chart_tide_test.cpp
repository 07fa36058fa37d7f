// A NOAA station in the chart's tide view: its scale holds the station's tides.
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

}  // namespace
}  // namespace veruda::tides
