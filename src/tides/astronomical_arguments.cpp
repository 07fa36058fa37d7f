#include "tides/astronomical_arguments.h"

#include <cmath>
#include <numbers>

namespace veruda::tides {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kObliquity = 23.452;       // of the ecliptic, as the classic tables use it
constexpr double kMoonInclination = 5.145;  // of the Moon's orbit to the ecliptic

double Turn(double degrees) {
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

}  // namespace

MeanLongitudes MeanLongitudesAt(double daysSince1900) {
    // Schureman's polynomials (Table 1 of the US manual), which the US yearly tables follow:
    // the Moon's and the perigee's cubic terms move the arguments by 0.05 degree a century.
    double t = daysSince1900 / 36525.0;  // Julian centuries
    MeanLongitudes m;
    m.moon = Turn(270.437422 + 481267.892 * t + 0.002525 * t * t + 0.0000018889 * t * t * t);
    m.sun = Turn(279.696678 + 36000.768925 * t + 0.0003025 * t * t);
    m.lunarPerigee = Turn(334.328019 + 4069.032206 * t - 0.010344 * t * t - 0.0000125 * t * t * t);
    m.lunarNode = Turn(259.182533 - 1934.142397 * t + 0.002106 * t * t + 0.0000022 * t * t * t);
    m.solarPerigee = Turn(281.220833 + 1.719175 * t + 0.000453 * t * t + 0.0000033 * t * t * t);
    return m;
}

LunarOrbit LunarOrbitFor(double lunarNode) {
    const double w = kObliquity * kRad, i = kMoonInclination * kRad, n = lunarNode * kRad;
    LunarOrbit o;
    double inclination =
        std::acos(std::cos(i) * std::cos(w) - std::sin(i) * std::sin(w) * std::cos(n));
    // Napier's analogies of the spherical triangle of ecliptic, equator and lunar orbit.
    double a = std::atan(std::cos(0.5 * (w - i)) / std::cos(0.5 * (w + i)) * std::tan(0.5 * n));
    double b = std::atan(std::sin(0.5 * (w - i)) / std::sin(0.5 * (w + i)) * std::tan(0.5 * n));
    a -= 0.5 * n;
    b -= 0.5 * n;
    double xi = -(a + b), nu = a - b;
    double s2i = std::sin(2 * inclination), si2 = std::sin(inclination) * std::sin(inclination);
    o.inclination = inclination / kRad;
    o.xi = xi / kRad;
    o.nu = nu / kRad;
    o.nuPrime = std::atan2(s2i * std::sin(nu), s2i * std::cos(nu) + 0.3347) / kRad;
    o.twoNuSecond = std::atan2(si2 * std::sin(2 * nu), si2 * std::cos(2 * nu) + 0.0727) / kRad;
    return o;
}

}  // namespace veruda::tides
