#include "calendar/forecast_date.h"

#include <algorithm>

namespace veruda::calendar {

const std::array<std::string, 12>& MonthNames() {
    static const std::array<std::string, 12> names{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    return names;
}

DateState::DateState(int forecastYear) : year_(forecastYear) {
    UpdateFirstWeekday();
}

void DateState::AdjustFebruary() {
    monthDays_[1] = platform::DaysInMonth(year_, 1);
}

void DateState::SetYear(int year) {
    year_ = year;
    AdjustFebruary();
    date.day = std::min(date.day, monthDays_[static_cast<std::size_t>(date.month)]);
    UpdateFirstWeekday();
}

void DateState::TakeTodaysDate(platform::Clock& clock,
                               const platform::LocalTimeConversion& placeClock) {
    const platform::CivilDate today = clock.Today(placeClock);
    date.month = today.month;
    // 29 February in a common forecast year is its last day of February, as the command
    // line takes "today": a day the year lacks would give a chart without Sun and Moon.
    date.day = std::min(today.day, platform::DaysInMonth(year_, today.month));
    UpdateFirstWeekday();
}

int DateState::FirstWeekday(int month) const {
    return platform::Weekday(year_, month, 1);
}

}  // namespace veruda::calendar
