#pragma once
// The Moon's phase by name and its illuminated share, from its elongation from the Sun in
// ecliptic longitude: 0 degrees at new Moon, 90 at first quarter, 180 at full, 270 at last
// quarter. Beside it the program keeps its own "Moon %" (the elongation as a share of 180
// degrees), which is not the lit share of the disc.
#include <optional>
#include <string_view>
#include <vector>

#include "astro/astro_caches.h"
#include "platform/instant.h"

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

// The apparent longitude of the Moon less that of the Sun, degrees in [0, 360).
double MoonElongation(astro::NutationCache& nutation, double dayNumber);

// Bins of 45 degrees centred on 0, 45, 90, ...: new from 337.5 to 22.5 degrees, and so on.
MoonPhase PhaseOf(double elongationDegrees);

// "new", "waxing crescent", "first quarter", ... "waning crescent".
std::string_view PhaseName(MoonPhase phase);

// One letter for the month grid: N new, C/c crescent, Q/q quarter, G/g gibbous, F full, with
// capitals while waxing.
char PhaseMark(MoonPhase phase);

// A principal phase (new, first quarter, full, last quarter: elongation 0, 90, 180, 270
// degrees) and the instant it happens, found to a second.
struct PhaseMoment {
    MoonPhase phase;
    platform::Instant time;
};

// The principal phases from `from` (included) to `to` (excluded), seconds since 1970, in
// time order; the span is at most a few days (the Moon gains some 12 degrees a day on the
// Sun, so one day holds at most one).
std::vector<PhaseMoment> PrincipalPhases(astro::NutationCache& nutation, platform::Instant from,
                                         platform::Instant to);

// (1 - cos e) / 2 as a percent: the lit share of the disc seen from the Earth.
double IlluminatedPercent(double elongationDegrees);

}  // namespace veruda::forecast
