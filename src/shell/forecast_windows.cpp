/*
 * Runs two full-screen windows on the text screen, each a loop that draws, reads one key and acts
 * on it. The keys move the shared dates_ through MoveDay and MoveMonth, and both windows draw from
 * it, so a day reached in the day window opened from the month window is still the current one on
 * return. Day text goes from TimesText through a split into paragraphs to ScreenLines, which turns
 * it into code page 437 before wrapping so that one byte is one screen column. WordsWindow holds
 * the frame and colours while a window is up.
 */
#include "shell/forecast_windows.h"

#include <algorithm>
#include <cstdio>

#include "forecast/day_forecast.h"
#include "forecast/forecast_report.h"
#include "forecast/moon_phase_name.h"
#include "forecast/season_rating.h"
#include "platform/civil_calendar.h"
#include "platform/text_codec.h"
#include "textui/key_reader.h"

namespace veruda::shell {

namespace {

// The whole screen inside the blue frame, the window's own frame included.
constexpr int kTop = 1, kLeft = 1, kBottom = 23, kRight = 78;
// The columns strictly between the side frames: 78 - 1 - 1 = 76, screen columns 2 to 77.
constexpr int kInnerWidth = kRight - kLeft - 1;
// 23 - 1 - 1 = 21 rows, screen rows 2 to 22; Line numbers them 0 to 20.
constexpr int kInnerRows = kBottom - kTop - 1;
constexpr int kReportIndent = 19;  // where `times` starts the values of its lines
// The window's side frame and the triangles that replace it where more lines lie beyond.
constexpr std::uint8_t kFrameSide = 0xBA, kMoreAbove = 0x1E, kMoreBelow = 0x1F;

// Indexed from 0, as the forecast date counts its months.
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty string is found at every position and the
// loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The forecast date moved by some days, into the next or last year too, whose year then
// becomes the forecast year; false, and nothing moved, beyond the years the engines work out.
bool MoveTo(calendar::DateState& dates, const platform::CivilDate& to) {
    // Tested before a field is written, so a refused move cannot leave a half-changed date.
    if (to.year < calendar::kFirstForecastYear || to.year > calendar::kLastForecastYear)
        return false;
    // Month and day are assigned after SetYear, so they end as `to` gives them whatever SetYear
    // does to the date.
    if (to.year != dates.ForecastYear()) dates.SetYear(to.year);
    dates.date.month = to.month;
    dates.date.day = to.day;
    dates.UpdateFirstWeekday();
    return true;
}

// AddDays carries over the ends of months and years: day 31 of month 11 plus 1 becomes day 1 of
// month 0 in the next year, which MoveTo then accepts or refuses.
bool MoveDay(calendar::DateState& dates, int by) {
    return MoveTo(dates,
                  platform::AddDays({dates.ForecastYear(), dates.date.month, dates.date.day}, by));
}

// The same day of the month before or after, or the month's last day where it has fewer.
bool MoveMonth(calendar::DateState& dates, int by) {
    // Counting months from year 0 makes the carry plain division. January 2024 less one month is
    // 2024 * 12 + 0 - 1 = 24287, which gives year 2023 and month 11, December.
    const int months = dates.ForecastYear() * 12 + dates.date.month + by;
    const int year = months / 12, month = months % 12;
    // The shortened day is not remembered: 31 January 2023 moved on a month is 28 February, and
    // moved back again it is 28 January.
    return MoveTo(dates,
                  {year, month, std::min(dates.date.day, platform::DaysInMonth(year, month))});
}

// The window of the prediction in words, in the screen's colours for it; closed on leaving.
class WordsWindow {
  public:
    // The old colours are read before SetColours replaces them, as the destructor has to put them
    // back.
    WordsWindow(textui::WindowStack& windows, const std::string& title, const std::string& keys)
        : windows_(windows) {
        textui::Screen& screen = windows.Scr();
        oldText_ = screen.TextColour();
        oldFrame_ = screen.FrameColour();
        screen.SetColours(kWordsTextColour, kWordsFrameColour);
        window_ = windows.OpenWindow(kTop, kLeft, kBottom, kRight, 3);
        windows.WindowTopLabel(window_, title, textui::kCentred);
        windows.WindowBottomLabel(window_, keys, textui::kCentred);
    }
    // The colours are restored even where no window opened, because the constructor has changed
    // them by then.
    ~WordsWindow() {
        if (window_ >= 0) windows_.CloseWindow(window_);
        windows_.Scr().SetColours(oldText_, oldFrame_);
    }
    // A copy would close the same window a second time when it is destroyed.
    WordsWindow(const WordsWindow&) = delete;
    WordsWindow& operator=(const WordsWindow&) = delete;

    // False when OpenWindow gave a negative id. Both callers test this before they draw and return
    // at once when it is false.
    bool Open() const { return window_ >= 0; }
    int Id() const { return window_; }

    // The signs in the right frame that more lines lie above or below the rows shown.
    void ScrollMarks(bool above, bool below) {
        // The marks stand on the right frame itself, beside the first and the last inner row.
        // Writing the frame character where nothing lies beyond also wipes a mark left by the
        // previous call.
        textui::Screen& screen = windows_.Scr();
        const auto frame = static_cast<std::uint8_t>(kWordsFrameColour);
        screen.SetCursor(kTop + 1, kRight);
        screen.PutChar(above ? kMoreAbove : kFrameSide, frame);
        screen.SetCursor(kBottom - 1, kRight);
        screen.PutChar(below ? kMoreBelow : kFrameSide, frame);
    }

    // A line of the inner area, cut or padded to its width.
    void Line(int row, const std::string& text, int attr = kWordsTextColour) {
        // Rows outside the inner area are dropped, which keeps the frame intact.
        if (row < 0 || row >= kInnerRows) return;
        std::string shown = text.substr(0, kInnerWidth);
        // The padding overwrites whatever the row held before, so an empty text clears it.
        shown.resize(kInnerWidth, ' ');
        textui::Screen& screen = windows_.Scr();
        screen.SetCursor(kTop + 1 + row, kLeft + 1);
        screen.PutText(shown, static_cast<std::uint8_t>(attr));
    }
    // Unlike Line this neither cuts nor pads, so the cells beside the text survive and the caller
    // must keep it inside the frame. Row 0, column 0 is the first inner cell, at screen row 2,
    // column 2.
    void Text(int row, int column, const std::string& text, int attr) {
        textui::Screen& screen = windows_.Scr();
        screen.SetCursor(kTop + 1 + row, kLeft + 1 + column);
        screen.PutText(text, static_cast<std::uint8_t>(attr));
    }

  private:
    textui::WindowStack& windows_;
    int window_ = -1;
    int oldText_ = 0, oldFrame_ = 0;
};

// One key: its code, extended or not.
struct Key {
    // To be read together with `extended`: the loops below look for arrows and paging keys when it
    // is set, and for Esc and Enter when it is not.
    int code = 0;
    bool extended = false;
};

// ExtendedKey is asked after the read, since it tells about the key just taken.
Key ReadKey(textui::KeyReader& keys) {
    const int code = keys.ReadKey(false);
    return {code, keys.ExtendedKey()};
}

}  // namespace

std::vector<std::string> ScreenLines(const std::string& utf8, int width, int indent) {
    // These characters are absent from code page 437, so they are swapped while the text is still
    // UTF-8. The hollow star becomes the middle dot, which the code page does have, at 0xFA.
    std::string text =
        Replaced(Replaced(Replaced(utf8, "\u2605", "*"), "\u2606", "\xC2\xB7"), "\u2014", "-");
    // Converted before wrapping, so that the sizes below count characters and a cut cannot split
    // one.
    text = platform::Utf8ToCp437(text);
    std::vector<std::string> lines;
    std::string rest = text;
    bool first = true;
    while (true) {
        const std::string lead = first ? "" : std::string(static_cast<std::size_t>(indent), ' ');
        // `indent` must be smaller than `width`: the subtraction is unsigned, and with no room
        // left `rest` would never get shorter.
        const std::size_t room = static_cast<std::size_t>(width) - lead.size();
        // Empty text ends here at once and yields one empty line, so the result always has at
        // least one.
        if (rest.size() <= room) {
            lines.push_back(lead + rest);
            break;
        }
        // A blank exactly at `room` counts, so a word that just fills the line stays on it: "High
        // tide now" at width 9 breaks into "High tide" and "now".
        std::size_t cut = rest.rfind(' ', room);
        // A word longer than the line is cut at the edge; a blank at the very start is no use as a
        // break, as it would give an empty piece.
        if (cut == std::string::npos || cut == 0) cut = room;
        lines.push_back(lead + rest.substr(0, cut));
        rest = rest.substr(cut);
        rest.erase(0, rest.find_first_not_of(' '));
        first = false;
    }
    return lines;
}

// Makes its DayScores for the one call. RunDayWindow uses the other overload with an object it
// keeps while the window is open.
std::vector<std::string> ForecastWindows::DayLines(int month, int day, int width) {
    forecast::DayScores scores(places::PlaceOf(locations_), localTime_, caches_);
    return DayLines(scores, month, day, width);
}

std::vector<std::string> ForecastWindows::DayLines(forecast::DayScores& scores, int month, int day,
                                                   int width) {
    const places::Place place = places::PlaceOf(locations_);
    const forecast::ForecastResult r = forecast::ComputeDayForecast(
        place, {dates_.ForecastYear(), month, day}, localTime_, caches_, scores);
    if (!r.ok) return {platform::Utf8ToCp437(r.error)};
    // What `times` prints, in paragraphs: the place (the window's title names it) with the
    // tide station, the day, the notes. The day comes first; the rest lies below it.
    const std::string text = forecast::TimesText(place, r.days, localTime_);
    std::vector<std::string> paragraphs;
    // Splits at empty lines. Text that ends in the separator gains no empty last paragraph,
    // because `from` then equals the size.
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\n\n", from);
        paragraphs.push_back(text.substr(from, end == std::string::npos ? end : end - from));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    // The loop also runs with `from` at the very end, so a closing line break yields an empty last
    // line, which is removed again. An empty paragraph gives no lines at all.
    auto linesOf = [](const std::string& paragraph) {
        std::vector<std::string> lines;
        for (std::size_t from = 0; from <= paragraph.size();) {
            const std::size_t next = paragraph.find('\n', from);
            lines.push_back(paragraph.substr(from, next == std::string::npos ? next : next - from));
            if (next == std::string::npos) break;
            from = next + 1;
        }
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    };
    std::vector<std::string> lines;
    auto add = [&](const std::string& line, int indent) {
        for (const std::string& part : ScreenLines(line, width, indent)) lines.push_back(part);
    };
    if (paragraphs.size() > 1)
        for (const std::string& line : linesOf(paragraphs[1])) add(line, kReportIndent);
    if (!paragraphs.empty()) {
        const std::vector<std::string> head = linesOf(paragraphs[0]);
        // Starting at 1 drops the line with the place; each line kept gets an empty row above it.
        for (std::size_t k = 1; k < head.size(); ++k) {
            lines.emplace_back();
            add(head[k], 2);
        }
    }
    // The notes were wrapped for a wider line: joined again, wrapped to the window.
    for (std::size_t k = 2; k < paragraphs.size(); ++k) {
        std::string joined;
        for (const std::string& line : linesOf(paragraphs[k]))
            joined += (joined.empty() ? "" : " ") + line;
        // Tested before the separating row is added, so an empty note leaves no gap.
        if (joined.empty()) continue;
        lines.emplace_back();
        add(joined, 0);
    }
    return lines;
}

void ForecastWindows::RunDayWindow() {
    textui::WindowStack& windows = menus_.Windows();
    std::string title(1, ' ');  // appended: GCC 12 -Wrestrict at -O3 warns on " " + string
    title += places::PlaceOf(locations_).name;
    title += ": the day in words ";
    WordsWindow w(windows, title,
                  " \x1B\x1A a day   PgUp/PgDn a week   \x18\x19 Home/End scroll   Esc back ");
    if (!w.Open()) return;
    // A reference into dates_, so the date moved by MoveDay is what the next pass of the loop
    // shows.
    const calendar::ForecastDate& date = dates_.date;
    forecast::DayScores scores(places::PlaceOf(locations_), localTime_, caches_);
    std::vector<std::string> lines;
    bool newDay = true;
    int top = 0;
    for (;;) {
        // The forecast is worked out again for a new day alone; scrolling reuses the lines already
        // made.
        if (newDay) {
            lines = DayLines(scores, date.month, date.day, kInnerWidth);
            top = 0;
            newDay = false;
        }
        // The largest `top` that still fills the window: 30 lines give 30 - 21 = 9, and 21 lines
        // or fewer give 0, so nothing scrolls.
        const int last = std::max(0, static_cast<int>(lines.size()) - kInnerRows);
        for (int row = 0; row < kInnerRows; ++row) {
            const int k = top + row;
            w.Line(row,
                   k < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(k)] : "");
        }
        w.ScrollMarks(top > 0, top < last);
        const Key key = ReadKey(menus_.Keys());
        if (!key.extended && (key.code == textui::kEsc || key.code == textui::kEnter)) break;
        int by = 0, scrollTo = top;
        if (key.extended) {
            if (key.code == textui::kLeftKey) by = -1;
            if (key.code == textui::kRightKey) by = 1;
            if (key.code == textui::kPgUp) by = -7;
            if (key.code == textui::kPgDn) by = 7;
            if (key.code == textui::kUp) scrollTo = top - 1;
            if (key.code == textui::kDown) scrollTo = top + 1;
            if (key.code == textui::kHome) scrollTo = 0;
            if (key.code == textui::kEnd) scrollTo = last;
        }
        // The tone answers a day outside the forecast years, a scroll past either end and a key
        // without a meaning, which leaves `scrollTo` equal to `top`.
        if (by != 0 && MoveDay(dates_, by)) {
            newDay = true;
        } else if (by == 0 && scrollTo != top && scrollTo >= 0 && scrollTo <= last) {
            top = scrollTo;
        } else {
            windows.Scr().ErrorTone();
        }
    }
}

void ForecastWindows::ShowDay() {
    RunDayWindow();
    if (drawStatusScreen_) drawStatusScreen_();
}

// The outer loop runs once for each month shown: it works out all its days and opens a new window,
// which closes at the end of the pass. The inner loop handles keys until the month changes or Esc
// is pressed.
void ForecastWindows::ShowMonth() {
    textui::WindowStack& windows = menus_.Windows();
    const calendar::ForecastDate& date = dates_.date;
    bool done = false;
    while (!done) {
        const int year = dates_.ForecastYear();
        const places::Place place = places::PlaceOf(locations_);
        forecast::DayScores scores(place, localTime_, caches_);
        const forecast::ForecastResult r = forecast::ComputeForecastDays(
            place, {year, date.month, 1}, dates_.DaysIn(date.month), localTime_, caches_, scores);
        char title[96];
        std::snprintf(title, sizeof title, " %s: %s %d, the days by stars ", place.name.c_str(),
                      kMonthNames[date.month], year);
        WordsWindow w(windows, title,
                      " \x1B\x1A a day   \x18\x19 a week   PgUp/PgDn a month   Enter the day   "
                      "Esc back ");
        if (!w.Open()) return;
        // Seven columns of ten: "dd **** N" with a blank between.
        constexpr int kMargin = 3, kCell = 10;
        w.Line(0, "");
        // The margin of 3 and seven cells of 10 take 73 of the 76 columns.
        std::string header(kMargin, ' ');
        for (const char* name : {" Sun", " Mon", " Tue", " Wed", " Thu", " Fri", " Sat"}) {
            std::string cell = name;
            cell.resize(kCell, ' ');
            header += cell;
        }
        w.Line(1, header);
        for (int row = 2; row < kInnerRows; ++row) w.Line(row, "");
        const int first = dates_.FirstWeekday(date.month);
        // Days are counted on from the Sunday of the first week, with an empty row between weeks.
        // With `first` 3, day 1 falls at row 3, column 33, and day 31 at index 33, so row 11,
        // column 53. The lowest row possible is 13.
        auto cellAt = [&](int day, int& row, int& column) {
            row = 3 + (first + day - 1) / 7 * 2;
            column = kMargin + (first + day - 1) % 7 * kCell;
        };
        auto cellText = [&](int day) {
            // After a failed forecast `days` must not be indexed, so each cell is blank and nine
            // characters wide; the keys still move the date.
            if (!r.ok) return std::string(static_cast<std::size_t>(kCell - 1), ' ');
            const forecast::DayForecast& d = r.days[static_cast<std::size_t>(day - 1)];
            char text[16];
            // Two digits, four star places and the phase mark with two blanks make nine
            // characters. Stars must lie in 0 to 4, as a negative count would turn into a huge
            // size_t; 3 gives three stars and one dot.
            std::snprintf(text, sizeof text, "%2d %s %c", day,
                          std::string(static_cast<std::size_t>(d.stars), '*')
                              .append(static_cast<std::size_t>(4 - d.stars), '\xFA')
                              .c_str(),
                          forecast::PhaseMark(d.phase));
            return std::string(text);
        };
        for (int day = 1; day <= dates_.DaysIn(date.month); ++day) {
            int row = 0, column = 0;
            cellAt(day, row, column);
            w.Text(row, column, cellText(day), kWordsTextColour);
        }
        const std::vector<std::string> legend = ScreenLines(
            "Phase: N new, C waxing crescent, Q first quarter, G waxing gibbous, F full, "
            "g waning gibbous, q last quarter, c waning crescent.",
            kInnerWidth - 2 * kMargin, 7);
        // Rows 15 and 16, clear of the lowest week at row 13; further wrapped lines are dropped.
        for (std::size_t k = 0; k < legend.size() && k < 2; ++k)
            w.Line(15 + static_cast<int>(k), std::string(kMargin, ' ') + legend[k]);
        bool monthChanged = false;
        while (!done && !monthChanged) {
            int row = 0, column = 0;
            cellAt(date.day, row, column);
            w.Text(row, column, cellText(date.day), kWordsHighlightColour);
            if (r.ok) {
                const forecast::DayForecast& d = r.days[static_cast<std::size_t>(date.day - 1)];
                std::vector<std::string> about = ScreenLines(
                    std::string(kMonthNames[date.month]) + " " + std::to_string(date.day) + ": " +
                        forecast::StarText(d.stars) + " " + forecast::LevelText(d.rating) + ". " +
                        forecast::ReasonsLine(d) + ".",
                    kInnerWidth - 2 * kMargin, 2);
                // Three rows, 18 to 20, are written whatever the length, so a shorter text leaves
                // nothing of the last day's behind.
                for (int k = 0; k < 3; ++k)
                    w.Line(18 + k, std::string(kMargin, ' ') +
                                       (k < static_cast<int>(about.size()) ? about[k] : ""));
            }
            const Key key = ReadKey(menus_.Keys());
            // Must come before the key is acted on, while the position and date.day still belong
            // to the highlighted day.
            w.Text(row, column, cellText(date.day), kWordsTextColour);
            const int oldMonth = date.month, oldYear = dates_.ForecastYear();
            int by = 0;
            if (key.extended) {
                if (key.code == textui::kLeftKey) by = -1;
                if (key.code == textui::kRightKey) by = 1;
                if (key.code == textui::kUp) by = -7;
                if (key.code == textui::kDown) by = 7;
                const int months = key.code == textui::kPgUp   ? -1
                                   : key.code == textui::kPgDn ? 1
                                                               : 0;
                // An extended key that is neither an arrow nor a paging key leaves both counts at
                // 0, so it counts as not moved and sounds the tone.
                const bool moved =
                    months != 0 ? MoveMonth(dates_, months) : by != 0 && MoveDay(dates_, by);
                if (!moved) windows.Scr().ErrorTone();
            } else if (key.code == textui::kEsc) {
                done = true;
            } else if (key.code == textui::kEnter) {
                RunDayWindow();
            } else {
                windows.Scr().ErrorTone();
            }
            // The day window may have moved the date too. The year is compared as well, since
            // walking twelve months there ends in a month of the same number.
            monthChanged = date.month != oldMonth || dates_.ForecastYear() != oldYear;
        }
    }
    dates_.UpdateFirstWeekday();
    if (drawStatusScreen_) drawStatusScreen_();
}

}  // namespace veruda::shell
