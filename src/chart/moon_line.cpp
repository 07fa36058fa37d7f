#include "chart/moon_line.h"

#include <cmath>
#include <cstdio>

namespace veruda::chart {

std::string MoonPhrase(const astro::DayEvents& events, int d) {
    const auto& before = events.days[static_cast<std::size_t>(d - 1)];
    const auto& day = events.days[static_cast<std::size_t>(d)];
    const auto& after = events.days[static_cast<std::size_t>(d + 1)];
    std::string phrase;
    if (day.moonPercent > before.moonPercent && day.moonPercent > after.moonPercent)
        phrase = "FULL and ";
    else if (day.moonPercent < before.moonPercent && day.moonPercent < after.moonPercent)
        phrase = "NEW and ";
    if (day.moonNearness > before.moonNearness && day.moonNearness > after.moonNearness)
        phrase += "nearest and ";
    else if (day.moonNearness < before.moonNearness && day.moonNearness < after.moonNearness)
        phrase += "farthest and ";
    return phrase;
}

std::string MoonLineText(const astro::DayEvents& events, bool litShare) {
    // The 1994 edition prints its Moon % (the elongation's share of 180 degrees); the current
    // one the lit share of the disc at local noon, as the reports give it.
    auto figure = [&](int d) {
        const astro::DayEntry& e = events.days[static_cast<std::size_t>(d)];
        return static_cast<int>(litShare ? std::lround(e.illuminated) : e.moonPercent);
    };
    char text[128];
    std::snprintf(
        text, sizeof text, "Moon is %s%2d%% illuminated   \xB3   Moon is %s%2d%% illuminated",
        MoonPhrase(events, 1).c_str(), figure(1), MoonPhrase(events, 2).c_str(), figure(2));
    return text;
}

}  // namespace veruda::chart
