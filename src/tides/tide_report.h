#pragma once
// The rows of one tide chart (step, clock text, reference-station and place heights, the
// date and time with its offset) and their text, CSV and JSON forms for the `veruda tide`
// sub-command. The command line finds the place and the local-time conversion and hands them over,
// for example:
//
//   TideReportRequest request{place.name, place.tideStation, place.timeDifference,
//                             place.heightRatio, month, day, year};
//   TideReportResult out = WriteTideReport(request, *ParseTideReportFormat(format), localTime);
//   if (!out.ok) { std::fprintf(stderr, "%s\n", out.error.c_str()); return 2; }
//   std::fputs(out.text.c_str(), stdout);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/chart_time.h"
#include "platform/local_time.h"
#include "tides/tide_station.h"

namespace veruda::tides {

enum class TideReportFormat { kText, kCsv, kJson };

// "text", "csv" or "json"; nothing for any other word.
std::optional<TideReportFormat> ParseTideReportFormat(std::string_view word);

struct TideReportRequest {
    std::string placeName;
    const TideStation* station = nullptr;  // null: the place is not a tide station
    int timeDifference = 0;                // hours x 100 + minutes
    int heightRatio = 100;                 // percent of the reference station's range
    int month = 0;                         // 0 = January
    int day = 1;
    int year = 0;
    // The place's coordinates for the JSON form: degrees x 100 + minutes, north and west
    // positive, and whole hours west.
    int latitude = 0;
    int longitude = 0;
    int timeZone = 0;
};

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

struct TideReportResult {
    bool ok = false;
    std::string error;
    std::string text;
};

// The chart's tide, one row per step, as the tide view of the chart computes it.
TideRows BuildTideRows(const TideReportRequest& request,
                       const platform::LocalTimeConversion& localTime);

std::string FormatTideRows(const TideReportRequest& request, const std::vector<TideReportRow>& rows,
                           TideReportFormat format);

TideReportResult WriteTideReport(const TideReportRequest& request, TideReportFormat format,
                                 const platform::LocalTimeConversion& localTime);

}  // namespace veruda::tides
