#include "tides/tide_report.h"

#include "tides/station_chart_tide.h"

#include "calendar/chart_time.h"
#include "platform/clock_text.h"
#include "tides/node_factors.h"
#include "tides/tide_predictor.h"

namespace veruda::tides {

namespace {

std::string YearsError() {
    return "tide predictions are made for the years " + std::to_string(kFirstTideYear) + " to " +
           std::to_string(kLastTideYear);
}

// The rows of the chart's steps of the day, heightAt(step) the reference height of each.
template <typename HeightAt>
TideRows StepRows(const platform::CivilDate& date, const platform::LocalTimeConversion& localTime,
                  int heightRatio, HeightAt heightAt) {
    TideRows result;
    const std::int64_t start = calendar::ChartStart(localTime, date.month, date.day, date.year);
    result.rows.reserve(calendar::kChartSteps);
    for (int step = 1; step <= calendar::kChartSteps; ++step) {
        TideReportRow row;
        row.step = step;
        row.clock = calendar::StepClockText(localTime, start, step);
        const platform::LocalDateTime local = localTime.ToLocal(calendar::StepTime(start, step));
        row.zone = local.zone;
        row.utcOffset = local.utcOffset;
        row.time = platform::IsoLocalMinute(localTime, calendar::StepTime(start, step));
        row.referenceFeet = heightAt(start, step);
        row.placeFeet = static_cast<float>(row.referenceFeet * heightRatio / 100.0);
        result.rows.push_back(std::move(row));
    }
    result.ok = true;
    return result;
}

}  // namespace

TideRows BuildTideRows(const TideStation& station, int timeDifference, int heightRatio,
                       const platform::CivilDate& date,
                       const platform::LocalTimeConversion& localTime) {
    TideRows result;
    if (date.year < kFirstTideYear || date.year > kLastTideYear) {
        result.error = YearsError();
        return result;
    }
    TidePredictor predictor;
    if (!predictor.PrepareTide(station, timeDifference, date.month, date.day, date.year)) {
        result.error = "no such day";
        return result;
    }
    return StepRows(date, localTime, heightRatio,
                    [&predictor](std::int64_t, int) { return predictor.NextTideHeight(); });
}

TideRows BuildStationTideRows(const NoaaStation& station, const platform::CivilDate& date,
                              const platform::LocalTimeConversion& localTime) {
    if (date.year < kFirstTideYear || date.year > kLastTideYear) {
        TideRows result;
        result.error = YearsError();
        return result;
    }
    std::vector<float> feet;
    return StepRows(date, localTime, 100, [&](std::int64_t start, int step) {
        if (feet.empty()) feet = ChartStepHeights(station, start, calendar::kChartSteps);
        return feet[static_cast<std::size_t>(step - 1)];
    });
}

}  // namespace veruda::tides
