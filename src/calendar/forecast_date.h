#pragma once
// The forecast day: month and day in the forecast year, with the month lengths of that
// year and the weekday of the first of the month.
#include <array>
#include <string>

#include "calendar/chart_time.h"
#include "platform/civil_calendar.h"
#include "platform/devices.h"

namespace veruda::calendar {

struct ForecastDate {
    int month = 0;  // 0 = January
    int day = 1;
    int firstWeekday = 6;  // weekday of the first of the month, 0 = Sunday
};

const std::array<std::string, 12>& MonthNames();

// The years the engines work out: a forecast year is one of them.
inline constexpr int kFirstForecastYear = 1901;
inline constexpr int kLastForecastYear = 2099;

class DateState {
  public:
    explicit DateState(int forecastYear);

    int ForecastYear() const { return year_; }
    const std::array<int, 12>& MonthDays() const { return monthDays_; }
    int DaysIn(int month) const { return monthDays_[month]; }

    // February gets 29 days when the forecast year is a leap year.
    void AdjustFebruary();
    // Another forecast year: February's length and the first weekday follow it, and the
    // forecast day is kept, 29 February becoming the 28th in a common year.
    void SetYear(int year);
    // Today's month and day on the place's clock; its year is not used.
    void TakeTodaysDate(platform::Clock& clock, const platform::LocalTimeConversion& placeClock);
    // Weekday of the first of the month in the forecast year, 0 = Sunday.
    int FirstWeekday(int month) const;
    // Recomputes date.firstWeekday for date.month.
    void UpdateFirstWeekday() { date.firstWeekday = FirstWeekday(date.month); }

    ForecastDate date;

  private:
    int year_;
    std::array<int, 12> monthDays_ = platform::kCommonYearMonthDays;
};

}  // namespace veruda::calendar
