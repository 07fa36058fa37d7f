#include "forecast/moon_phase_name.h"

#include <cmath>
#include <numbers>

namespace veruda::forecast {

MoonPhase PhaseOf(double elongationDegrees) {
    double e = std::fmod(elongationDegrees + 22.5, 360.0);
    if (e < 0.0) e += 360.0;
    const int bin = static_cast<int>(e / 45.0);
    return static_cast<MoonPhase>(bin > 7 ? 0 : bin);
}

std::string_view PhaseName(MoonPhase phase) {
    switch (phase) {
        case MoonPhase::kNew:
            return "new";
        case MoonPhase::kWaxingCrescent:
            return "waxing crescent";
        case MoonPhase::kFirstQuarter:
            return "first quarter";
        case MoonPhase::kWaxingGibbous:
            return "waxing gibbous";
        case MoonPhase::kFull:
            return "full";
        case MoonPhase::kWaningGibbous:
            return "waning gibbous";
        case MoonPhase::kLastQuarter:
            return "last quarter";
        case MoonPhase::kWaningCrescent:
            return "waning crescent";
    }
    return "new";
}

std::string_view PrincipalName(MoonPhase phase) {
    switch (phase) {
        case MoonPhase::kNew:
            return "new Moon";
        case MoonPhase::kFull:
            return "full Moon";
        default:
            return PhaseName(phase);
    }
}

char PhaseMark(MoonPhase phase) {
    static constexpr char kMarks[] = "NCQGFgqc";
    return kMarks[static_cast<int>(phase)];
}

}  // namespace veruda::forecast
