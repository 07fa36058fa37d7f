#pragma once
// An independent ephemeris of the Sun and the Moon, to check the engine against: other and
// more accurate theories than the engine's, sharing no code with it.
//
// - Time: instants are Julian days of universal time (UTC taken as UT1); the theories are
//   evaluated in terrestrial time, TT = UT + Delta T (the Espenak-Meeus polynomials for
//   1986-2050, about 60 s in 1994 and 75 s in 2026; an error of a few seconds in Delta T moves
//   a moonrise by well under a second). Outside 1986-2050 the polynomials are extrapolated
//   and Delta T is less sure (tens of seconds by 2100).
// - Sun: the Earth's heliocentric longitude, latitude and radius vector from the truncated
//   VSOP87 (series D, mean equinox of date) as abridged in J. Meeus, Astronomical Algorithms,
//   2nd ed., Appendix III (error about 1" in longitude), the FK5 correction, nutation and the
//   aberration -20.4898"/R (Meeus ch. 25, "higher accuracy").
// - Moon: the ELP-2000/82 based series of Meeus ch. 47 (Tables 47.A and 47.B: 60 terms each
//   in longitude and distance and 60 in latitude, the additive A1-A3 terms and the E factor),
//   about 10" in longitude and 4" in latitude. The engine's lunar series is the older
//   Brown-based one (other mean elements, epoch 1900 and coefficients), so the two theories
//   agree only as far as both are right.
// - Nutation: the abridged IAU 1980 series of Meeus ch. 22 (0.5" in longitude, 0.1" in
//   obliquity); mean obliquity from Meeus (22.2); apparent sidereal time from (12.4) plus the
//   equation of the equinoxes.
// - Observer: sea level on the IAU 1976 ellipsoid (flattening 1/298.257); the Sun and the Moon
//   are reduced to topocentric right ascension and declination rigorously (Meeus (40.2),
//   (40.3)), with the Sun's parallax 8.794"/R.
// - Rise and set: the instant when the upper limb touches the sea horizon, that is when the
//   airless topocentric altitude of the centre is -(refraction + semidiameter); 34' of
//   refraction is the standard of the almanacs (Meeus ch. 15); semidiameters 959.63"/R for the
//   Sun and 358473400"/distance in km for the Moon. A span is scanned in 10-minute steps and
//   every sign change is bisected to below a tenth of a second.
// For that definition the reference is good to a few seconds of time (the real refraction at
// the horizon varies by several minutes of arc from day to day). Its theories are checked
// against Meeus's worked examples 25.b and 47.a (tests/astro/reference_year_test.cpp).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace veruda::testing::reference {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;  // radians per degree
constexpr double kJ2000 = 2451545.0;  // Julian day of 2000 January 1, 12h

// ---------------------------------------------------------------------------------------
// Time

// The Julian day of a POSIX time (seconds since 1970-01-01 00:00 UTC).
double JulianDayFromUnixSeconds(double unixSeconds);

// TT - UT in seconds (Espenak and Meeus, polynomial expressions for 1986-2050).
double DeltaTSeconds(double julianDayUt);

// ---------------------------------------------------------------------------------------
// The theories; T in Julian centuries and tau in Julian millennia of TT from J2000.

struct NutationAngles {
    double longitude;  // delta psi, degrees
    double obliquity;  // delta epsilon, degrees
};
NutationAngles AbridgedNutation(double T);
double MeanObliquityDegrees(double T);

struct Heliocentric {
    double longitude;  // radians, not reduced
    double latitude;   // radians
    double radius;     // AU
};
Heliocentric EarthVsop87(double tau);

struct LunarEcliptic {
    double longitude;   // degrees, mean equinox of date
    double latitude;    // degrees
    double distanceKm;  // centre to centre
};
LunarEcliptic MoonElp(double T);

// ---------------------------------------------------------------------------------------
// Apparent and topocentric places

enum class Body { kSun, kMoon };

// The geocentric apparent place at an instant of TT (a Julian ephemeris day).
struct ApparentPlace {
    double longitude;       // apparent ecliptic longitude, degrees in [0, 360)
    double latitude;        // ecliptic latitude, degrees
    double rightAscension;  // radians
    double declination;     // radians
    double distanceKm;
    double nutationLongitude;  // degrees, for the equation of the equinoxes
    double trueObliquity;      // degrees
};
ApparentPlace ApparentPlaceOf(Body body, double julianEphemerisDay);

struct Site {
    double latitude;       // degrees, geodetic, north positive
    double eastLongitude;  // degrees
};

// The place seen from a site at sea level at an instant of UT.
struct TopocentricPlace {
    double hourAngle;           // radians, west of the meridian, in (-pi, pi]
    double declination;         // radians
    double altitude;            // of the centre, airless, degrees
    double semidiameterArcsec;  // apparent from the Earth's centre
    double distanceKm;          // geocentric
};
TopocentricPlace TopocentricPlaceOf(Body body, double julianDayUt, const Site& site);

// The airless topocentric altitude of the centre above the altitude at which the upper limb
// touches the horizon with `refractionArcmin` of refraction, in degrees: positive while the
// body is up.
double AltitudeAboveThreshold(Body body, double julianDayUt, const Site& site,
                              double refractionArcmin);

// ---------------------------------------------------------------------------------------
// Events

// Where a function of time changes sign: the instant (Julian day) and whether it goes from
// negative to positive.
struct Crossing {
    double julianDay;
    bool rising;
};

// Every sign change of `f` between `from` and `to`, scanned in `steps` equal steps, each
// bisected to below a tenth of a second. Rises and sets are those of AltitudeAboveThreshold;
// the sine of TopocentricPlace::hourAngle rises through zero at the upper transit and falls
// through it at the lower one.
std::vector<Crossing> Crossings(const std::function<double(double)>& f, double from, double to,
                                int steps);

// The first rise and the first set in the 24 hours from `fromJulianDayUt`, as Julian days of
// UT; nothing where there is none.
struct RiseSet {
    std::optional<double> rise;
    std::optional<double> set;
};
RiseSet FirstRiseAndSet(Body body, double fromJulianDayUt, const Site& site,
                        double refractionArcmin);

}  // namespace veruda::testing::reference
