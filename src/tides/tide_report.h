#pragma once
// The rows of one tide chart: for each of its 638 steps the clock text, the reference-station
// and place heights, and the date and time with its offset, as the tide view of the chart
// computes them. The reports of `veruda tide` write them (forecast/tide_steps_report.h).
#include <string>
#include <vector>

#include "platform/civil_calendar.h"
#include "platform/local_time.h"
#include "tides/station_table.h"
#include "tides/tide_station.h"

namespace veruda::tides {

struct TideReportRow {
    int step = 0;
    std::string clock;
    std::string zone;    // the zone of the clock text ("CST", "CDT")
    long utcOffset = 0;  // seconds east of UTC at the step
    float referenceFeet = 0;
    float placeFeet = 0;
    std::string time;  // ISO 8601 on the local clock with its offset, to the minute
};

struct TideRows {
    bool ok = false;
    std::string error;
    std::vector<TideReportRow> rows;  // steps 1..638
};

// The chart's tide of the day at a place whose tide is the station's, timeDifference (hours
// x 100 + minutes) later and heightRatio percent of its range.
TideRows BuildTideRows(const TideStation& station, int timeDifference, int heightRatio,
                       const platform::CivilDate& date,
                       const platform::LocalTimeConversion& localTime);

// The current edition's chart tide of the day at a NOAA station: its own heights above its
// datum, as the tide view draws them (reference and place heights are the same).
TideRows BuildStationTideRows(const NoaaStation& station, const platform::CivilDate& date,
                              const platform::LocalTimeConversion& localTime);

}  // namespace veruda::tides
