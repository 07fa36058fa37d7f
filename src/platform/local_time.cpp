#include "platform/local_time.h"

#include <cstdio>
#include <ctime>

namespace veruda::platform {

namespace {
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Day of month of the n-th (1-based) Sunday of a month, or of the last when n is 0.
int SundayOfMonth(int year, int month, int n) {
    int firstSunday = 1 + (7 - Weekday(year, month, 1)) % 7;
    if (n > 0) return firstSunday + 7 * (n - 1);
    int last = firstSunday;
    while (last + 7 <= DaysInMonth(year, month)) last += 7;
    return last;
}
// The abbreviations of US zones 5-10 hours west, standard and daylight.
const char* const kUsZones[][2] = {{"EST", "EDT"}, {"CST", "CDT"},   {"MST", "MDT"},
                                   {"PST", "PDT"}, {"AKST", "AKDT"}, {"HST", "HDT"}};

std::string FixedZoneName(long offsetWest, bool daylight) {
    const long hours = offsetWest / 3600;
    if (offsetWest % 3600 == 0 && hours >= 5 && hours <= 10)
        return kUsZones[hours - 5][daylight ? 1 : 0];
    return "UTC" + UtcOffsetText(-offsetWest + (daylight ? 3600 : 0));
}
}  // namespace

std::string UtcOffsetText(long secondsEast) {
    const long magnitude = secondsEast < 0 ? -secondsEast : secondsEast;
    char text[48];
    std::snprintf(text, sizeof text, "%c%02ld:%02ld", secondsEast < 0 ? '-' : '+', magnitude / 3600,
                  magnitude / 60 % 60);
    return text;
}

const char* ZoneNameForHoursWest(int hoursWest) {
    static const char* const kNames[] = {"America/New_York",  "America/Chicago",
                                         "America/Denver",    "America/Los_Angeles",
                                         "America/Anchorage", "Pacific/Honolulu"};
    return hoursWest >= 5 && hoursWest <= 10 ? kNames[hoursWest - 5] : nullptr;
}

LocalDateTime UtcDateTime(std::int64_t t) {
    LocalDateTime r;
    std::int64_t days = FloorDiv(t, 86400);
    std::int64_t secs = t - days * 86400;
    r.hour = static_cast<int>(secs / 3600);
    r.minute = static_cast<int>(secs / 60 % 60);
    r.second = static_cast<int>(secs % 60);
    r.weekday = WeekdayFromDays(days);
    const CivilDate date = CivilFromDays(days);
    r.year = date.year;
    r.month = date.month;
    r.day = date.day;
    r.yearDay = static_cast<int>(days - DaysFromCivil(r.year, 0, 1));
    r.daylight = false;
    return r;
}

std::string DateText(const LocalDateTime& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3s %.3s %2d %02d:%02d:%02d %d",
                  kWeekdays[((t.weekday % 7) + 7) % 7], kMonths[((t.month % 12) + 12) % 12], t.day,
                  t.hour, t.minute, t.second, t.year);
    return buffer;
}

SystemLocalTime::SystemLocalTime() {
    tzset();
}

LocalDateTime SystemLocalTime::ToLocal(std::int64_t secondsSince1970) const {
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return UtcDateTime(secondsSince1970);
    LocalDateTime r;
    r.year = tm.tm_year + 1900;
    r.month = tm.tm_mon;
    r.day = tm.tm_mday;
    r.hour = tm.tm_hour;
    r.minute = tm.tm_min;
    r.second = tm.tm_sec;
    r.weekday = tm.tm_wday;
    r.yearDay = tm.tm_yday;
    r.daylight = tm.tm_isdst > 0;
    r.utcOffset = tm.tm_gmtoff;
    r.zone = tm.tm_zone != nullptr ? tm.tm_zone : "";
    return r;
}

long SystemLocalTime::OffsetWest() const {
    return timezone;
}

UsRuleLocalTime::UsRuleLocalTime(int standardHoursWest, bool observesDaylight)
    : offsetWest_(standardHoursWest * 3600L), daylight_(observesDaylight) {}

LocalDateTime UsRuleLocalTime::ToLocal(std::int64_t t) const {
    std::int64_t standard = t - offsetWest_;
    if (!daylight_) {
        LocalDateTime r = UtcDateTime(standard);
        r.utcOffset = -offsetWest_;
        r.zone = FixedZoneName(offsetWest_, false);
        return r;
    }
    int year = UtcDateTime(standard).year;
    int startMonth, startDay, endMonth, endDay;
    if (year >= 2007) {
        startMonth = 2, startDay = SundayOfMonth(year, 2, 2);
        endMonth = 10, endDay = SundayOfMonth(year, 10, 1);
    } else if (year >= 1987) {
        startMonth = 3, startDay = SundayOfMonth(year, 3, 1);
        endMonth = 9, endDay = SundayOfMonth(year, 9, 0);
    } else {
        startMonth = 3, startDay = SundayOfMonth(year, 3, 0);
        endMonth = 9, endDay = SundayOfMonth(year, 9, 0);
    }
    // Changes at 2:00 standard time in spring and 2:00 daylight time (1:00 standard) in autumn.
    std::int64_t start = (DaysFromCivil(year, startMonth, startDay)) * 86400 + 2 * 3600;
    std::int64_t end = (DaysFromCivil(year, endMonth, endDay)) * 86400 + 1 * 3600;
    bool inDaylight = standard >= start && standard < end;
    LocalDateTime r = UtcDateTime(inDaylight ? standard + 3600 : standard);
    r.daylight = inDaylight;
    r.utcOffset = -offsetWest_ + (inDaylight ? 3600 : 0);
    r.zone = FixedZoneName(offsetWest_, inDaylight);
    return r;
}

}  // namespace veruda::platform
