#include "tides/tide_report.h"

#include <cstdio>

#include "platform/clock_text.h"
#include "platform/csv.h"
#include "platform/place_fields.h"
#include "platform/text_codec.h"
#include "tides/node_factors.h"
#include "tides/tide_predictor.h"

namespace veruda::tides {

namespace {

std::string Feet(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

std::string DateText(const TideReportRequest& request) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", request.year, request.month + 1,
                  request.day);
    return text;
}

}  // namespace

std::optional<TideReportFormat> ParseTideReportFormat(std::string_view word) {
    if (word == "text") return TideReportFormat::kText;
    if (word == "csv") return TideReportFormat::kCsv;
    if (word == "json") return TideReportFormat::kJson;
    return std::nullopt;
}

TideRows BuildTideRows(const TideReportRequest& request,
                       const platform::LocalTimeConversion& localTime) {
    TideRows result;
    if (request.station == nullptr) {
        result.error = "\"" + request.placeName + "\" is not a tide station";
        return result;
    }
    if (request.year < kFirstTideYear || request.year > kLastTideYear) {
        result.error = "tide predictions are made for the years " + std::to_string(kFirstTideYear) +
                       " to " + std::to_string(kLastTideYear);
        return result;
    }
    TidePredictor predictor;
    if (!predictor.PrepareTide(*request.station, request.timeDifference, request.month, request.day,
                               request.year)) {
        result.error = "no such day: " + DateText(request);
        return result;
    }
    std::int64_t start = calendar::ChartStart(localTime, request.month, request.day, request.year);
    result.rows.reserve(calendar::kChartSteps);
    for (int step = 1; step <= calendar::kChartSteps; ++step) {
        TideReportRow row;
        row.step = step;
        row.clock = calendar::StepClockText(localTime, start, step);
        const platform::LocalDateTime local = localTime.ToLocal(calendar::StepTime(start, step));
        row.zone = local.zone;
        row.utcOffset = local.utcOffset;
        row.time = platform::IsoLocalMinute(localTime, calendar::StepTime(start, step));
        row.referenceFeet = predictor.NextTideHeight();
        row.placeFeet = static_cast<float>(row.referenceFeet * request.heightRatio / 100.0);
        result.rows.push_back(std::move(row));
    }
    result.ok = true;
    return result;
}

std::string FormatTideRows(const TideReportRequest& request, const std::vector<TideReportRow>& rows,
                           TideReportFormat format) {
    std::string out;
    char line[128];
    switch (format) {
        case TideReportFormat::kCsv:
            out = platform::CsvRecord({"step", "clock", "referenceFt", "placeFt", "time"});
            for (const TideReportRow& r : rows) {
                out += platform::CsvRecord({std::to_string(r.step), r.clock, Feet(r.referenceFeet),
                                            Feet(r.placeFeet), r.time});
            }
            break;
        case TideReportFormat::kJson:
            out = "{\"place\":{\"name\":" +
                  platform::JsonQuoted(platform::Cp437ToUtf8(request.placeName)) +
                  ",\"latitude\":" + platform::LatitudeDegreesText(request.latitude) +
                  ",\"longitude\":" + platform::LongitudeDegreesText(request.longitude) +
                  ",\"timeZone\":\"" + platform::ZoneNameOf(request.timeZone) +
                  "\"},\"forecastDate\":\"" + DateText(request) + "\",\"steps\":[";
            for (std::size_t k = 0; k < rows.size(); ++k) {
                const TideReportRow& r = rows[k];
                if (k > 0) out += ",";
                out += "{\"step\":" + std::to_string(r.step) +
                       ",\"clock\":" + platform::JsonQuoted(r.clock) +
                       ",\"referenceFt\":" + Feet(r.referenceFeet) +
                       ",\"placeFt\":" + Feet(r.placeFeet) + ",\"time\":\"" + r.time + "\"}";
            }
            out += "]}\n";
            break;
        case TideReportFormat::kText:
            out = "Tide at " + request.placeName + ", " + DateText(request) +
                  " (chart steps of 6 minutes from 16:00 standard time of the day before)\n";
            out += "step  clock       reference ft  place ft  time\n";
            for (const TideReportRow& r : rows) {
                std::snprintf(line, sizeof line, "%4d  %5s %-4.4s  %12.3f  %8.3f  %s\n", r.step,
                              r.clock.c_str(), r.zone.c_str(), static_cast<double>(r.referenceFeet),
                              static_cast<double>(r.placeFeet), r.time.c_str());
                out += line;
            }
            break;
    }
    return out;
}

TideReportResult WriteTideReport(const TideReportRequest& request, TideReportFormat format,
                                 const platform::LocalTimeConversion& localTime) {
    TideReportResult result;
    TideRows rows = BuildTideRows(request, localTime);
    if (!rows.ok) {
        result.error = rows.error;
        return result;
    }
    result.ok = true;
    result.text = FormatTideRows(request, rows.rows, format);
    return result;
}

}  // namespace veruda::tides
