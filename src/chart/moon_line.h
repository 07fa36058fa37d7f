#pragma once
// The moon illumination line under the chart: phase and nearness phrases of the forecast day
// and the next day.
#include <string>

#include "astro/day_events.h"

namespace veruda::chart {

// Phrase of day d (1 or 2): "FULL and " or "NEW and " when its phase is above or below both
// neighbours, then "nearest and " or "farthest and " likewise for the nearness; all strict.
std::string MoonPhrase(const astro::DayEvents& events, int d);

// "Moon is %s%2d%% illuminated   \xB3   Moon is %s%2d%% illuminated" for days 1 and 2: the
// lit share at local noon when litShare is set (the current edition), else the Moon %.
std::string MoonLineText(const astro::DayEvents& events, bool litShare);

}  // namespace veruda::chart
