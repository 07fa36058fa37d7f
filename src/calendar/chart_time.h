#pragma once
// The chart's time frame: the local-standard midnight W that begins the forecast day, the
// chart start S at 16:00 local standard time of the day before, and the clock text that the
// chart shows for each of its six-minute steps. The tide predictor and the chart both count
// from here, so their steps line up.
#include <cstdint>
#include <string>

#include "platform/local_time.h"

namespace veruda::calendar {

// Steps of the chart's time loop (columns 1..638), six minutes apart.
inline constexpr int kChartSteps = 638;
inline constexpr int kStepSeconds = 360;

// Days from 1 January of the year to the given day (month 0 = January), 29 February counted
// in Gregorian leap years: 0 for 1 January.
int DaysSinceNewYear(int month, int day, int year);

// Seconds from 1970-01-01 00:00 UTC to 1 January of the year, 00:00 UTC, by the leap rule
// (757,382,400 for 1994).
std::int64_t SecondsToNewYear(int year);

// W: local-standard midnight that begins the forecast day, in seconds since 1970.
std::int64_t ChartOrigin(const platform::LocalTimeConversion& localTime, int month, int day,
                         int year);

// S: 16:00 local standard time of the day before the forecast day (the time of step 1).
std::int64_t ChartStart(const platform::LocalTimeConversion& localTime, int month, int day,
                        int year);

// Time of step i (1-based): S + (i - 1) x 360 s.
std::int64_t StepTime(std::int64_t chartStart, int step);

// "%d:%2.2d" of the local clock (daylight saving applied) at step i, e.g. "7:06", "16:00".
std::string StepClockText(const platform::LocalTimeConversion& localTime, std::int64_t chartStart,
                          int step);

}  // namespace veruda::calendar
