#include "date/date_screen.h"

#include "support/text_screen_fixture.h"

namespace veruda::date {
namespace {

using testing::TextScreenTest;
using textui::kDown;
using textui::kEnter;
using textui::kEsc;
using textui::kLeftKey;
using textui::kRightKey;
using textui::kUp;

// The leap rule itself is tested with the civil calendar (tests/platform).
TEST(ForecastDate, MonthLengthsAndFirstWeekdays) {
    DateState dates{1994};
    dates.AdjustFebruary();
    EXPECT_EQ(dates.ForecastYear(), 1994);
    EXPECT_EQ(dates.DaysIn(1), 28);
    const int expected[12] = {6, 2, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    for (int m = 0; m < 12; ++m) EXPECT_EQ(dates.FirstWeekday(m), expected[m]) << m;
    DateState leap(2028);
    leap.AdjustFebruary();
    EXPECT_EQ(leap.DaysIn(1), 29);
    EXPECT_EQ(DateState(2026).FirstWeekday(0), 4);  // 1 January 2026 is a Thursday

    platform::FixedClock clock({2024, 1, 29});
    leap.TakeTodaysDate(clock, platform::UsRuleLocalTime(6, true));
    EXPECT_EQ(leap.date.month, 1);
    EXPECT_EQ(leap.date.day, 29);
    // A 29 February taken into a common year is its 28th, a day the engine has.
    dates.TakeTodaysDate(clock, platform::UsRuleLocalTime(6, true));
    EXPECT_EQ(dates.date.month, 1);
    EXPECT_EQ(dates.date.day, 28);
    EXPECT_EQ(dates.date.firstWeekday, 2);
}

class DateScreenTest : public TextScreenTest {
  public:
    DateState dates{1994};
    textui::Fields fields{menus};
    int statusRedraws = 0;
    DateScreen dateScreen{dates, menus, fields, [this] { ++statusRedraws; }};

    void SetUp() override {
        menus.SetMenuColours(0x70, 0x6E, 0x4E);
        dates.AdjustFebruary();
    }
    void SetDate(int month, int day) {
        dates.date.month = month;
        dates.date.day = day;
        dates.UpdateFirstWeekday();
    }
    // The calendar cell of a day of the shown month.
    std::pair<int, int> CellOf(int day) const {
        const int k = dates.date.firstWeekday + day - 1;
        return {14 + k / 7, 50 + 3 * (k % 7)};
    }
};

TEST_F(DateScreenTest, CalendarLinesOfJanuaryAndMay) {
    SetDate(0, 1);
    screen.SetColour(0x70);
    dateScreen.DrawCalendar();
    EXPECT_EQ(Row(12, 49, 70), "       January        ");
    EXPECT_EQ(Row(13, 49, 70), " Su Mo Tu We Th Fr Sa ");
    EXPECT_EQ(Row(14, 49, 70), std::string(19, ' ') + " 1 ");
    EXPECT_EQ(Row(15, 49, 70), "  2  3  4  5  6  7  8 ");
    EXPECT_EQ(Row(19, 49, 70), " 30 31" + std::string(16, ' '));
    SetDate(4, 1);
    dateScreen.DrawCalendar();
    EXPECT_EQ(Row(14, 49, 70), "  1  2  3  4  5  6  7 ");
}

TEST_F(DateScreenTest, ArrowMovesCrossMonthsAndStopAtTheYearsEnds) {
    struct Case {
        int month, day, direction, newMonth, newDay;
    } cases[] = {
        {2, 3, 1, 1, 24}, {0, 28, 3, 1, 4}, {11, 31, 2, 11, 31},
        {0, 1, 4, 0, 1},  {0, 5, 1, 0, 1},  {11, 28, 3, 11, 31},
        {3, 30, 2, 4, 1}, {4, 1, 4, 3, 30}, {5, 21, 0, 5, 21},
    };
    for (const Case& c : cases) {
        SetDate(c.month, c.day);
        dateScreen.MoveCalendarDay(c.direction);
        EXPECT_EQ(dates.date.month, c.newMonth) << c.month << "/" << c.day << " " << c.direction;
        EXPECT_EQ(dates.date.day, c.newDay) << c.month << "/" << c.day << " " << c.direction;
        EXPECT_EQ(dates.date.firstWeekday, dates.FirstWeekday(c.newMonth));
        const auto [row, column] = CellOf(c.newDay);
        EXPECT_EQ(Attr(row, column), kCalendarHighlight);
    }
}

TEST_F(DateScreenTest, TheCurrentMonthOpensAtOnceAndATypedDayIsStored) {
    SetDate(5, 21);
    const auto before = Snapshot();
    bool checkedLayout = false;
    struct Spy : platform::Keyboard {
        DateScreenTest& t;
        bool& checked;
        Spy(DateScreenTest& test, bool& c) : t(test), checked(c) {}
        bool KeyWaiting() override {
            if (!checked) {
                checked = true;
                EXPECT_EQ(t.Row(5, 8, 29).substr(5, 11), "\xB6 Month ? \xC7");
                EXPECT_EQ(t.Row(18, 8, 8), "\xD3");
                EXPECT_EQ(t.Row(11, 48, 48), "\xDA");
                EXPECT_EQ(t.Row(20, 71, 71), "\xD9");
                EXPECT_EQ(t.Row(11, 12, 12), "\xD5");
                EXPECT_EQ(t.Row(13, 44, 44), "\xBE");
                EXPECT_EQ(t.Row(12, 15, 39), "Enter the beginning day: ");
                EXPECT_EQ(t.Row(12, 41, 42), "21");
                EXPECT_EQ(t.Attr(12, 41), textui::kFieldColour);
                EXPECT_EQ(t.Row(12, 49, 70), "         June         ");
                const auto [row, column] = t.CellOf(21);
                EXPECT_EQ(t.Attr(row, column), kCalendarHighlight);
                EXPECT_EQ(t.Attr(row, column - 3), kCalendarPlain);
                t.keyboard.Type("9\r");
            }
            return t.keyboard.KeyWaiting();
        }
        int ReadByte() override { return t.keyboard.ReadByte(); }
        void WaitForInput() override { t.keyboard.WaitForInput(); }
        bool TakeBreak() override { return false; }
    } spy(*this, checkedLayout);
    textui::KeyReader reader(spy, mouse);
    textui::MenuTable table(windows, reader);
    table.SetMenuColours(0x70, 0x6E, 0x4E);
    textui::Fields f(table);
    DateScreen s(dates, table, f, [this] { ++statusRedraws; });
    s.ChooseDate();
    EXPECT_TRUE(checkedLayout);
    EXPECT_EQ(dates.date.month, 5);
    EXPECT_EQ(dates.date.day, 9);
    EXPECT_EQ(statusRedraws, 1);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DateScreenTest, ArrowsWalkTheCalendarAndEnterTakesTheDayReached) {
    SetDate(0, 30);
    keyboard.Extended(kDown);
    keyboard.Extended(kRightKey);
    keyboard.Key(kEnter);
    dateScreen.ChooseDate();
    EXPECT_EQ(dates.date.month, 1);
    EXPECT_EQ(dates.date.day, 7);
}

TEST_F(DateScreenTest, EscInTheDayFieldReturnsToTheMonthsAndEscThereRestoresTheDate) {
    SetDate(2, 31);
    keyboard.Extended(kUp);  // 24 February
    keyboard.Key(kEsc);      // back to the month menu, now on February
    keyboard.Extended(kDown);
    keyboard.Key(kEsc);  // leave: 31 March again
    dateScreen.ChooseDate();
    EXPECT_EQ(dates.date.month, 2);
    EXPECT_EQ(dates.date.day, 31);
    EXPECT_EQ(dates.date.firstWeekday, 2);
    EXPECT_EQ(statusRedraws, 1);
}

TEST_F(DateScreenTest, ChangingToAShorterMonthPullsTheDayBack) {
    SetDate(2, 31);
    keyboard.Key(kEsc);  // day field
    keyboard.Type("D");  // April
    keyboard.Key(kEnter);
    dateScreen.ChooseDate();
    EXPECT_EQ(dates.date.month, 3);
    EXPECT_EQ(dates.date.day, 30);

    SetDate(1, 29);  // a leap-year 29 February from the clock
    keyboard.Key(kEnter);
    dateScreen.ChooseDate();
    EXPECT_EQ(dates.date.day, 28);
}

TEST_F(DateScreenTest, DaysOutsideTheMonthAreRefused) {
    SetDate(3, 10);
    keyboard.Type("31\r0\r32\r12\r");
    dateScreen.ChooseDate();
    EXPECT_EQ(dates.date.day, 12);
    EXPECT_TRUE(keyboard.Empty());
}

// The current edition changes the year here: Y at the month menu types it, PgUp/PgDn in the
// calendar go a year back or on; the calendar and February follow, and Esc at the month
// menu gives the old year back.
class YearChangeTest : public DateScreenTest {
  public:
    YearChangeTest() {
        dateScreen.AllowYearChange(true);
        dates.SetYear(2027);
    }
    std::vector<std::string> seen;
    void Look(int row, int first, int last) {
        keyboard.Look([=, this] { seen.push_back(Row(row, first, last)); });
    }
};

TEST_F(YearChangeTest, TheYearTypedAtTheMonthMenu) {
    SetDate(1, 27);
    Look(12, 49, 70);    // the calendar's title
    keyboard.Key(kEsc);  // the day field, back to the months
    Look(18, 8, 29);     // the month menu's bottom frame names the key and the year
    keyboard.Type("y");
    Look(12, 12, 46);
    keyboard.Type("1900\r");  // refused
    Look(13, 12, 44);
    keyboard.Type("2028\r");
    Look(18, 8, 29);
    keyboard.Type("B");  // February 2028
    Look(12, 49, 70);
    Look(20, 48, 71);
    keyboard.Extended(kRightKey);
    keyboard.Extended(kDown);  // 28 February, then 6 March: February has 29 days
    keyboard.Key(kEnter);
    dateScreen.ChooseDate();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], "    February 2027     ");
    EXPECT_NE(seen[1].find(" Y: year 2027 "), std::string::npos) << seen[1];
    // The year's four digits, then a blank, inside the prompt's frame.
    EXPECT_NE(seen[2].find("Enter the forecast year:  2027 \xB3"), std::string::npos) << seen[2];
    EXPECT_NE(seen[3].find("Out of Range, Rekey"), std::string::npos) << seen[3];
    EXPECT_NE(seen[4].find(" Y: year 2028 "), std::string::npos) << seen[4];
    EXPECT_EQ(seen[5], "    February 2028     ");
    EXPECT_NE(seen[6].find(" PgUp/PgDn: a year "), std::string::npos) << seen[6];
    EXPECT_EQ(dates.ForecastYear(), 2028);
    EXPECT_EQ(dates.DaysIn(1), 29);
    EXPECT_EQ(dates.date.month, 2);
    EXPECT_EQ(dates.date.day, 6);
    EXPECT_EQ(dates.date.firstWeekday, 3);  // 1 March 2028 is a Wednesday
    EXPECT_EQ(statusRedraws, 1);
}

TEST_F(YearChangeTest, PgUpAndPgDnInTheCalendarKeepTheDayAndStopAtTheEnds) {
    dates.SetYear(2028);
    SetDate(1, 29);
    keyboard.Extended(textui::kPgDn);  // 2029: 29 February is the 28th
    Look(12, 49, 70);
    Look(12, 12, 44);
    Look(18, 8, 29);
    keyboard.Key(kEnter);
    dateScreen.ChooseDate();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "    February 2029     ");
    EXPECT_NE(seen[1].find("day:  28"), std::string::npos) << seen[1];
    EXPECT_NE(seen[2].find(" Y: year 2029 "), std::string::npos) << seen[2];
    EXPECT_EQ(dates.ForecastYear(), 2029);
    EXPECT_EQ(dates.date.day, 28);
    EXPECT_EQ(dates.date.firstWeekday, 4);  // 1 February 2029 is a Thursday

    for (const int end : {calendar::kFirstForecastYear, calendar::kLastForecastYear}) {
        dates.SetYear(end);
        SetDate(6, 4);
        speaker.beeps = 0;
        keyboard.Extended(end == calendar::kFirstForecastYear ? textui::kPgUp : textui::kPgDn);
        keyboard.Key(kEnter);
        dateScreen.ChooseDate();
        EXPECT_EQ(dates.ForecastYear(), end);
        EXPECT_EQ(speaker.beeps, 1) << end;
    }
}

TEST_F(YearChangeTest, EscAtTheMonthMenuGivesTheOldYearBack) {
    SetDate(11, 31);
    keyboard.Extended(textui::kPgUp);
    keyboard.Extended(textui::kPgUp);  // December 2025
    keyboard.Key(kEsc);
    Look(18, 8, 29);
    keyboard.Key(kEsc);
    dateScreen.ChooseDate();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(" Y: year 2025 "), std::string::npos) << seen[0];
    EXPECT_EQ(dates.ForecastYear(), 2027);
    EXPECT_EQ(dates.date.month, 11);
    EXPECT_EQ(dates.date.day, 31);
    EXPECT_EQ(dates.date.firstWeekday, 3);  // 1 December 2027 is a Wednesday
}

// Where the year is not offered (the 1994 edition) Y and PgUp/PgDn change nothing and the
// screen is as it always was.
TEST_F(DateScreenTest, WithoutTheYearChangeYAndPgDnAreIgnored) {
    SetDate(5, 21);
    keyboard.Extended(textui::kPgDn);
    keyboard.Key(kEsc);
    keyboard.Type("yF");
    keyboard.Key(kEnter);
    dateScreen.ChooseDate();
    EXPECT_EQ(dates.ForecastYear(), 1994);
    EXPECT_EQ(dates.date.month, 5);
    EXPECT_EQ(dates.date.day, 21);
    EXPECT_EQ(speaker.beeps, 0);
    EXPECT_TRUE(keyboard.Empty());
}

}  // namespace
}  // namespace veruda::date
