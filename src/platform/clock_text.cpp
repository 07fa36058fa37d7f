#include "platform/clock_text.h"

#include <cstdio>

namespace veruda::platform {

namespace {

// What the clock shows at t, counted as if it were universal time.
std::int64_t WallSeconds(const LocalDateTime& l) {
    return DaysFromCivil(l.year, l.month, l.day) * 86400 + l.hour * 3600 + l.minute * 60 + l.second;
}

}  // namespace

std::int64_t LocalToUtc(const LocalTimeConversion& clock, int year, int month, int day, int hour,
                        int minute) {
    const std::int64_t wall = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
    std::int64_t t = wall + clock.OffsetWest();
    // Each round corrects by the offset in force at the guess; two settle any change of clock.
    for (int round = 0; round < 3; ++round) {
        const std::int64_t shown = WallSeconds(clock.ToLocal(t));
        if (shown == wall) break;
        t += wall - shown;
    }
    return t;
}

long UtcOffsetAt(const LocalTimeConversion& clock, std::int64_t t) {
    return static_cast<long>(WallSeconds(clock.ToLocal(t)) - t);
}

std::string ClockMinute(const LocalTimeConversion& clock, Instant t) {
    const LocalDateTime l = clock.ToLocal(NearestMinute(t));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", l.hour, l.minute);
    return text;
}

std::string IsoLocalMinute(const LocalTimeConversion& clock, Instant t) {
    const std::int64_t rounded = NearestMinute(t);
    const LocalDateTime l = clock.ToLocal(rounded);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", l.year, l.month + 1, l.day, l.hour,
                  l.minute);
    return text + UtcOffsetText(UtcOffsetAt(clock, rounded));
}

std::string ZoneAbbreviation(const LocalTimeConversion& clock, Instant exact) {
    const std::int64_t t = NearestMinute(exact);  // the zone of the minute shown
    const std::string named = clock.ToLocal(t).zone;
    if (!named.empty()) return named;
    static const char* const kNames[] = {"A", "E", "C", "M", "P", "AK", "H"};  // 4..10 h west
    const long standardWest = clock.OffsetWest();
    const long inForce = UtcOffsetAt(clock, t);
    const bool daylight = inForce == -standardWest + 3600;
    if (standardWest % 3600 == 0 && standardWest >= 4 * 3600 && standardWest <= 10 * 3600 &&
        (daylight || inForce == -standardWest)) {
        return std::string(kNames[standardWest / 3600 - 4]) + (daylight ? "DT" : "ST");
    }
    return "UTC" + UtcOffsetText(inForce);
}

}  // namespace veruda::platform
