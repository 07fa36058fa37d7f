#include "calendar/forecast_date.h"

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

void DateState::TakeTodaysDate(platform::Clock& clock) {
    const platform::CivilDate today = clock.Today();
    date.month = today.month;
    date.day = today.day;
    UpdateFirstWeekday();
}

int DateState::FirstWeekday(int month) const {
    return platform::Weekday(year_, month, 1);
}

}  // namespace veruda::calendar
