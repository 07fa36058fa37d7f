// The chart's time frame lives in the date module; the tide rows are its first user.
#include "calendar/chart_time.h"

#include <gtest/gtest.h>

namespace veruda::calendar {
namespace {

TEST(ChartTime, NewYearSecondsFollowTheLeapRule) {
    EXPECT_EQ(SecondsToNewYear(1970), 0);
    EXPECT_EQ(SecondsToNewYear(1990), 631152000);
    EXPECT_EQ(SecondsToNewYear(1994), 757382400);
    EXPECT_EQ(SecondsToNewYear(1969), -31536000);
    for (int year = 1901; year <= 2099; ++year) {
        ASSERT_EQ(SecondsToNewYear(year), platform::DaysFromCivil(year, 0, 1) * 86400) << year;
    }
}

TEST(ChartTime, DaysSinceNewYearCountsTheLeapDay) {
    EXPECT_EQ(DaysSinceNewYear(0, 1, 1994), 0);
    EXPECT_EQ(DaysSinceNewYear(2, 15, 1994), 73);
    EXPECT_EQ(DaysSinceNewYear(11, 31, 1994), 364);
    EXPECT_EQ(DaysSinceNewYear(11, 31, 1996), 365);
    EXPECT_EQ(DaysSinceNewYear(1, 29, 1996), 59);
    EXPECT_EQ(DaysSinceNewYear(2, 1, 2000), 60);
    EXPECT_EQ(DaysSinceNewYear(2, 1, 2100), 59);
}

TEST(ChartTime, OriginIsTheLocalStandardMidnightOfTheForecastDay) {
    platform::UsRuleLocalTime central(6, true);
    EXPECT_EQ(ChartOrigin(central, 0, 1, 1994), 757382400 + 21600);
    std::int64_t w = ChartOrigin(central, 2, 15, 1994);
    EXPECT_EQ(w, 757382400 + 21600 + 73 * 86400);
    EXPECT_EQ(platform::DateText(central.ToLocal(w)), "Tue Mar 15 00:00:00 1994");
    // 1 January 2026 is a Thursday; in 2028 29 February exists.
    EXPECT_EQ(platform::DateText(central.ToLocal(ChartOrigin(central, 0, 1, 2026))),
              "Thu Jan  1 00:00:00 2026");
    EXPECT_EQ(platform::DateText(central.ToLocal(ChartOrigin(central, 1, 29, 2028))),
              "Tue Feb 29 00:00:00 2028");
    EXPECT_EQ(ChartStart(central, 2, 15, 1994), w - 8 * 3600);
}

TEST(ChartTime, StepClockTexts) {
    platform::UsRuleLocalTime central(6, true);
    struct Case {
        int month, day, step;
        const char* text;
    };
    const Case cases[] = {
        {0, 15, 1, "16:00"},  {0, 15, 2, "16:06"},  {0, 15, 81, "0:00"},
        {0, 15, 80, "23:54"}, {0, 15, 638, "7:42"}, {5, 21, 1, "17:00"},  // daylight time
        {5, 21, 71, "0:00"},  {3, 3, 100, "1:54"},  {3, 3, 101, "3:00"},  // spring change
        {9, 30, 91, "1:00"},  {9, 30, 92, "1:06"},                        // autumn: 2:00 -> 1:00
        {0, 1, 1, "16:00"},
    };
    for (const Case& c : cases) {
        std::int64_t s = ChartStart(central, c.month, c.day, 1994);
        EXPECT_EQ(StepClockText(central, s, c.step), c.text)
            << c.month << "/" << c.day << " step " << c.step;
    }
    std::int64_t s = ChartStart(central, 0, 1, 1994);
    EXPECT_EQ(platform::DateText(central.ToLocal(s)), "Fri Dec 31 16:00:00 1993");
    EXPECT_EQ(StepTime(s, 638) - s, 637 * 360);
}

}  // namespace
}  // namespace veruda::calendar
