#include "date/date_screen.h"

#include <cstdio>
#include <vector>

namespace veruda::date {

namespace {
constexpr int kDayFieldRow = 1;
constexpr int kDayFieldColumn = 28;
// RunMenu's answer to Y at the month menu.
constexpr int kYearKey = textui::kExtraKey;

std::string TwoDigits(int day) {
    char text[8];
    std::snprintf(text, sizeof text, "%2d", day);
    return text;
}
}  // namespace

void DateScreen::DrawCalendar() {
    textui::Screen& screen = menus_.Windows().Scr();
    const ForecastDate& d = dates_.date;
    std::string line;
    std::string title = MonthNames()[d.month];
    if (yearChange_) {
        title += ' ';
        title += std::to_string(dates_.ForecastYear());
    }
    textui::CentreText(title, line, 22);
    screen.PutTextAt(12, 49, line);
    screen.PutTextAt(13, 49, " Su Mo Tu We Th Fr Sa ");
    const int days = dates_.DaysIn(d.month);
    for (int w = 0; w < 6; ++w) {
        line.assign(1, ' ');
        for (int weekday = 0; weekday < 7; ++weekday) {
            const int k = w * 7 + weekday;
            if (k < d.firstWeekday || k >= d.firstWeekday + days)
                line += "   ";
            else {
                line += TwoDigits(k - d.firstWeekday + 1);
                line += ' ';
            }
        }
        // The last cell's trailing blank is the line's closing blank at column 70.
        screen.PutTextAt(14 + w, 49, line);
    }
}

void DateScreen::MarkCalendarDay(int attribute) {
    textui::Screen& screen = menus_.Windows().Scr();
    const ForecastDate& d = dates_.date;
    const int k = d.firstWeekday + d.day - 1;
    screen.SetCursor(14 + k / 7, 50 + 3 * (k % 7));
    screen.PutText(TwoDigits(d.day), static_cast<std::uint8_t>(attribute));
}

void DateScreen::MoveCalendarDay(int direction) {
    MarkCalendarDay(kCalendarPlain);
    ForecastDate& d = dates_.date;
    const int oldMonth = d.month;
    const int days = dates_.DaysIn(d.month);
    switch (direction) {
        case 1:  // a week earlier
            if (d.day > 7) {
                d.day -= 7;
            } else if (d.month == 0) {
                d.day = 1;
            } else {
                --d.month;
                d.day = d.day + dates_.DaysIn(d.month) - 7;
            }
            break;
        case 2:  // a day later
            if (d.day < days) {
                ++d.day;
            } else if (d.month == 11) {
                d.day = 31;
            } else {
                ++d.month;
                d.day = 1;
            }
            break;
        case 3:  // a week later
            if (d.day + 7 <= days) {
                d.day += 7;
            } else if (d.month == 11) {
                d.day = 31;
            } else {
                d.day = d.day + 7 - days;
                ++d.month;
            }
            break;
        case 4:  // a day earlier
            if (d.day > 1) {
                --d.day;
            } else if (d.month == 0) {
                d.day = 1;
            } else {
                --d.month;
                d.day = dates_.DaysIn(d.month);
            }
            break;
        default:
            break;
    }
    if (d.month != oldMonth) {
        dates_.UpdateFirstWeekday();
        DrawCalendar();
    }
    MarkCalendarDay(kCalendarHighlight);
    ShowDayField();
}

void DateScreen::ShowDayField() {
    if (dayPrompt_ < 0) return;
    textui::WindowStack& windows = menus_.Windows();
    windows.WindowGoto(dayPrompt_, kDayFieldRow, kDayFieldColumn);
    windows.Scr().PutText(TwoDigits(dates_.date.day), textui::kFieldColour);
    windows.WindowGoto(dayPrompt_, kDayFieldRow, kDayFieldColumn);
}

bool DateScreen::MoveCalendarYear(int by) {
    if (!yearChange_) return false;
    const int year = dates_.ForecastYear() + by;
    if (year < calendar::kFirstForecastYear || year > calendar::kLastForecastYear) {
        menus_.Windows().Scr().ErrorTone();
        return true;
    }
    dates_.SetYear(year);
    if (monthMenu_ >= 0) DrawYearLabel(monthMenu_);
    DrawCalendar();
    MarkCalendarDay(kCalendarHighlight);
    ShowDayField();
    return true;
}

void DateScreen::DrawYearLabel(int menu) {
    std::string label = " Y: year ";  // appended: GCC 12 -Wrestrict at -O3 warns on "a" + s
    label += std::to_string(dates_.ForecastYear());
    label += ' ';
    menus_.Windows().WindowBottomLabel(menus_.MenuWindow(menu), label, textui::kCentred);
}

void DateScreen::EnterYear() {
    textui::WindowStack& windows = menus_.Windows();
    // The day prompt's window, wide enough for four digits after the same label's length.
    const int prompt = windows.OpenShadowedWindow(11, 12, 13, 46, 2);
    if (prompt < 0) return;
    windows.WindowWriteAt(prompt, 1, 2, "Enter the forecast year: ");
    int year = dates_.ForecastYear();
    const int result = fields_.EnterNumber(prompt, kDayFieldRow, kDayFieldColumn, 4, year,
                                           calendar::kFirstForecastYear,
                                           calendar::kLastForecastYear, year, nullptr);
    windows.CloseShadowedWindow(prompt);
    if (result != textui::kNumberCancelled) dates_.SetYear(year);
}

void DateScreen::ChooseDate() {
    textui::WindowStack& windows = menus_.Windows();
    textui::Screen& screen = windows.Scr();
    const std::vector<std::string> months(MonthNames().begin(), MonthNames().end());
    const int menu = menus_.BuildMenu(5, 8, "\xB6 Month ? \xC7", 12, months, 4);
    if (menu < 0) return;
    if (yearChange_) {
        menus_.SetExtraKeys(menu, {{'Y', kYearKey}});
        DrawYearLabel(menu);
        monthMenu_ = menu;
    }
    ForecastDate& d = dates_.date;
    const ForecastDate remembered = d;
    const int rememberedYear = dates_.ForecastYear();
    bool first = true;
    for (;;) {
        const int chosen = menus_.RunMenu(menu, first ? d.month + textui::kPreselect : d.month);
        first = false;
        if (chosen == kYearKey) {
            EnterYear();
            DrawYearLabel(menu);
            continue;
        }
        if (chosen < 0) {
            if (dates_.ForecastYear() != rememberedYear) dates_.SetYear(rememberedYear);
            d = remembered;
            break;
        }
        d.month = chosen;
        std::vector<platform::Cell> under;
        screen.SaveRect(11, 48, 20, 71, under);
        const int calendar = windows.OpenShadowedWindow(11, 48, 20, 71, 1);
        if (yearChange_ && calendar >= 0)
            windows.WindowBottomLabel(calendar, " PgUp/PgDn: a year ", textui::kCentred);
        dates_.UpdateFirstWeekday();
        DrawCalendar();
        dayPrompt_ = windows.OpenShadowedWindow(11, 12, 13, 44, 2);
        windows.WindowWriteAt(dayPrompt_, 1, 2, "Enter the beginning day: ");
        if (d.day > dates_.DaysIn(d.month)) d.day = dates_.DaysIn(d.month);
        int day = d.day;
        const int result = fields_.EnterNumber(dayPrompt_, kDayFieldRow, kDayFieldColumn, 2, day, 1,
                                               dates_.DaysIn(d.month), d.day, this);
        if (result != textui::kNumberCancelled) d.day = day;
        windows.CloseShadowedWindow(calendar);
        windows.CloseShadowedWindow(dayPrompt_);
        dayPrompt_ = -1;
        screen.RestoreRect(11, 48, 20, 71, under);
        if (result != textui::kNumberCancelled) break;
    }
    menus_.CloseMenu(menu);
    monthMenu_ = -1;
    if (drawStatusScreen_) drawStatusScreen_();
}

}  // namespace veruda::date
