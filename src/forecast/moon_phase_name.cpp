#include "forecast/moon_phase_name.h"

#include <cmath>
#include <numbers>

#include "astro/moon_position.h"
#include "astro/nutation.h"
#include "astro/sun_position.h"

namespace veruda::forecast {

namespace {
constexpr double kDegrees = 180.0 / std::numbers::pi;
}

double MoonElongation(astro::NutationCache& nutation, double dayNumber) {
    const double moon =
        astro::MoonPosition(dayNumber).longitude + astro::Nutation(nutation, dayNumber).longitude;
    const double sun = astro::SunApparentLongitude(nutation, dayNumber);
    double e = std::fmod((moon - sun) * kDegrees, 360.0);
    if (e < 0.0) e += 360.0;
    return e >= 360.0 ? 0.0 : e;
}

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

char PhaseMark(MoonPhase phase) {
    static constexpr char kMarks[] = "NCQGFgqc";
    return kMarks[static_cast<int>(phase)];
}

double IlluminatedPercent(double elongationDegrees) {
    return (1.0 - std::cos(elongationDegrees / kDegrees)) / 2.0 * 100.0;
}

}  // namespace veruda::forecast
