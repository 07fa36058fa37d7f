#pragma once
// The Gregorian calendar's rules, once for the whole program: leap years, month lengths,
// weekdays and day counts (proleptic, so any year works). They sit in the pure platform core
// because the local-time conversion here needs them, and the platform cannot use the
// calendar module above it; the calendar, the astronomy and the tides all reach them here.
#include <array>
#include <cstdint>

namespace veruda::platform {

// A day of the civil calendar, the one date type of the program. There is no default year:
// every date names its own.
struct CivilDate {
    int year = 0;
    int month = 0;  // 0 = January
    int day = 1;    // 1..31

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Month lengths of a common year, January first.
inline constexpr std::array<int, 12> kCommonYearMonthDays{31, 28, 31, 30, 31, 30,
                                                          31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year);

// Days in the month (0 = January, 0..11) of the year: February has 29 in leap years.
int DaysInMonth(int year, int month);

// Days from 1970-01-01 to the date (month 0 = January); linear in the day, so a day outside
// the month counts on into the next or back into the last.
std::int64_t DaysFromCivil(int year, int month, int day);

std::int64_t DaysFromCivil(const CivilDate& date);
// The date of a day count from 1970-01-01, and the date some days after (or before) another,
// across months and years.
CivilDate CivilFromDays(std::int64_t daysSince1970);
CivilDate AddDays(const CivilDate& date, int days);

// Weekday, 0 = Sunday, of a day count from 1970-01-01 (a Thursday), and of a date.
int WeekdayFromDays(std::int64_t daysSince1970);
int Weekday(int year, int month, int day);

}  // namespace veruda::platform
