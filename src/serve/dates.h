#pragma once
// The days and months a request names, with the command line's words: a date is YYYY-MM-DD,
// MM-DD (this year), today or tomorrow; a month is YYYY-MM. Years 1901 to 2099.
#include <optional>
#include <string>
#include <string_view>

#include "astro/day_events.h"

namespace veruda::serve {

inline constexpr int kMostDays = 366;

struct DateWords {
    std::optional<platform::CivilDate> date;
    std::string error;  // when no date
};

// Empty text is today.
DateWords ParseDay(std::string_view text, const platform::CivilDate& today);
// Only the form of a stable address: YYYY-MM-DD.
std::optional<platform::CivilDate> ParseIsoDay(std::string_view text);
// YYYY-MM (the day is 1); empty text is this month.
DateWords ParseMonth(std::string_view text, const platform::CivilDate& today);
// A count of days, 1 to most; empty text is fallback.
std::optional<int> ParseDayCount(std::string_view text, int fallback, int most = kMostDays);

// "2027-03-14" and "2027-03".
std::string IsoDay(const platform::CivilDate& date);
std::string IsoMonth(const platform::CivilDate& date);

}  // namespace veruda::serve
