#include "platform/place_fields.h"

#include <cstdio>
#include <cstdlib>

#include "platform/local_time.h"

namespace veruda::platform {

namespace {

std::string Degrees(int ddmm, bool negate) {
    const int magnitude = std::abs(ddmm);
    double degrees = magnitude / 100 + (magnitude % 100) / 60.0;
    if ((ddmm < 0) != negate && ddmm != 0) degrees = -degrees;
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", degrees);
    return text;
}

}  // namespace

std::string LatitudeDegreesText(int ddmmNorth) {
    return Degrees(ddmmNorth, false);
}

std::string LongitudeDegreesText(int ddmmWest) {
    return Degrees(ddmmWest, true);
}

std::string ZoneNameOf(int hoursWest) {
    if (const char* name = ZoneNameForHoursWest(hoursWest)) return name;
    if (hoursWest == 0) return "Etc/GMT";
    // The Etc zones count the other way round from ISO 8601: Etc/GMT+6 is six hours west.
    return std::string("Etc/GMT") + (hoursWest > 0 ? "+" : "-") +
           std::to_string(std::abs(hoursWest));
}

}  // namespace veruda::platform
