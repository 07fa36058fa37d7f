#pragma once
// The text, CSV and JSON forms of `veruda tide`: the chart's tide of one day at a tide
// station in its 638 steps (tides::BuildTideRows), one row a step.
#include <string>
#include <vector>

#include "places/place.h"
#include "platform/civil_calendar.h"
#include "tides/tide_report.h"

namespace veruda::forecast {

std::string TideStepsText(const places::Place& place, const platform::CivilDate& date,
                          const std::vector<tides::TideReportRow>& rows);
std::string TideStepsCsv(const std::vector<tides::TideReportRow>& rows);
// {"place":{...},"forecastDate":...,"steps":[{"step":1,"clock":...,"referenceFt":...,
//  "placeFt":...,"time":...}]} on one line.
std::string TideStepsJson(const places::Place& place, const platform::CivilDate& date,
                          const std::vector<tides::TideReportRow>& rows);

}  // namespace veruda::forecast
