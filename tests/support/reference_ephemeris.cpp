// The independent ephemeris: the theories, the apparent and topocentric places, and the
// search for rises and sets (see reference_ephemeris.h for the sources and their accuracy).
#include "support/reference_ephemeris.h"

#include <cmath>
#include <cstddef>

namespace veruda::testing::reference {
namespace {

// std::fmod keeps the sign of its first argument, so a negative remainder needs one more turn: -30
// stays -30 and comes out as 330.
double Normalize360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

double SinD(double degrees) {
    return std::sin(degrees * kRad);
}
double CosD(double degrees) {
    return std::cos(degrees * kRad);
}

// Sun: truncated VSOP87 of the Earth. Each term is A cos(B + C tau); L and B in 1e-8 radian,
// R in 1e-8 AU.
struct VsopTerm {
    // The amplitude a is in the table's unit, the phase b in radians and c in radians per thousand
    // years. A c of 6283.07585 is about 1000 turns per millennium, a yearly term; with c = 0 the
    // term is a constant.
    double a, b, c;
};

// The digit in a table's name is the power of tau that EarthVsop87 multiplies its sum by, so rows
// can't move between tables. The first row here is the constant 1.75347046 radians, and the second
// swings the longitude by about 0.033 radian over a year.
constexpr VsopTerm kL0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
// The first row is the steady motion, 6283.31966747 radians per millennium. Such a value is too
// large for a 32-bit integer but exact in a double.
constexpr VsopTerm kL1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
// These terms grow with tau squared: in 2050 tau is 0.05, so the leading 52919 contributes about
// 132e-8 radian, near 0.27 arcsecond.
constexpr VsopTerm kL2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.30}, {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.30}, {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr VsopTerm kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
// A phase of 3.142 with zero frequency is how a negative constant is written, since cos(3.142) is
// about -1; amplitudes stay positive.
constexpr VsopTerm kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr VsopTerm kL5[] = {{1, 3.14, 0}};
constexpr VsopTerm kB0[] = {
    {280, 3.199, 84334.662}, {102, 5.422, 5507.553}, {80, 3.88, 5223.69},
    {44, 3.70, 2352.87},     {32, 4.00, 1577.34},
};
constexpr VsopTerm kB1[] = {{9, 3.90, 5507.55}, {6, 1.73, 5223.69}};
// The leading row is the mean distance, 1.00013989 AU, and the next the yearly swing of about
// 0.0167 AU caused by the eccentric orbit.
constexpr VsopTerm kR0[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.900, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
    {110, 5.055, 5486.778},
    {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},
    {86, 1.27, 161000.69},
    {65, 0.27, 17260.15},
    {63, 0.92, 529.69},
    {57, 2.01, 83996.85},
    {56, 5.24, 71430.70},
    {49, 3.25, 2544.31},
    {47, 2.58, 775.52},
    {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},
    {39, 5.36, 4694.00},
    {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},
    {37, 4.90, 12139.55},
    {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},
    {33, 0.24, 7084.90},
    {32, 0.18, 5088.63},
    {32, 1.78, 398.15},
    {28, 1.21, 6286.60},
    {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
constexpr VsopTerm kR1[] = {
    {103019, 1.107490, 6283.075850},
    {1721, 1.0644, 12566.1517},
    {702, 3.142, 0},
    {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},
    {25, 1.32, 5223.69},
    {18, 1.42, 1577.34},
    {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};
constexpr VsopTerm kR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77},       {6, 1.87, 5573.14},      {3, 5.47, 18849.23},
};
constexpr VsopTerm kR3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
constexpr VsopTerm kR4[] = {{4, 2.56, 6283.08}};

// Taking the array by reference lets N be deduced, so a table can gain or lose rows without a
// count to update. The sum stays in units of 1e-8; the caller scales it.
template <std::size_t N>
double SumVsop(const VsopTerm (&terms)[N], double tau) {
    double s = 0.0;
    for (const VsopTerm& t : terms) s += t.a * std::cos(t.b + t.c * tau);
    return s;
}

// Moon: Meeus ch. 47. Multiples of D, M, M', F; coefficients in 1e-6 degree (longitude,
// latitude) and 1e-3 km (distance).

struct LunarTerm {
    // The four multipliers build one angle shared by both coefficients: longitude goes with its
    // sine, distance with its cosine. The multiple m also decides how the term is scaled for the
    // Earth's eccentricity.
    int d, m, mp, f;
    double longitude, distance;
};

// The first row alone moves the Moon by up to 6.29 degrees in longitude and, at M' = 0, brings it
// 20905 km nearer than the mean 385000.56 km. A zero coefficient means that the row adds nothing
// to that series.
constexpr LunarTerm kLongitudeDistance[] = {
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
};

struct LatitudeTerm {
    int d, m, mp, f;
    double latitude;
};

// The leading term, 5.128 degrees times sin F, is the tilt of the Moon's orbit; the rest are
// corrections to it. These rows are summed with sines, like the longitudes.
constexpr LatitudeTerm kLatitude[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},    {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},
    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},   {2, 0, -2, 1, -451},
    {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},
    {0, 0, 1, 3, -283},    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},
    {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},  {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},
    {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166},  {1, 0, 1, -1, -164},
    {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
};

constexpr double kAstronomicalUnitKm = 149597870.7;
constexpr double kEarthRadiusKm = 6378.14;

}  // namespace

// Julian days begin at noon, so the Unix epoch, a midnight, falls on a half day. For example
// 946728000 seconds are 10957.5 days and give 2451545.0.
double JulianDayFromUnixSeconds(double unixSeconds) {
    return 2440587.5 + unixSeconds / 86400.0;
}

// TT - UT in seconds (Espenak and Meeus, polynomial expressions for 1986-2050).
double DeltaTSeconds(double julianDayUt) {
    double y = 2000.0 + (julianDayUt - kJ2000) / 365.25;
    double t = y - 2000.0;
    // The two fits don't join exactly: at 2005 the first gives about 64.72 s and the second 64.67
    // s. Dates outside the stated years are extrapolated, not refused.
    if (y < 2005.0) {
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
}

// T is in Julian centuries from J2000. The leading term follows the Moon's node, which takes about
// 18.6 years for a turn; the smaller ones follow the Sun's and Moon's mean longitudes.
// Coefficients are in arcseconds, hence the division by 3600 on return.
NutationAngles AbridgedNutation(double T) {
    double omega = 125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000.0;
    double sunL = 280.4665 + 36000.7698 * T;
    double moonL = 218.3165 + 481267.8813 * T;
    double dpsi = -17.20 * SinD(omega) - 1.32 * SinD(2 * sunL) - 0.23 * SinD(2 * moonL) +
                  0.21 * SinD(2 * omega);
    double deps = 9.20 * CosD(omega) + 0.57 * CosD(2 * sunL) + 0.10 * CosD(2 * moonL) -
                  0.09 * CosD(2 * omega);
    return {dpsi / 3600.0, deps / 3600.0};
}

// At T = 0 this is 23 degrees 26' 21.448", about 23.43929 degrees, and it shrinks by some 47
// arcseconds a century. Nutation is left out, so the caller adds it to get the true obliquity.
double MeanObliquityDegrees(double T) {
    return 23.0 + 26.0 / 60.0 +
           (21.448 - 46.8150 * T - 0.00059 * T * T + 0.001813 * T * T * T) / 3600.0;
}

// tau is in Julian millennia, a tenth of the T used elsewhere. The angles return in radians and
// the radius in AU; the longitude isn't reduced and holds all the turns since J2000, which the
// caller removes.
Heliocentric EarthVsop87(double tau) {
    double t2 = tau * tau, t3 = t2 * tau, t4 = t3 * tau, t5 = t4 * tau;
    double l = SumVsop(kL0, tau) + SumVsop(kL1, tau) * tau + SumVsop(kL2, tau) * t2 +
               SumVsop(kL3, tau) * t3 + SumVsop(kL4, tau) * t4 + SumVsop(kL5, tau) * t5;
    double b = SumVsop(kB0, tau) + SumVsop(kB1, tau) * tau;
    double r = SumVsop(kR0, tau) + SumVsop(kR1, tau) * tau + SumVsop(kR2, tau) * t2 +
               SumVsop(kR3, tau) * t3 + SumVsop(kR4, tau) * t4;
    return {l * 1e-8, b * 1e-8, r * 1e-8};
}

// The mean angles are polynomials in centuries, in degrees, and may run to many turns; sines and
// cosines don't mind, so just the final longitude is normalized.
LunarEcliptic MoonElp(double T) {
    double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double lp =
        218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841.0 - T4 / 65194000.0;
    double d = 297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868.0 - T4 / 113065000.0;
    double m = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0;
    double mp = 134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699.0 - T4 / 14712000.0;
    double f = 93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000.0 + T4 / 863310000.0;
    double a1 = 119.75 + 131.849 * T;
    double a2 = 53.09 + 479264.290 * T;
    double a3 = 313.45 + 481266.484 * T;
    // Terms containing the Sun's anomaly M depend on the eccentricity of the Earth's orbit, which
    // is slowly falling. The factor is e for a multiple of 1 or -1 and e squared for 2 or -2, so
    // the sign must be dropped first.
    double e = 1.0 - 0.002516 * T - 0.0000074 * T2;
    auto factor = [e](int multipleOfM) {
        int k = multipleOfM < 0 ? -multipleOfM : multipleOfM;
        return k == 2 ? e * e : (k == 1 ? e : 1.0);
    };

    // The sums start from small terms whose angles aren't whole multiples of D, M, M' and F and so
    // don't fit the tables. They take no eccentricity factor.
    double sl = 3958 * SinD(a1) + 1962 * SinD(lp - f) + 318 * SinD(a2);
    double sr = 0.0;
    for (const LunarTerm& t : kLongitudeDistance) {
        double arg = t.d * d + t.m * m + t.mp * mp + t.f * f;
        sl += t.longitude * factor(t.m) * SinD(arg);
        sr += t.distance * factor(t.m) * CosD(arg);
    }
    double sb = -2235 * SinD(lp) + 382 * SinD(a3) + 175 * SinD(a1 - f) + 175 * SinD(a1 + f) +
                127 * SinD(lp - mp) - 115 * SinD(lp + mp);
    for (const LatitudeTerm& t : kLatitude) {
        sb += t.latitude * factor(t.m) * SinD(t.d * d + t.m * m + t.mp * mp + t.f * f);
    }
    // Micro-degrees become degrees and metres become kilometres here, before the mean distance is
    // added.
    return {Normalize360(lp + sl * 1e-6), sb * 1e-6, 385000.56 + sr * 1e-3};
}

// The day must be in Terrestrial Time. Both branches deliver ecliptic longitude and latitude in
// degrees and a distance in km, so one rotation to the equator serves Sun and Moon.
ApparentPlace ApparentPlaceOf(Body body, double julianEphemerisDay) {
    double T = (julianEphemerisDay - kJ2000) / 36525.0;
    NutationAngles nut = AbridgedNutation(T);
    double eps = MeanObliquityDegrees(T) + nut.obliquity;
    double lambda, beta, distanceKm;
    if (body == Body::kSun) {
        Heliocentric earth = EarthVsop87(T / 10.0);
        // Seen from the Earth, the Sun lies opposite the Earth's heliocentric place: half a turn
        // is added to the longitude and the latitude changes sign.
        double theta = Normalize360(earth.longitude / kRad + 180.0);
        beta = -earth.latitude / kRad;
        // FK5 reference frame.
        double lp = theta - 1.397 * T - 0.00031 * T * T;
        theta += -0.09033 / 3600.0;
        beta += 0.03916 / 3600.0 * (CosD(lp) - SinD(lp));
        // The last term is aberration, 20.4898 arcseconds at 1 AU; it needs the radius in AU,
        // before the conversion to km.
        lambda = theta + nut.longitude - 20.4898 / 3600.0 / earth.radius;
        distanceKm = earth.radius * kAstronomicalUnitKm;
    } else {
        LunarEcliptic moon = MoonElp(T);
        // Unlike the Sun, the Moon gets no separate aberration term: the constant of its mean
        // longitude already allows for light time.
        lambda = moon.longitude + nut.longitude;
        beta = moon.latitude;
        distanceKm = moon.distanceKm;
    }
    // std::atan2 keeps the quadrant that a plain arctangent would lose. Right ascension comes out
    // between -pi and pi and isn't moved to a positive range.
    double ra =
        std::atan2(SinD(lambda) * CosD(eps) - std::tan(beta * kRad) * SinD(eps), CosD(lambda));
    double dec = std::asin(SinD(beta) * CosD(eps) + CosD(beta) * SinD(eps) * SinD(lambda));
    // Units are mixed: right ascension and declination are in radians, the other angles in
    // degrees.
    return {Normalize360(lambda), beta, ra, dec, distanceKm, nut.longitude, eps};
}

TopocentricPlace TopocentricPlaceOf(Body body, double julianDayUt, const Site& site) {
    // Two time scales are needed: the body's place uses TT, the Earth's rotation below uses UT.
    // Using TT for both would turn the Earth too far, by about 0.27 degree for a difference of 65
    // s.
    double jde = julianDayUt + DeltaTSeconds(julianDayUt) / 86400.0;
    ApparentPlace p = ApparentPlaceOf(body, jde);

    double Tu = (julianDayUt - kJ2000) / 36525.0;
    double gmst = 280.46061837 + 360.98564736629 * (julianDayUt - kJ2000) + 0.000387933 * Tu * Tu -
                  Tu * Tu * Tu / 38710000.0;
    double gast = gmst + p.nutationLongitude * CosD(p.trueObliquity);
    // East longitude is positive. The angle still contains the whole turns since J2000 and is
    // reduced at the end.
    double hourAngle = (gast + site.eastLongitude) * kRad - p.rightAscension;

    // Geocentric position of the observer at sea level on the ellipsoid.
    constexpr double kAxisRatio = 0.99664719;  // 1 - 1/298.257
    // u is the reduced latitude of the flattened Earth. rhoSin and rhoCos are the observer's
    // distances from the equatorial plane and the axis in equatorial radii: at a pole they are
    // about 0.99665 and 0.
    double u = std::atan(kAxisRatio * std::tan(site.latitude * kRad));
    double rhoSin = kAxisRatio * std::sin(u);
    double rhoCos = std::cos(u);
    // At the Moon's mean distance this is 6378.14 / 385000.56, about 0.0166 or 0.95 degree of
    // parallax, far too much to neglect in a rise time. For the Sun it is near 9 arcseconds.
    double sinParallax = kEarthRadiusKm / p.distanceKm;

    double cosDec = std::cos(p.declination);
    double denom = cosDec - rhoCos * sinParallax * std::cos(hourAngle);
    double dAlpha = std::atan2(-rhoCos * sinParallax * std::sin(hourAngle), denom);
    double decTopo =
        std::atan2((std::sin(p.declination) - rhoSin * sinParallax) * std::cos(dAlpha), denom);
    double hTopo = hourAngle - dAlpha;
    double phi = site.latitude * kRad;
    // This is the geometric altitude of the disc's centre, in degrees, without refraction.
    double altitude = std::asin(std::sin(phi) * std::sin(decTopo) +
                                std::cos(phi) * std::cos(decTopo) * std::cos(hTopo)) /
                      kRad;

    // Both follow the geocentric distance: the Sun's 959.63 arcseconds apply at 1 AU, and the Moon
    // at 385000.56 km gets about 931.
    double semidiameterArcsec = body == Body::kSun ? 959.63 * kAstronomicalUnitKm / p.distanceKm
                                                   : 358473400.0 / p.distanceKm;
    double reduced = std::remainder(hTopo, 2.0 * kPi);  // in [-pi, pi]
    // Moves the lower end to +pi, so that the meridian opposite the observer's has a single value.
    if (reduced <= -kPi) reduced += 2.0 * kPi;
    return {reduced, decTopo, altitude, semidiameterArcsec, p.distanceKm};
}

// Zero when the upper limb touches the horizon. With 34 arcminutes of refraction and a
// semidiameter of 959.63 arcseconds, that happens at a centre altitude of about -0.833 degree.
double AltitudeAboveThreshold(Body body, double julianDayUt, const Site& site,
                              double refractionArcmin) {
    TopocentricPlace p = TopocentricPlaceOf(body, julianDayUt, site);
    return p.altitude + (refractionArcmin * 60.0 + p.semidiameterArcsec) / 3600.0;
}

// Samples f at even steps and bisects wherever the sign changes, returning the crossings in time
// order. Two crossings inside one step cancel out and go unseen, so the step must be shorter than
// the briefest stay above or below zero that matters.
std::vector<Crossing> Crossings(const std::function<double(double)>& f, double from, double to,
                                int steps) {
    std::vector<Crossing> out;
    double t0 = from, f0 = f(t0);
    for (int i = 1; i <= steps; ++i) {
        double t1 = from + (to - from) * i / steps, f1 = f(t1);
        // Zero counts as not negative, so a sample that lands exactly on it yields one crossing,
        // not two.
        if ((f0 < 0.0) != (f1 < 0.0)) {
            double lo = t0, hi = t1, flo = f0;
            // The limit is in days, about 0.09 s; a ten-minute step needs 13 halvings. It must
            // stay well above the spacing of doubles near a Julian day, some 5e-10, or the
            // interval could stop shrinking and the loop never end.
            while (hi - lo > 1e-6) {
                double mid = 0.5 * (lo + hi), fm = f(mid);
                if ((fm < 0.0) == (flo < 0.0)) {
                    lo = mid, flo = fm;
                } else {
                    hi = mid;
                }
            }
            out.push_back({0.5 * (lo + hi), f0 < 0.0});
        }
        t0 = t1, f0 = f1;
    }
    return out;
}

// Searches the 24 hours from the given instant, not a calendar day. Either result stays empty when
// that event doesn't occur, as with the Moon on some days or the Sun at high latitudes.
RiseSet FirstRiseAndSet(Body body, double fromJulianDayUt, const Site& site,
                        double refractionArcmin) {
    constexpr int kSteps = 144;  // ten minutes
    RiseSet r;
    for (const Crossing& c : Crossings(
             [&](double jd) { return AltitudeAboveThreshold(body, jd, site, refractionArcmin); },
             fromJulianDayUt, fromJulianDayUt + 1.0, kSteps)) {
        std::optional<double>& slot = c.rising ? r.rise : r.set;
        // Crossings arrive in time order, so keeping the first value keeps the earliest and
        // ignores a second rise or set in the same window.
        if (!slot) slot = c.julianDay;
    }
    return r;
}

}  // namespace veruda::testing::reference
