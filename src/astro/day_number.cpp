#include "astro/day_number.h"

#include <cmath>
#include <cstdint>

namespace veruda::astro {

double DayNumber(int month, double day, int year) {
    int y = year < 0 ? year + 1 : year;
    int m = month;
    if (month < 3) {
        m = month + 12;
        y = y - 1;
    }
    // The Gregorian reform: 1582 October 4 was followed by October 15.
    int b = 0;
    bool julian = year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15.0)));
    if (!julian) {
        int a = y / 100;
        b = 2 - a + a / 4;
    }
    auto c = static_cast<std::int32_t>(y >= 0 ? 365.25 * y : 365.25 * y - 0.75);
    auto d = static_cast<std::int32_t>(30.6001 * (m + 1));
    return b + c - 694025 + d + day - 0.5;
}

CalendarInstant CalendarDate(double dayNumber) {
    // Far outside any calendar the year would not fit its integer.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 7.0e8) return CalendarInstant{};
    double d = dayNumber + 0.5;
    double i = std::floor(d);
    double f = d - i;
    if (i > -115860.0) {
        double a = std::floor(i / 36524.25 + 0.9983573) + 14.0;
        i = i + 1.0 + a - std::floor(a / 4.0);
    }
    double b = std::floor(i / 365.25 + 0.802601);
    double c = i - std::floor(365.25 * b + 0.750001) + 416.0;
    double g = std::floor(c / 30.6001);
    CalendarInstant r;
    r.month = static_cast<int>(g - 1.0);
    r.day = c - std::floor(30.6001 * g) + f;
    r.year = static_cast<int>(b + 1899.0);
    if (g > 13.5) r.month = static_cast<int>(g - 13.0);
    if (r.month < 2.5) r.year = static_cast<int>(b + 1900.0);
    if (r.year < 1) r.year = r.year - 1;
    return r;
}

double DayStart(double dayNumber) {
    return std::floor(dayNumber - 0.5) + 0.5;
}

double HoursIntoDay(double dayNumber) {
    return (dayNumber - DayStart(dayNumber)) * 24.0;
}

namespace {
constexpr double kUnixEpochDayNumber = 25567.5;  // 1970 January 1, 0h
}

double DayNumberOfInstant(double secondsSince1970) {
    return kUnixEpochDayNumber + secondsSince1970 / 86400.0;
}

double InstantOfDayNumber(double dayNumber) {
    return (dayNumber - kUnixEpochDayNumber) * 86400.0;
}

}  // namespace veruda::astro
