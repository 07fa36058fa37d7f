#include "platform/civil_calendar.h"

namespace veruda::platform {

namespace {
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    return month == 1 && IsLeapYear(year) ? 29 : kCommonYearMonthDays[month];
}

std::int64_t DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's algorithm, months counted from March.
    int m = month + 1;
    std::int64_t y = year - (m <= 2 ? 1 : 0);
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::int64_t DaysFromCivil(const CivilDate& date) {
    return DaysFromCivil(date.year, date.month, date.day);
}

CivilDate CivilFromDays(std::int64_t days) {
    // The inverse of DaysFromCivil, by the same algorithm.
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m - 1, day};
}

CivilDate AddDays(const CivilDate& date, int days) {
    return CivilFromDays(DaysFromCivil(date) + days);
}

int WeekdayFromDays(std::int64_t daysSince1970) {
    return static_cast<int>(((daysSince1970 + 4) % 7 + 7) % 7);
}

int Weekday(int year, int month, int day) {
    return WeekdayFromDays(DaysFromCivil(year, month, day));
}

}  // namespace veruda::platform
