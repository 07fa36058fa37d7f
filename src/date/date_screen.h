#pragma once
// The date screen: a menu of the months, then a calendar beside the day prompt, where the
// day is typed or walked to with the arrows (or the mouse).
#include <functional>

#include "calendar/forecast_date.h"
#include "textui/fields.h"

namespace veruda::date {

using calendar::DateState;
using calendar::ForecastDate;
using calendar::MonthNames;

inline constexpr int kCalendarPlain = 0x70;
inline constexpr int kCalendarHighlight = 0x4E;

class DateScreen final : public textui::CalendarField {
  public:
    DateScreen(DateState& dates, textui::MenuTable& menus, textui::Fields& fields,
               std::function<void()> drawStatusScreen)
        : dates_(dates),
          menus_(menus),
          fields_(fields),
          drawStatusScreen_(std::move(drawStatusScreen)) {}

    // Lets the user change the forecast year here (the current edition): Y at the month
    // menu types a year, PgUp/PgDn in the calendar go a year back or on. Off by default.
    void AllowYearChange(bool allowed) { yearChange_ = allowed; }

    void ChooseDate();
    void DrawCalendar();
    void MarkCalendarDay(int attribute);

    void MoveCalendarDay(int direction) override;
    bool MoveCalendarYear(int by) override;
    int ForecastDay() const override { return dates_.date.day; }
    int DaysInMonth() const override { return dates_.DaysIn(dates_.date.month); }

  private:
    // The year prompt of Y; the forecast year changes unless it is cancelled.
    void EnterYear();
    void DrawYearLabel(int menu);
    // The day field of the prompt shows the forecast day.
    void ShowDayField();

    DateState& dates_;
    textui::MenuTable& menus_;
    textui::Fields& fields_;
    std::function<void()> drawStatusScreen_;
    int dayPrompt_ = -1;
    int monthMenu_ = -1;  // while ChooseDate runs with the year offered
    bool yearChange_ = false;
};

}  // namespace veruda::date
