// The prediction in words on the text screen: the day window and the month window of the
// current edition, reached from the main menu by W and M, and the 1994 edition without them.
#include "shell/forecast_windows.h"

#include <gtest/gtest.h>

#include "forecast/day_forecast.h"
#include "platform/zone_local_time.h"
#include "shell/main_menu.h"
#include "shell/shell.h"
#include "support/scripted_devices.h"
#include "textui/key_reader.h"

namespace veruda::shell {
namespace {

class WordsTest : public ::testing::Test {
  protected:
    explicit WordsTest(int year = 2027)
        : shell{{video, keyboard, speaker, clock, nullptr, "", year}} {}

    std::string Row(int row, int first = 0, int last = 79) const {
        std::string s;
        for (int c = first; c <= last; ++c) s += static_cast<char>(video.Read(row, c).ch);
        return s;
    }
    std::string Screen() const {
        std::string s;
        for (int r = 0; r < 25; ++r) s += Row(r) + "\n";
        return s;
    }
    // The screens seen at each Look, and the row and column of each cell in the highlight.
    std::vector<std::string> seen;
    std::vector<std::vector<std::pair<int, int>>> highlighted;

    // Keys, with a look at the screen taken before chosen ones are read: the windows are open
    // then, and closed again by the time the test can look on its own.
    void Look() {
        keyboard.Look([this] {
            seen.push_back(Screen());
            highlighted.emplace_back();
            for (int r = 0; r < 25; ++r)
                for (int c = 0; c < 80; ++c)
                    if (video.Read(r, c).attr == kWordsHighlightColour)
                        highlighted.back().push_back({r, c});
        });
    }

    // The chart's title line, read while the chart is up.
    void LookAtChartTitle(std::string& title) {
        keyboard.Look([this, &title] {
            for (const platform::GraphicsText& t : shell.Chart().Graphics().texts())
                if (t.text.rfind("Chart of ", 0) == 0) title = t.text;
        });
    }

    platform::VideoMemory video;
    platform::ScriptedKeyboard keyboard;
    platform::CountingSpeaker speaker;
    platform::FixedClock clock{{2027, 5, 21}};
    Shell shell;
    const platform::ZoneLocalTime placeClock{
        6};  // the zone of the first place, as the shell has it
};

bool Holds(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

TEST_F(WordsTest, TheDayWindowWalksByDaysAndWeeksAndReturnsCleanly) {
    shell.Startup();
    const std::string before = Screen();
    EXPECT_TRUE(Holds(Row(24), "W: the day in words")) << Row(24);
    Look();
    keyboard.Extended(textui::kRightKey);
    Look();
    keyboard.Extended(textui::kPgDn);
    Look();
    keyboard.Extended(textui::kLeftKey);
    keyboard.Extended(textui::kPgUp);
    Look();
    keyboard.Key(textui::kEsc);
    shell.Words().ShowDay();
    ASSERT_EQ(seen.size(), 4u);
    // What `times` prints for the day, in the frame, with its keys in the frame below.
    EXPECT_TRUE(Holds(seen[0], "Monday 2027-06-21  CDT  ")) << seen[0];
    for (const char* line :
         {"  Rating           score ", "  Why              ", "  Twilight         civil ",
          "  Major periods    ", "  Best times       ", "  Phase            "})
        EXPECT_TRUE(Holds(seen[0], line)) << line;
    EXPECT_TRUE(Holds(seen[0], ": the day in words")) << seen[0];
    EXPECT_TRUE(Holds(seen[0], "PgUp/PgDn a week")) << seen[0];
    EXPECT_TRUE(Holds(seen[1], "Tuesday 2027-06-22")) << seen[1];
    EXPECT_TRUE(Holds(seen[2], "Tuesday 2027-06-29")) << seen[2];
    EXPECT_TRUE(Holds(seen[3], "Monday 2027-06-21")) << seen[3];
    EXPECT_TRUE(Holds(seen[0], "\x18\x19 Home/End scroll")) << seen[0];
    // Back at the menu: the screen as it was, the forecast date the day last shown.
    EXPECT_EQ(shell.Dates().date.month, 5);
    EXPECT_EQ(shell.Dates().date.day, 21);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(speaker.beeps, 0);
}

// Walking past the year's end in the day window: the next year's days, back again, and the
// year last looked at is the forecast year of the main menu, its status screen and chart.
TEST_F(WordsTest, TheDayWindowWalksIntoTheNextYearAndTheScreensFollow) {
    shell.Startup();
    shell.Dates().date = {11, 31, shell.Dates().FirstWeekday(11)};
    std::string chartTitle;
    keyboard.Type("W");
    keyboard.Extended(textui::kRightKey);
    Look();
    keyboard.Extended(textui::kLeftKey);
    Look();
    keyboard.Extended(textui::kPgDn);
    Look();
    keyboard.Key(textui::kEnter);
    keyboard.Type("C");
    LookAtChartTitle(chartTitle);
    keyboard.Type("x");
    Look();
    keyboard.Key(textui::kEsc);
    shell.MenuLoop();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(Holds(seen[0], "Saturday 2028-01-01")) << seen[0];
    EXPECT_TRUE(Holds(seen[1], "Friday 2027-12-31")) << seen[1];
    EXPECT_TRUE(Holds(seen[2], "Friday 2028-01-07")) << seen[2];
    EXPECT_EQ(shell.Dates().ForecastYear(), 2028);
    EXPECT_EQ(shell.Dates().date.month, 0);
    EXPECT_EQ(shell.Dates().date.day, 7);
    EXPECT_EQ(shell.Dates().date.firstWeekday, 6);  // 1 January 2028, a Saturday
    EXPECT_TRUE(Holds(seen[3], " on January 7, 2028 ")) << seen[3];
    EXPECT_NE(chartTitle.find("{ 2028 }"), std::string::npos) << chartTitle;
    EXPECT_EQ(speaker.beeps, 0);
}

// Beyond 1901-2099 neither window moves: a tone, and the day stays as it was.
TEST_F(WordsTest, TheWindowsStopAtTheEndsOfTheYearsWorkedOut) {
    struct Case {
        int year, month, day;
        bool monthWindow;
        int key;
    };
    shell.Startup();
    for (const Case& c :
         {Case{1901, 0, 1, false, textui::kLeftKey}, Case{1901, 0, 6, false, textui::kPgUp},
          Case{2099, 11, 31, false, textui::kRightKey}, Case{2099, 11, 28, false, textui::kPgDn},
          Case{1901, 0, 15, true, textui::kPgUp}, Case{1901, 0, 1, true, textui::kLeftKey},
          Case{2099, 11, 31, true, textui::kPgDn}, Case{2099, 11, 25, true, textui::kDown}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month + 1) + "-" +
                     std::to_string(c.day) + (c.monthWindow ? " month" : " day"));
        shell.Dates().SetYear(c.year);
        shell.Dates().date = {c.month, c.day, shell.Dates().FirstWeekday(c.month)};
        const int beeps = speaker.beeps;
        keyboard.Extended(c.key);
        keyboard.Key(textui::kEsc);
        if (c.monthWindow)
            shell.Words().ShowMonth();
        else
            shell.Words().ShowDay();
        EXPECT_EQ(speaker.beeps, beeps + 1);
        EXPECT_EQ(shell.Dates().ForecastYear(), c.year);
        EXPECT_EQ(shell.Dates().date.month, c.month);
        EXPECT_EQ(shell.Dates().date.day, c.day);
    }
}

// Every line of the day fits the window and keeps to code page 437 characters the screen
// shows; the stars are the day's, the reasons are there in full, the notes follow the day.
TEST_F(WordsTest, TheDaysLinesFitTheWindow) {
    shell.Startup();
    const std::vector<std::string> lines = shell.Words().DayLines(0, 22, 76);
    astro::AstroCaches caches;
    ASSERT_GT(lines.size(), 21u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
    const forecast::DayForecast day =
        forecast::ComputeDayForecast(places::PlaceOf(shell.Places()), {2027, 0, 22}, placeClock,
                                     caches)
            .days.front();
    EXPECT_EQ(lines[0].find(std::string(static_cast<std::size_t>(day.stars), '*') +
                            std::string(static_cast<std::size_t>(4 - day.stars), '\xFA')),
              24u)
        << lines[0];
    std::string words;
    for (const std::string& line : lines) {
        const std::size_t first = line.find_first_not_of(' ');
        words += (first == std::string::npos ? "" : line.substr(first)) + " ";
    }
    // The first reason's words, rewrapped; the notes after the day, as one paragraph.
    EXPECT_NE(words.find(day.reasons.front().text.substr(0, 12)), std::string::npos) << words;
    const std::size_t best = words.find("Best times ");
    const std::size_t notes =
        words.find("Stars rank the day among the 31 days around it here: the");
    ASSERT_NE(best, std::string::npos) << words;
    EXPECT_LT(best, notes) << words;
}

// More lines than rows: Up/Down scroll a line, Home/End to the ends, with triangles in the
// frame where lines lie beyond; a new day starts at its top.
TEST_F(WordsTest, TheDayWindowScrolls) {
    shell.Startup();
    Look();
    keyboard.Extended(textui::kDown);
    Look();
    keyboard.Extended(textui::kEnd);
    Look();
    keyboard.Extended(textui::kDown);  // refused: the last line is shown
    keyboard.Extended(textui::kHome);
    Look();
    keyboard.Extended(textui::kEnd);
    keyboard.Extended(textui::kRightKey);
    Look();
    keyboard.Key(textui::kEsc);
    shell.Words().ShowDay();
    ASSERT_EQ(seen.size(), 5u);
    const std::vector<std::string> lines = shell.Words().DayLines(5, 21, 76);
    ASSERT_GT(lines.size(), 21u);
    auto row = [&](std::size_t look, int r) { return seen[look].substr(r * 81 + 2, 76); };
    auto mark = [&](std::size_t look, int r) { return seen[look][r * 81 + 78]; };
    auto padded = [](std::string line) {
        line.resize(76, ' ');
        return line;
    };
    EXPECT_EQ(row(0, 2), padded(lines[0]));
    EXPECT_EQ(mark(0, 2), '\xBA');
    EXPECT_EQ(mark(0, 22), '\x1F');
    EXPECT_EQ(row(1, 2), padded(lines[1]));
    EXPECT_EQ(row(1, 22), padded(lines[21]));
    EXPECT_EQ(mark(1, 2), '\x1E');
    EXPECT_EQ(mark(1, 22), '\x1F');
    EXPECT_EQ(row(2, 22), padded(lines.back()));
    EXPECT_EQ(mark(2, 2), '\x1E');
    EXPECT_EQ(mark(2, 22), '\xBA');
    EXPECT_EQ(seen[3], seen[0]);
    EXPECT_TRUE(Holds(row(4, 2), "Tuesday 2027-06-22")) << row(4, 2);
    EXPECT_EQ(mark(4, 2), '\xBA');
    EXPECT_EQ(speaker.beeps, 1);
}

TEST_F(WordsTest, TheMonthWindowShowsStarsAndPhasesAndOpensADay) {
    shell.Startup();
    Look();
    keyboard.Extended(textui::kRightKey);
    Look();
    keyboard.Key(textui::kEnter);
    Look();
    keyboard.Key(textui::kEsc);
    keyboard.Extended(textui::kPgDn);
    Look();
    keyboard.Key(textui::kEsc);
    shell.Words().ShowMonth();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(Holds(seen[0], ": June 2027, the days by stars")) << seen[0];
    EXPECT_TRUE(Holds(seen[0], " Sun       Mon       Tue")) << seen[0];
    // Each day's cell: its stars as the forecast gives them and its phase letter.
    astro::AstroCaches caches;
    const forecast::ForecastResult june = forecast::ComputeForecast(
        places::PlaceOf(shell.Places()), {2027, 5, 1}, 30, placeClock, caches);
    ASSERT_TRUE(june.ok);
    for (const forecast::DayForecast& d : june.days) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%2d %s%s %c", d.date.day,
                      std::string(static_cast<std::size_t>(d.stars), '*').c_str(),
                      std::string(static_cast<std::size_t>(4 - d.stars), '\xFA').c_str(),
                      forecast::PhaseMark(d.phase));
        EXPECT_TRUE(Holds(seen[0], cell)) << cell;
    }
    // The highlight: June 21, a Monday, then the 22nd one cell to the right.
    ASSERT_FALSE(highlighted[0].empty());
    ASSERT_FALSE(highlighted[1].empty());
    EXPECT_EQ(highlighted[1].front().first, highlighted[0].front().first);
    EXPECT_EQ(highlighted[1].front().second, highlighted[0].front().second + 10);
    EXPECT_TRUE(Holds(seen[1], "June 22: ")) << seen[1];
    // Enter opens that day; Esc comes back to the month, PgDn goes on to July.
    EXPECT_TRUE(Holds(seen[2], "Tuesday 2027-06-22")) << seen[2];
    EXPECT_TRUE(Holds(seen[3], ": July 2027, the days by stars")) << seen[3];
    EXPECT_EQ(shell.Dates().date.month, 6);
    EXPECT_EQ(shell.Dates().date.day, 22);
}

// The month window goes on from December to January of the next year and back, by PgDn and
// PgUp and by the arrows; a day opened from it walks on too, and the month follows that day.
TEST_F(WordsTest, TheMonthWindowCrossesTheYear) {
    shell.Startup();
    shell.Dates().date = {11, 31, shell.Dates().FirstWeekday(11)};
    Look();
    keyboard.Extended(textui::kPgDn);
    Look();
    keyboard.Extended(textui::kPgUp);
    Look();
    keyboard.Extended(textui::kRightKey);
    Look();
    keyboard.Extended(textui::kLeftKey);
    keyboard.Key(textui::kEnter);
    keyboard.Extended(textui::kPgDn);
    keyboard.Key(textui::kEsc);
    Look();
    keyboard.Key(textui::kEsc);
    shell.Words().ShowMonth();
    ASSERT_EQ(seen.size(), 5u);
    // The header row and the column of a weekday in it, where that weekday's days stand.
    auto column = [&](std::size_t look, const char* weekday) {
        return static_cast<int>(seen[look].substr(3 * 81, 80).find(weekday));
    };
    const char* titles[] = {
        ": December 2027, the days by stars", ": January 2028, the days by stars",
        ": December 2027, the days by stars", ": January 2028, the days by stars",
        ": January 2028, the days by stars"};
    for (std::size_t k = 0; k < seen.size(); ++k)
        EXPECT_TRUE(Holds(seen[k], titles[k])) << k << "\n" << seen[k];
    // 31 January, a Monday, from 31 December; 31 December 2027 a Friday; 1 January a Saturday.
    ASSERT_FALSE(highlighted[1].empty());
    EXPECT_EQ(highlighted[1].front().second, column(1, " Mon"));
    EXPECT_TRUE(Holds(seen[1], "January 31: ")) << seen[1];
    EXPECT_EQ(highlighted[2].front().second, column(2, " Fri"));
    EXPECT_TRUE(Holds(seen[2], "December 31: ")) << seen[2];
    EXPECT_EQ(highlighted[3].front().second, column(3, " Sat"));
    EXPECT_TRUE(Holds(seen[3], "January 1: ")) << seen[3];
    // Enter on 31 December, PgDn in the day window to 7 January, Esc: the month is January.
    EXPECT_TRUE(Holds(seen[4], "January 7: ")) << seen[4];
    EXPECT_EQ(shell.Dates().ForecastYear(), 2028);
    EXPECT_EQ(shell.Dates().date.month, 0);
    EXPECT_EQ(shell.Dates().date.day, 7);
    EXPECT_EQ(speaker.beeps, 0);
}

// A year changed in the date window (B, then PgDn in the calendar) is the year of everything
// after it: the status screen, the day and month windows and the chart.
TEST_F(WordsTest, AYearChangedInTheDateWindowIsTheYearOfEveryScreen) {
    shell.Startup();
    std::string chartTitle;
    keyboard.Type("B");
    keyboard.Extended(textui::kPgDn);
    keyboard.Key(textui::kEnter);
    keyboard.Type("W");
    Look();
    keyboard.Extended(textui::kRightKey);
    Look();
    keyboard.Key(textui::kEsc);
    keyboard.Type("M");
    Look();
    keyboard.Key(textui::kEsc);
    keyboard.Type("C");
    LookAtChartTitle(chartTitle);
    keyboard.Type("x");
    Look();
    keyboard.Key(textui::kEsc);
    shell.MenuLoop();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(Holds(seen[0], "Wednesday 2028-06-21")) << seen[0];
    EXPECT_TRUE(Holds(seen[1], "Thursday 2028-06-22")) << seen[1];
    EXPECT_TRUE(Holds(seen[2], ": June 2028, the days by stars")) << seen[2];
    EXPECT_NE(chartTitle.find("{ 2028 }"), std::string::npos) << chartTitle;
    EXPECT_TRUE(Holds(seen[3], " on June 22, 2028 ")) << seen[3];
    EXPECT_EQ(shell.Dates().ForecastYear(), 2028);
    EXPECT_EQ(speaker.beeps, 0);
}

// The main menu's W and M open the windows in the current edition; in 1994 they are letters
// the menu ignores, and the frame names no keys.
TEST_F(WordsTest, TheMainMenuKeys) {
    shell.Startup();
    keyboard.Type("w");
    Look();
    keyboard.Key(textui::kEsc);
    keyboard.Type("M");
    Look();
    keyboard.Key(textui::kEsc);
    keyboard.Key(textui::kEsc);
    shell.MenuLoop();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Holds(seen[0], "the day in words")) << seen[0];
    EXPECT_TRUE(Holds(seen[1], "the days by stars")) << seen[1];
}

class Words1994Test : public WordsTest {
  protected:
    Words1994Test() : WordsTest(1994) {}
};

TEST_F(Words1994Test, TheOriginalEditionHasNoSuchKeys) {
    shell.Startup();
    EXPECT_EQ(Row(24, 1, 78), std::string(78, '\xCD'));
    keyboard.Type("wm");
    Look();
    keyboard.Type("B");  // the date window: PgDn changes no year here
    keyboard.Extended(textui::kPgDn);
    keyboard.Key(textui::kEnter);
    keyboard.Key(textui::kEsc);
    shell.MenuLoop();
    EXPECT_EQ(shell.Dates().ForecastYear(), 1994);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(Holds(seen[0], "in words"));
    EXPECT_TRUE(Holds(seen[0], "Vantreel's Veruda' Predictions"));
}

}  // namespace
}  // namespace veruda::shell
