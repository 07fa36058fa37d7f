#pragma once
#include "astro/astro_caches.h"

namespace veruda::astro {

// The Moon's elongation from the Sun as a share of 180 degrees, 0 at new Moon to 100 at full
// Moon, linear in the angle (not the illuminated fraction of the disc).
double MoonPhasePercent(NutationCache& nutation, double dayNumber);

// The apparent longitude of the Moon less that of the Sun, degrees in [0, 360): 0 at new
// Moon, 90 at first quarter, 180 at full, 270 at last quarter.
double MoonElongation(NutationCache& nutation, double dayNumber);

// (1 - cos e) / 2 as a percent: the lit share of the disc seen from the Earth, for an
// elongation e in degrees. The current edition's one "illuminated" figure.
double IlluminatedPercent(double elongationDegrees);

// About 0 when the Moon is farthest from the Earth, about 1 when nearest, linear in its
// horizontal parallax (radians).
double MoonNearness(double parallax);

}  // namespace veruda::astro
