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

    void ChooseDate();
    void DrawCalendar();
    void MarkCalendarDay(int attribute);

    void MoveCalendarDay(int direction) override;
    int ForecastDay() const override { return dates_.date.day; }
    int DaysInMonth() const override { return dates_.DaysIn(dates_.date.month); }

  private:
    DateState& dates_;
    textui::MenuTable& menus_;
    textui::Fields& fields_;
    std::function<void()> drawStatusScreen_;
    int dayPrompt_ = -1;
};

}  // namespace veruda::date
