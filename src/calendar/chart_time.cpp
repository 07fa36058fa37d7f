#include "calendar/chart_time.h"

#include <cstdio>

namespace veruda::calendar {

int DaysSinceNewYear(int month, int day, int year) {
    if (month < 0) month = 0;
    if (month > 11) month = 11;
    return static_cast<int>(platform::DaysFromCivil(year, month, day) -
                            platform::DaysFromCivil(year, 0, 1));
}

std::int64_t SecondsToNewYear(int year) {
    return platform::DaysFromCivil(year, 0, 1) * 86400;
}

std::int64_t ChartOrigin(const platform::LocalTimeConversion& localTime, int month, int day,
                         int year) {
    return SecondsToNewYear(year) + localTime.OffsetWest() +
           static_cast<std::int64_t>(DaysSinceNewYear(month, day, year)) * 86400;
}

std::int64_t ChartStart(const platform::LocalTimeConversion& localTime, int month, int day,
                        int year) {
    // The chart frame advances W over the two labelled days and then steps back three days
    // and forward 16 hours: 16:00 of the day before the forecast day.
    std::int64_t afterLabels = ChartOrigin(localTime, month, day, year) + 2 * 86400;
    return afterLabels - 3 * 86400 + 57600;
}

std::int64_t StepTime(std::int64_t chartStart, int step) {
    return chartStart + static_cast<std::int64_t>(step - 1) * kStepSeconds;
}

std::string StepClockText(const platform::LocalTimeConversion& localTime, std::int64_t chartStart,
                          int step) {
    platform::LocalDateTime t = localTime.ToLocal(StepTime(chartStart, step));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%2.2d", t.hour, t.minute);
    return text;
}

}  // namespace veruda::calendar
