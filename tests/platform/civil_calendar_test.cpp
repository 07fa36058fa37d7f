#include "platform/civil_calendar.h"

#include <gtest/gtest.h>

namespace veruda::platform {
namespace {

TEST(CivilCalendar, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    } cases[] = {{1994, false}, {1996, true}, {1900, false}, {2000, true},
                 {2100, false}, {1600, true}, {2026, false}, {2028, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 1), c.leap ? 29 : 28) << c.year;
    }
    const int lengths1994[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m < 12; ++m) EXPECT_EQ(DaysInMonth(1994, m), lengths1994[m]) << m;
    // The month lengths and the day count are two forms of the same rule.
    for (int year = 1583; year <= 2400; ++year) {
        for (int m = 0; m < 12; ++m) {
            ASSERT_EQ(DaysFromCivil(year, m, 1) + DaysInMonth(year, m),
                      m < 11 ? DaysFromCivil(year, m + 1, 1) : DaysFromCivil(year + 1, 0, 1))
                << year << "-" << m + 1;
        }
    }
}

TEST(CivilCalendar, WeekdaysAndDaysOutsideTheMonth) {
    EXPECT_EQ(Weekday(1970, 0, 1), 4);    // Thursday
    EXPECT_EQ(Weekday(1969, 11, 31), 3);  // before 1970 too
    EXPECT_EQ(Weekday(1994, 0, 1), 6);    // Saturday
    EXPECT_EQ(Weekday(1994, 2, 15), 2);   // Tuesday
    EXPECT_EQ(Weekday(2026, 0, 1), 4);
    EXPECT_EQ(Weekday(1900, 0, 1), 1);  // Monday
    EXPECT_EQ(WeekdayFromDays(-7), 4);
    EXPECT_EQ(DaysFromCivil(1994, 0, 32), DaysFromCivil(1994, 1, 1));
    EXPECT_EQ(DaysFromCivil(1996, 1, 30), DaysFromCivil(1996, 2, 1));
    EXPECT_EQ(DaysFromCivil(1994, 0, 0), DaysFromCivil(1993, 11, 31));
}

}  // namespace
}  // namespace veruda::platform
