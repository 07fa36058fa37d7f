/*
 * Writes one day's tide rows as an aligned text table, as CSV or as a single line of JSON. The
 * three writers take rows already worked out and keep their order, one record a row. Heights have
 * three decimals in all of them, through Feet in CSV and JSON and through the row format in the
 * text.
 */
#include "forecast/tide_steps_report.h"

#include <cstdio>

#include "forecast/events_report.h"
#include "forecast/forecast_report.h"
#include "platform/csv.h"
#include "platform/text_codec.h"

namespace veruda::forecast {

namespace {

std::string Feet(float value) {
    char text[32];
    // The float is widened for printf and rounded to three places, so 1.23456 becomes 1.235.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

}  // namespace

std::string TideStepsText(const places::Place& place, const platform::CivilDate& date,
                          const std::vector<tides::TideReportRow>& rows) {
    std::string out = "Tide at " + place.name + ", " + IsoDate(date) +
                      " (chart steps of 6 minutes from 16:00 standard time of the day before)\n";
    // Only a place with a NOAA station gets this line, which names the datum its heights are
    // measured from.
    if (place.noaa.station)
        out += tides::PlaceStationLine(place.noaa) + "; heights in feet above " +
               std::string(tides::DatumOf(*place.noaa.station)) + "\n";
    out += "step  clock       reference ft  place ft  time\n";
    char line[128];
    for (const tides::TideReportRow& r : rows) {
        // The widths match the heading above. The zone is padded or cut to four characters so that
        // a long one cannot push the heights out of line; CSV and JSON leave the zone out.
        std::snprintf(line, sizeof line, "%4d  %5s %-4.4s  %12.3f  %8.3f  %s\n", r.step,
                      r.clock.c_str(), r.zone.c_str(), static_cast<double>(r.referenceFeet),
                      static_cast<double>(r.placeFeet), r.time.c_str());
        out += line;
    }
    return out;
}

std::string TideStepsCsv(const std::vector<tides::TideReportRow>& rows) {
    // The header's fields must stay in the order of the records below.
    std::string out = platform::CsvRecord({"step", "clock", "referenceFt", "placeFt", "time"});
    for (const tides::TideReportRow& r : rows)
        out += platform::CsvRecord(
            {std::to_string(r.step), r.clock, Feet(r.referenceFeet), Feet(r.placeFeet), r.time});
    return out;
}

std::string TideStepsJson(const places::Place& place, const platform::CivilDate& date,
                          const std::vector<tides::TideReportRow>& rows) {
    std::string out = "{\"place\":" + PlaceWithStationJson(place) + ",\"forecastDate\":\"" +
                      IsoDate(date) + "\",\"steps\":[";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const tides::TideReportRow& r = rows[k];
        // The comma goes before every step but the first, so no rows give an empty array.
        if (k > 0) out += ",";
        // Heights go in unquoted, as JSON numbers.
        out += "{\"step\":" + std::to_string(r.step) +
               ",\"clock\":" + platform::JsonQuoted(r.clock) +
               ",\"referenceFt\":" + Feet(r.referenceFeet) + ",\"placeFt\":" + Feet(r.placeFeet) +
               ",\"time\":\"" + r.time + "\"}";
    }
    return out + "]}\n";
}

}  // namespace veruda::forecast
