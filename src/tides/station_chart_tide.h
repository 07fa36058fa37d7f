#pragma once
// A NOAA station in the chart's tide view: its heights at the chart's six-minute steps and
// the scale they are drawn on. The chart draws them and the rating's flow terms read them,
// so both see the same tide.
//
//   const StationChartScale scale = ChartScaleOf(station);
//   std::vector<float> feet = ChartStepHeights(station, chartStart, 638);  // steps 1..638
#include <cstdint>
#include <string_view>
#include <vector>

#include "tides/station_table.h"

namespace veruda::tides {

struct StationChartScale {
    // Feet: the scale runs from -fullScale to +fullScale about the datum, a multiple of
    // 0.4 ft (its quarters are whole tenths) that holds every height the station can reach.
    float fullScale = 0.4f;
    float meanLevel = 0.0f;  // feet above the datum: the station's mean sea level
};

// The scale of a station: the same on every day, so that the flow terms' threshold (a
// pixel of the scale per step) does not move with the day's range.
StationChartScale ChartScaleOf(const NoaaStation& station);

// Heights in feet above the station's datum at steps 1..count of a chart whose step 1 is
// at chartStart (seconds since 1970).
std::vector<float> ChartStepHeights(const NoaaStation& station, std::int64_t chartStart, int count);

// The datum as the chart's zero line names it: "MLLW" for (approximate) Mean Lower Low Water,
// else the datum's own name.
std::string_view DatumShortName(std::string_view datum);

}  // namespace veruda::tides
