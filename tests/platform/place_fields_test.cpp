// Positions and zones as the CSV and JSON outputs give them.
#include "platform/place_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace veruda::platform {
namespace {

TEST(PlaceFields, DecimalDegreesNorthAndEastPositive) {
    const struct {
        int latitude, longitude;  // DDMM, north and west positive
        const char *north, *east;
    } cases[] = {
        {3228, 8628, "32.4667", "-86.4667"},      // Prattville
        {3041, 8802, "30.6833", "-88.0333"},      // Mobile River
        {-3352, -15112, "-33.8667", "151.2000"},  // south and east
        {0, 0, "0.0000", "0.0000"},
        {-30, 5959, "-0.5000", "-59.9833"},  // under a degree keeps its sign
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LatitudeDegreesText(c.latitude), c.north) << c.latitude;
        EXPECT_EQ(LongitudeDegreesText(c.longitude), c.east) << c.longitude;
    }
    // Every DDMM agrees with its decimal form to far better than 0.01 degrees.
    for (int ddmm = -9059; ddmm <= 9059; ddmm += 7) {
        if (std::abs(ddmm) % 100 >= 60) continue;
        const double degrees = std::atof(LatitudeDegreesText(ddmm).c_str());
        const int whole = std::abs(ddmm) / 100, minutes = std::abs(ddmm) % 100;
        EXPECT_NEAR(std::abs(degrees), whole + minutes / 60.0, 0.0001) << ddmm;
    }
}

TEST(PlaceFields, ZoneNames) {
    EXPECT_EQ(ZoneNameOf(6), "America/Chicago");
    EXPECT_EQ(ZoneNameOf(5), "America/New_York");
    EXPECT_EQ(ZoneNameOf(10), "Pacific/Honolulu");
    EXPECT_EQ(ZoneNameOf(3), "Etc/GMT+3");
    EXPECT_EQ(ZoneNameOf(-9), "Etc/GMT-9");
    EXPECT_EQ(ZoneNameOf(0), "Etc/GMT");
}

}  // namespace
}  // namespace veruda::platform
