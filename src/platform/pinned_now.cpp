#include "platform/pinned_now.h"

#include "platform/clock_text.h"

namespace veruda::platform {

namespace {

// The digits text[from, from + count) as a number, or -1.
int Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t k = from; k < from + count; ++k) {
        if (text[k] < '0' || text[k] > '9') return -1;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

}  // namespace

std::optional<PinnedNow> ParsePinnedNow(std::string_view text) {
    if (text.size() != 10 && text.size() != 16) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    if (year < 1901 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month - 1))
        return std::nullopt;
    PinnedNow pinned{{year, month - 1, day}};
    if (text.size() == 16) {
        if (text[10] != 'T' || text[13] != ':') return std::nullopt;
        pinned.hour = Digits(text, 11, 2);
        pinned.minute = Digits(text, 14, 2);
        if (pinned.hour < 0 || pinned.hour > 23 || pinned.minute < 0 || pinned.minute > 59)
            return std::nullopt;
    }
    return pinned;
}

CivilDate TodayOn(const LocalTimeConversion& placeClock, std::int64_t machineNow,
                  const std::optional<PinnedNow>& pinned) {
    if (pinned) return pinned->date;
    const LocalDateTime local = placeClock.ToLocal(machineNow);
    return {local.year, local.month, local.day};
}

CivilDate Now::TodayOn(const LocalTimeConversion& placeClock) const {
    return fixedDay ? *fixedDay : platform::TodayOn(placeClock, machine, pinned);
}

std::int64_t NowOn(const LocalTimeConversion& placeClock, std::int64_t machineNow,
                   const std::optional<PinnedNow>& pinned) {
    if (!pinned) return machineNow;
    return LocalToUtc(placeClock, pinned->date.year, pinned->date.month, pinned->date.day,
                      pinned->hour, pinned->minute);
}

}  // namespace veruda::platform
