#include "tides/node_factors.h"

#include <cmath>
#include <numbers>

#include "platform/local_time.h"
#include "tides/astronomical_arguments.h"

namespace veruda::tides {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

double Turn(double degrees) {
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Days from 1899 December 31, 12h UT, to 1 January of the year, 0h UT.
double DaysToNewYear(int year) {
    return static_cast<double>(platform::DaysFromCivil(year, 0, 1) -
                               platform::DaysFromCivil(1899, 11, 31)) -
           0.5;
}

// The node factors f and the nodal angles u of the constituent families, for the lunar
// orbit of the middle of the year.
struct NodalTerms {
    double fM2, fO1, fOO1, fJ1, fMm, fMf, fM3, fK1, fK2;
    double uM2, uO1;
    double xi, nu, nu1, twoNuSecond;
};

NodalTerms NodalTermsFor(const LunarOrbit& o) {
    const double I = o.inclination * kRad, xi = o.xi, nu = o.nu;
    const double sinI = std::sin(I), cosHalf = std::cos(I / 2);
    NodalTerms n{};
    n.fM2 = std::pow(cosHalf, 4) / 0.9154;
    n.fO1 = sinI * cosHalf * cosHalf / 0.3800;
    n.fOO1 = sinI * std::pow(std::sin(I / 2), 2) / 0.01640;
    n.fJ1 = std::sin(2 * I) / 0.7214;
    n.fMm = (2.0 / 3.0 - sinI * sinI) / 0.5021;
    n.fMf = sinI * sinI / 0.1578;
    n.fM3 = std::pow(cosHalf, 6) / 0.8758;
    n.fK1 = std::sqrt(0.8965 * std::pow(std::sin(2 * I), 2) +
                      0.6001 * std::sin(2 * I) * std::cos(nu * kRad) + 0.1006);
    n.fK2 = std::sqrt(19.0444 * std::pow(sinI, 4) + 2.7702 * sinI * sinI * std::cos(2 * nu * kRad) +
                      0.0981);
    n.uM2 = 2 * xi - 2 * nu;
    n.uO1 = 2 * xi - nu;
    n.xi = xi;
    n.nu = nu;
    n.nu1 = o.nuPrime;
    n.twoNuSecond = o.twoNuSecond;
    return n;
}

// L2 and M1 carry the lunar perigee through P = p - xi (mid-year): their factors 1/Ra and
// 1/Qa and their angles R and Q. M1 takes the US tables' forms: 1/Qa = sqrt(2.310 + 1.435
// cos 2P) and tan Q = 0.483 tan P, Q in the quadrant of P.
struct PerigeeTerms {
    double invRa, R, invQa, Q;
};

PerigeeTerms PerigeeTermsFor(const LunarOrbit& o, double lunarPerigee) {
    const double I = o.inclination * kRad;
    const double P = (lunarPerigee - o.xi) * kRad;
    const double tan2 = std::pow(std::tan(I / 2), 2);
    PerigeeTerms t{};
    t.invRa = std::sqrt(1 - 12 * tan2 * std::cos(2 * P) + 36 * tan2 * tan2);
    t.R = std::atan2(std::sin(2 * P), 1 / (6 * tan2) - std::cos(2 * P)) / kRad;
    t.invQa = std::sqrt(2.310 + 1.435 * std::cos(2 * P));
    t.Q = std::atan2(0.483 * std::sin(P), std::cos(P)) / kRad;
    return t;
}

// V0, u and f of each constituent, in the order of the constituent table.
struct ConstituentTerm {
    double v, u, f;
};

std::array<ConstituentTerm, kConstituentCount> ConstituentTerms(const MeanLongitudes& a,
                                                                const NodalTerms& n,
                                                                const PerigeeTerms& g) {
    // Equilibrium arguments at the start of the year; T is the hour angle of the mean Sun.
    const double T = 180.0, s = a.moon, h = a.sun, p = a.lunarPerigee, p1 = a.solarPerigee;
    const double xi = n.xi, nu = n.nu, nu1 = n.nu1, uM2 = n.uM2, uO1 = n.uO1;
    const double fM2 = n.fM2, fO1 = n.fO1, fK1 = n.fK1;
    return {{
        {2 * T - 2 * s + 2 * h, uM2, fM2},                   // M2
        {2 * T, 0, 1},                                       // S2
        {2 * T - 3 * s + 2 * h + p, uM2, fM2},               // N2
        {T + h - 90, -nu1, fK1},                             // K1
        {4 * T - 4 * s + 4 * h, 2 * uM2, fM2 * fM2},         // M4
        {T - 2 * s + h + 90, uO1, fO1},                      // O1
        {6 * T - 6 * s + 6 * h, 3 * uM2, fM2 * fM2 * fM2},   // M6
        {3 * T - 2 * s + 3 * h - 90, uM2 - nu1, fM2 * fK1},  // MK3
        {4 * T, 0, 1},                                       // S4
        {4 * T - 5 * s + 4 * h + p, 2 * uM2, fM2 * fM2},     // MN4
        {2 * T - 3 * s + 4 * h - p, uM2, fM2},               // NU2
        {6 * T, 0, 1},                                       // S6
        {2 * T - 4 * s + 4 * h, uM2, fM2},                   // MU2
        {2 * T - 4 * s + 2 * h + 2 * p, uM2, fM2},           // 2N2
        {T + 2 * s + h - 90, -2 * xi - nu, n.fOO1},          // OO1
        {2 * T - s + p + 180, uM2, fM2},                     // LAM2
        {T, 0, 1},                                           // S1
        // M1 as the US tables have it: V0 without p, the perigee entering through Q.
        {T - s + h - 90, xi - nu + g.Q, fO1 * g.invQa},                // M1
        {T + s + h - p - 90, -nu, n.fJ1},                              // J1
        {s - p, 0, n.fMm},                                             // MM
        {2 * h, 0, 1},                                                 // SSA
        {h, 0, 1},                                                     // SA
        {2 * s - 2 * h, -uM2, fM2},                                    // MSF (as S2 - M2)
        {2 * s, -2 * xi, n.fMf},                                       // MF
        {T - 3 * s + 3 * h - p + 90, uO1, fO1},                        // RHO
        {T - 3 * s + h + p + 90, uO1, fO1},                            // Q1
        {2 * T - h + p1, 0, 1},                                        // T2
        {2 * T + h - p1 + 180, 0, 1},                                  // R2
        {T - 4 * s + h + 2 * p + 90, uO1, fO1},                        // 2Q1
        {T - h + 90, 0, 1},                                            // P1
        {2 * T + 2 * s - 2 * h, -uM2, fM2},                            // 2SM2
        {3 * T - 3 * s + 3 * h, 1.5 * uM2, n.fM3},                     // M3
        {2 * T - s + 2 * h - p + 180, uM2 - g.R, fM2 * g.invRa},       // L2
        {3 * T - 4 * s + 3 * h + 90, 2 * uM2 + nu1, fM2 * fM2 * fK1},  // 2MK3
        {2 * T + 2 * h, -n.twoNuSecond, n.fK2},                        // K2
        {8 * T - 8 * s + 8 * h, 4 * uM2, std::pow(fM2, 4)},            // M8
        {4 * T - 2 * s + 2 * h, uM2, fM2},                             // MS4
    }};
}

}  // namespace

std::array<YearFactor, kConstituentCount> AstronomicalFactors(int year) {
    // V0 at the start of the year; f and u for the lunar orbit of its middle.
    const double start = DaysToNewYear(year);
    const double length = DaysToNewYear(year + 1) - start;
    const MeanLongitudes atStart = MeanLongitudesAt(start);
    const MeanLongitudes mid = MeanLongitudesAt(start + length / 2);
    const LunarOrbit orbit = LunarOrbitFor(mid.lunarNode);
    const std::array<ConstituentTerm, kConstituentCount> terms =
        ConstituentTerms(atStart, NodalTermsFor(orbit), PerigeeTermsFor(orbit, mid.lunarPerigee));

    std::array<YearFactor, kConstituentCount> result{};
    for (int j = 0; j < kConstituentCount; ++j) {
        result[j].nodeFactor = terms[j].f;
        result[j].equilibriumArgument = Turn(terms[j].v + terms[j].u);
    }
    return result;
}

std::optional<ConstituentFactors> FactorsForYear(int year) {
    if (year == 1994) return TabulatedFactors1994();
    if (year < kFirstTideYear || year > kLastTideYear) return std::nullopt;
    std::array<YearFactor, kConstituentCount> computed = AstronomicalFactors(year);
    ConstituentFactors factors;
    for (int j = 0; j < kConstituentCount; ++j) {
        factors.nodeFactor[j] =
            static_cast<std::int16_t>(std::lround(computed[j].nodeFactor * 1000));
        long tenths = std::lround(computed[j].equilibriumArgument * 10);
        factors.equilibriumArgument[j] = static_cast<std::int16_t>(tenths % 3600);
    }
    return factors;
}

}  // namespace veruda::tides
