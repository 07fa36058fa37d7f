#include "forecast/moon_phase_name.h"

#include <cmath>
#include <numbers>

#include "astro/moon_position.h"
#include "astro/nutation.h"
#include "astro/sun_position.h"
#include "forecast/moon_transits.h"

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

std::vector<PhaseMoment> PrincipalPhases(astro::NutationCache& nutation, platform::Instant from,
                                         platform::Instant to) {
    auto elongation = [&](platform::Instant t) {
        return MoonElongation(nutation, DayNumberOfInstant(t));
    };
    // Degrees the elongation still has to gain from e to reach the next quarter at or after it.
    std::vector<PhaseMoment> found;
    const double start = elongation(from);
    const double gained = std::fmod(elongation(to) - start + 360.0, 360.0);
    const double next = std::ceil(start / 90.0) * 90.0;
    for (double target = next; target < start + gained; target += 90.0) {
        // Bisection on the gain since `from`, which grows steadily over so short a span.
        platform::Instant low = from, high = to;
        while (high - low > 1.0) {
            const platform::Instant middle = (low + high) / 2.0;
            const double gain = std::fmod(elongation(middle) - start + 360.0, 360.0);
            (gain < target - start ? low : high) = middle;
        }
        const int quarter = static_cast<int>(std::lround(target / 90.0)) % 4;
        found.push_back({static_cast<MoonPhase>(quarter * 2), high});
    }
    return found;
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
