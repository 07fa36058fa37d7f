#pragma once
// The Moon's phase by name and its illuminated share, from its elongation from the Sun in
// ecliptic longitude: 0 degrees at new Moon, 90 at first quarter, 180 at full, 270 at last
// quarter. Beside it the program keeps its own "Moon %" (the elongation as a share of 180
// degrees), which is not the lit share of the disc.
#include <string_view>

#include "astro/astro_caches.h"
#include "astro/moon_phase.h"

namespace veruda::forecast {

enum class MoonPhase {
    kNew,
    kWaxingCrescent,
    kFirstQuarter,
    kWaxingGibbous,
    kFull,
    kWaningGibbous,
    kLastQuarter,
    kWaningCrescent,
};

using astro::MoonElongation;

// Bins of 45 degrees centred on 0, 45, 90, ...: new from 337.5 to 22.5 degrees, and so on.
MoonPhase PhaseOf(double elongationDegrees);

// "new", "waxing crescent", "first quarter", ... "waning crescent".
std::string_view PhaseName(MoonPhase phase);

// "new Moon", "first quarter", "full Moon", "last quarter" for the principal phases (the
// others by PhaseName).
std::string_view PrincipalName(MoonPhase phase);

// One letter for the month grid: N new, C/c crescent, Q/q quarter, G/g gibbous, F full, with
// capitals while waxing.
char PhaseMark(MoonPhase phase);

using astro::IlluminatedPercent;

}  // namespace veruda::forecast
