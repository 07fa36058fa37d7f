#include "places/coordinates.h"

#include <gtest/gtest.h>

namespace veruda::places {
namespace {

constexpr Axis kLat = Axis::kLatitude;
constexpr Axis kLon = Axis::kLongitude;

TEST(ParseCoordinate, ReadsDdmmAndDecimalDegrees) {
    struct Case {
        const char* text;
        Axis axis;
        int ddmm;
    };
    for (const Case& c : {
             Case{"3228", kLat, 3228},  // DDMM as before
             Case{"8628", kLon, 8628},  // DDMM longitude: west positive
             Case{"0", kLat, 0},
             Case{"9000", kLat, 9000},
             Case{"18000", kLon, 18000},
             Case{"32.4739", kLat, 3228},    // 32 deg 28.43 min
             Case{"-86.4597", kLon, 8628},   // west negative outside, positive inside
             Case{"86.4597", kLon, -8628},   // east
             Case{"-32.4739", kLat, -3228},  // south
             Case{"+32.4739", kLat, 3228},
             Case{"-86", kLon, 8600},  // a sign makes it degrees, not DDMM
             Case{"32.", kLat, 3200},
             Case{".5", kLat, 30},
             Case{"30.2285373", kLat, 3014},  // 13.71 min: the nearest minute
             Case{"32.4750", kLat, 3229},     // 28.5 min rounds up
             Case{"32.9999", kLat, 3300},     // 59.994 min carries into the degree
             Case{"-88.0230530", kLon, 8801},
             Case{"-180", kLon, 18000},
             Case{"90.0", kLat, 9000},
         }) {
        const ParsedValue v = ParseCoordinate(c.text, c.axis);
        EXPECT_TRUE(v.ok) << c.text << ": " << v.error;
        EXPECT_EQ(v.value, c.ddmm) << c.text;
    }
}

TEST(ParseCoordinate, RefusesWhatIsNoCoordinateAndSaysWhy) {
    struct Case {
        const char* text;
        Axis axis;
        const char* why;
    };
    for (const Case& c : {
             Case{"3260", kLat, "minutes"},
             Case{"9001", kLat, "beyond 90"},
             Case{"18001", kLon, "beyond 180"},
             Case{"90.01", kLat, "beyond 90"},
             Case{"-180.5", kLon, "beyond 180"},
             Case{"-8628", kLon, "beyond 180 degrees; degrees x 100 + minutes are written without"},
             Case{"123456", kLon, "too large"},
             Case{"", kLat, "not a latitude"},
             Case{"north", kLat, "not a latitude"},
             Case{"32,47", kLat, "decimal degrees (32.4739)"},
             Case{"1e2", kLon, "not a longitude"},
             Case{"-", kLon, "west negative (-86.4597)"},
             Case{".", kLat, "not a latitude"},
             Case{"32.4.1", kLat, "not a latitude"},
             Case{" 32", kLat, "not a latitude"},
             Case{"inf", kLat, "not a latitude"},
             Case{"99999999999999999999.5", kLat, "beyond 90"},
         }) {
        const ParsedValue v = ParseCoordinate(c.text, c.axis);
        EXPECT_FALSE(v.ok) << c.text;
        EXPECT_NE(v.error.find(c.why), std::string::npos) << c.text << ": " << v.error;
    }
}

TEST(ParseTimeZone, TakesHoursWestFromFiveToTen) {
    for (int hours = MinTimeZone; hours <= MaxTimeZone; ++hours) {
        const ParsedValue v = ParseTimeZone(std::to_string(hours));
        EXPECT_TRUE(v.ok) << hours;
        EXPECT_EQ(v.value, hours);
    }
    EXPECT_EQ(ParseTimeZone("06").value, 6);
    for (const char* text : {"4", "11", "0", "-6", "+6", "6.5", "", "CST", "-3", "100"}) {
        const ParsedValue v = ParseTimeZone(text);
        EXPECT_FALSE(v.ok) << text;
        EXPECT_NE(v.error.find("hours west of Greenwich, 5 to 10"), std::string::npos) << text;
    }
    EXPECT_NE(ParseTimeZone("-6").error.find("for UTC-6 give 6"), std::string::npos);
    EXPECT_EQ(ParseTimeZone("-3").error.find("give"), std::string::npos);
}

}  // namespace
}  // namespace veruda::places
