#pragma once
// "Now" as the program reads it: the machine's clock, unless VERUDA_TODAY pins it to a day
// (and a time) of the place's own clock, "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM". Today is always
// the place's today: the date its clock shows now, not the machine's date in the machine's
// zone (at 23:30 in Mobile a machine on UTC is already on the next day).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/civil_calendar.h"
#include "platform/local_time.h"

namespace veruda::platform {

// A pinned day and clock time (00:00 when only the day is given).
struct PinnedNow {
    CivilDate date;
    int hour = 0;
    int minute = 0;
};

// VERUDA_TODAY's text: a day of 1901-2099, optionally with a time; nothing for anything else.
std::optional<PinnedNow> ParsePinnedNow(std::string_view text);

// What VERUDA_TODAY must look like, for messages.
inline constexpr const char* kPinnedNowForm = "YYYY-MM-DD or YYYY-MM-DDTHH:MM";

// "Now" as a front end hands it over: the machine's instant and VERUDA_TODAY's pin, or a day
// fixed for every place (a test's).
struct Now {
    std::int64_t machine = 0;  // seconds since 1970
    std::optional<PinnedNow> pinned;
    std::optional<CivilDate> fixedDay;

    // Today at a place: the fixed day, else the pinned one, else its clock's date now.
    CivilDate TodayOn(const LocalTimeConversion& placeClock) const;
};

// Today on the place's clock: the pinned day when there is one, else the date the clock
// shows at the machine's instant `machineNow` (seconds since 1970).
CivilDate TodayOn(const LocalTimeConversion& placeClock, std::int64_t machineNow,
                  const std::optional<PinnedNow>& pinned);

// The instant of "now" at the place: the pinned day and time on its clock, else machineNow.
std::int64_t NowOn(const LocalTimeConversion& placeClock, std::int64_t machineNow,
                   const std::optional<PinnedNow>& pinned);

}  // namespace veruda::platform
