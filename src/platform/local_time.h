#pragma once
// The local-time conversion: calendar time (seconds since 1970-01-01 00:00 UTC) to the
// local clock, the standard offset west of Greenwich, and the classic 24-character date
// text. Everything that needs the local clock (astronomy, tides, chart) takes one of these,
// so tests can pin the zone without touching the process environment.
#include <cstdint>
#include <string>

#include "platform/civil_calendar.h"

namespace veruda::platform {

struct LocalDateTime {
    int year = 1970;
    int month = 0;  // 0 = January
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 = Sunday
    int yearDay = 0;  // 0 = 1 January
    bool daylight = false;
    long utcOffset = 0;  // seconds east of UTC in force, daylight saving included
    std::string zone;    // the zone's abbreviation in force ("CST", "CDT"); may be empty
};

// "-05:00": an offset east of UTC in seconds as ISO 8601 writes it.
std::string UtcOffsetText(long secondsEast);

// The tz database zone of a time zone N hours west (5-10: America/New_York, America/Chicago,
// America/Denver, America/Los_Angeles, America/Anchorage, Pacific/Honolulu); nullptr for
// any other number.
const char* ZoneNameForHoursWest(int hoursWest);

class LocalTimeConversion {
  public:
    virtual ~LocalTimeConversion() = default;
    virtual LocalDateTime ToLocal(std::int64_t secondsSince1970) const = 0;
    // Seconds west of Greenwich of local standard time (positive in the Americas).
    virtual long OffsetWest() const = 0;
};

// "Tue Mar 15 00:00:00 1994": weekday, month, day, time and year, without a line end.
std::string DateText(const LocalDateTime& t);

// The C library's conversion, honouring TZ.
class SystemLocalTime final : public LocalTimeConversion {
  public:
    SystemLocalTime();
    LocalDateTime ToLocal(std::int64_t secondsSince1970) const override;
    long OffsetWest() const override;
};

// A fixed zone with or without the United States daylight-saving rule of the year in
// question, named EST/EDT, CST/CDT, MST/MDT, PST/PDT, AKST/AKDT, HST for 5-10 hours west
// (1987-2006: first Sunday of April to last Sunday of October; from 2007: second Sunday of March to
// first Sunday of November; before 1987: last Sunday of April to last Sunday of October), changing
// at 2:00 local time. Deterministic, for tests and tools.
class UsRuleLocalTime final : public LocalTimeConversion {
  public:
    UsRuleLocalTime(int standardHoursWest, bool observesDaylight);
    LocalDateTime ToLocal(std::int64_t secondsSince1970) const override;
    long OffsetWest() const override { return offsetWest_; }

  private:
    long offsetWest_;
    bool daylight_;
};

// The broken-down UTC date and time of calendar time t.
LocalDateTime UtcDateTime(std::int64_t secondsSince1970);

}  // namespace veruda::platform
