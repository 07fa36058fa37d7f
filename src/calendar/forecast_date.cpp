#include "calendar/forecast_date.h"

#include "platform/local_time.h"

namespace veruda::calendar {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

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
    if (IsLeapYear(year_)) monthDays_[1] = 29;
}

void DateState::TakeTodaysDate(platform::Clock& clock) {
    const platform::CalendarDate today = clock.Today();
    date.month = today.month;
    date.day = today.day;
    UpdateFirstWeekday();
}

int DateState::FirstWeekday(int month) const {
    const std::int64_t days = platform::DaysFromCivil(year_, month, 1);
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

}  // namespace veruda::calendar
