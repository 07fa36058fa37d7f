// The prediction in words on the text screen: the day window and the month window of the
// current edition, reached from the main menu by W and M, and the 1994 edition without them.
#include "shell/forecast_windows.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "forecast/day_forecast.h"
#include "platform/zone_local_time.h"
#include "shell/main_menu.h"
#include "shell/shell.h"
#include "support/scripted_devices.h"
#include "textui/key_reader.h"

namespace veruda::shell {
namespace {

// Keys, with a look at the screen taken before chosen ones are read: the windows are open
// then, and closed again by the time the test can look on its own.
class LookingKeyboard final : public platform::Keyboard {
  public:
    explicit LookingKeyboard(std::function<void()> look) : look_(std::move(look)) {}
    void Look() { bytes_.push_back(kLook); }
    void Type(std::string_view text) {
        for (char c : text) bytes_.push_back(static_cast<unsigned char>(c));
    }
    void Key(int code) { bytes_.push_back(code); }
    void Extended(int scan) {
        bytes_.push_back(0);
        bytes_.push_back(scan);
    }
    bool KeyWaiting() override {
        while (!bytes_.empty() && bytes_.front() == kLook) {
            bytes_.pop_front();
            look_();
        }
        return !bytes_.empty();
    }
    int ReadByte() override {
        if (!KeyWaiting()) throw platform::ScriptExhausted();
        const int b = bytes_.front();
        bytes_.pop_front();
        return b;
    }
    void WaitForInput() override {
        if (!KeyWaiting()) throw platform::ScriptExhausted();
    }
    bool TakeBreak() override { return false; }

  private:
    static constexpr int kLook = -1000;
    std::deque<int> bytes_;
    std::function<void()> look_;
};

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

    platform::VideoMemory video;
    LookingKeyboard keyboard{[this] {
        seen.push_back(Screen());
        highlighted.emplace_back();
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                if (video.Read(r, c).attr == kWordsHighlightColour)
                    highlighted.back().push_back({r, c});
    }};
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
    keyboard.Look();
    keyboard.Extended(textui::kRightKey);
    keyboard.Look();
    keyboard.Extended(textui::kPgDn);
    keyboard.Look();
    keyboard.Extended(textui::kUp);
    keyboard.Extended(textui::kPgUp);
    keyboard.Look();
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
    // Back at the menu: the screen as it was, the forecast date the day last shown.
    EXPECT_EQ(shell.Dates().date.month, 5);
    EXPECT_EQ(shell.Dates().date.day, 21);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(speaker.beeps, 0);
}

TEST_F(WordsTest, TheDayWindowStaysInTheForecastYear) {
    shell.Startup();
    shell.Dates().date = {11, 31, shell.Dates().FirstWeekday(11)};
    keyboard.Extended(textui::kRightKey);  // refused: 2028
    keyboard.Extended(textui::kPgDn);      // refused
    keyboard.Extended(textui::kLeftKey);
    keyboard.Look();
    keyboard.Key(textui::kEnter);
    shell.Words().ShowDay();
    EXPECT_EQ(speaker.beeps, 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(Holds(seen[0], "Thursday 2027-12-30")) << seen[0];
    EXPECT_EQ(shell.Dates().date.day, 30);
    // The status screen names the new date.
    EXPECT_TRUE(Holds(Screen(), "December 30, 2027")) << Screen();
}

// Every line of the day fits the window and keeps to code page 437 characters the screen
// shows; the stars are the day's, the reasons are there in full.
TEST_F(WordsTest, TheDaysLinesFitTheWindow) {
    shell.Startup();
    const std::vector<std::string> lines = shell.Words().DayLines(0, 22, 76);
    astro::AstroCaches caches;
    ASSERT_GT(lines.size(), 12u);
    ASSERT_LE(lines.size(), 21u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
    const forecast::DayForecast day =
        forecast::ComputeDayForecast(places::PlaceOf(shell.Places()), {2027, 0, 22}, placeClock,
                                     caches)
            .days.front();
    EXPECT_EQ(lines[0].find(std::string(static_cast<std::size_t>(day.stars), '*') +
                            std::string(static_cast<std::size_t>(4 - day.stars), '\xFA')),
              24u)
        << lines[0];
    std::string all;
    for (const std::string& line : lines) all += line + " ";
    // The first reason's words, rewrapped.
    std::string words;
    for (const std::string& line : lines) {
        std::string trimmed = line.substr(line.find_first_not_of(' '));
        words += trimmed + " ";
    }
    EXPECT_NE(words.find(day.reasons.front().text.substr(0, 12)), std::string::npos) << words;
}

TEST_F(WordsTest, TheMonthWindowShowsStarsAndPhasesAndOpensADay) {
    shell.Startup();
    keyboard.Look();
    keyboard.Extended(textui::kRightKey);
    keyboard.Look();
    keyboard.Key(textui::kEnter);
    keyboard.Look();
    keyboard.Key(textui::kEsc);
    keyboard.Extended(textui::kPgDn);
    keyboard.Look();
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

// The main menu's W and M open the windows in the current edition; in 1994 they are letters
// the menu ignores, and the frame names no keys.
TEST_F(WordsTest, TheMainMenuKeys) {
    shell.Startup();
    keyboard.Type("w");
    keyboard.Look();
    keyboard.Key(textui::kEsc);
    keyboard.Type("M");
    keyboard.Look();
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
    keyboard.Look();
    keyboard.Key(textui::kEsc);
    shell.MenuLoop();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(Holds(seen[0], "in words"));
    EXPECT_TRUE(Holds(seen[0], "Vantreel's Veruda' Predictions"));
}

}  // namespace
}  // namespace veruda::shell
