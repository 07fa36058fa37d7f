#include "tides/tide_report.h"

#include "calendar/chart_time.h"
#include "platform/clock_text.h"
#include "tides/node_factors.h"
#include "tides/tide_predictor.h"

namespace veruda::tides {

TideRows BuildTideRows(const TideStation& station, int timeDifference, int heightRatio,
                       const platform::CivilDate& date,
                       const platform::LocalTimeConversion& localTime) {
    TideRows result;
    if (date.year < kFirstTideYear || date.year > kLastTideYear) {
        result.error = "tide predictions are made for the years " + std::to_string(kFirstTideYear) +
                       " to " + std::to_string(kLastTideYear);
        return result;
    }
    TidePredictor predictor;
    if (!predictor.PrepareTide(station, timeDifference, date.month, date.day, date.year)) {
        result.error = "no such day";
        return result;
    }
    std::int64_t start = calendar::ChartStart(localTime, date.month, date.day, date.year);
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
        row.placeFeet = static_cast<float>(row.referenceFeet * heightRatio / 100.0);
        result.rows.push_back(std::move(row));
    }
    result.ok = true;
    return result;
}

}  // namespace veruda::tides
