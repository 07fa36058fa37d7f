#include "astro/moon_phase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/moon_position.h"
#include "astro/nutation.h"
#include "astro/reduce_range.h"
#include "astro/sun_position.h"

namespace veruda::astro {

namespace {
constexpr double kDegrees = 180.0 / std::numbers::pi;
}

double MoonPhasePercent(NutationCache& nutation, double dayNumber) {
    MoonEcliptic moon = MoonPosition(dayNumber);
    double lambdaMoon =
        Reduced(moon.longitude + Nutation(nutation, dayNumber).longitude, 2.0 * std::numbers::pi);
    double lambdaSun = SunPosition(dayNumber).longitude;
    double c = std::clamp(std::cos(moon.latitude) * std::cos(lambdaMoon - lambdaSun), -1.0, 1.0);
    return std::acos(c) / std::numbers::pi * 100.0;
}

double MoonElongation(NutationCache& nutation, double dayNumber) {
    const double moon = MoonPosition(dayNumber).longitude + Nutation(nutation, dayNumber).longitude;
    const double sun = SunApparentLongitude(nutation, dayNumber);
    double e = std::fmod((moon - sun) * kDegrees, 360.0);
    if (e < 0.0) e += 360.0;
    return e >= 360.0 ? 0.0 : e;
}

double IlluminatedPercent(double elongationDegrees) {
    return (1.0 - std::cos(elongationDegrees / kDegrees)) / 2.0 * 100.0;
}

double MoonNearness(double parallax) {
    return (parallax - 0.0156) / 0.0023;
}

}  // namespace veruda::astro
