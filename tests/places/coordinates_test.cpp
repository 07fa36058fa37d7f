#include "places/coordinates.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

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

TEST(ParseCoordinate, ReadsHemisphereLetters) {
    struct Case {
        const char* text;
        Axis axis;
        int ddmm;
    };
    for (const Case& c : {
             Case{"32.47N", kLat, 3228}, Case{"32.47 n", kLat, 3228}, Case{"N32.47", kLat, 3228},
             Case{"30.5S", kLat, -3030}, Case{"86.47W", kLon, 8628},
             Case{"86\u00B028'W", kLon, 8628}, Case{"86\u00B028.5'W", kLon, 8629},
             Case{"32\u00B028'30\"N", kLat, 3229}, Case{"86d28W", kLon, 8628},
             Case{"W 86.4597", kLon, 8628}, Case{"151.2E", kLon, -15112},
             Case{"-86\u00B028'", kLon, 8628},  // the degree sign with the sign of the number
         }) {
        const ParsedValue v = ParseCoordinate(c.text, c.axis);
        EXPECT_TRUE(v.ok) << c.text << ": " << v.error;
        EXPECT_EQ(v.value, c.ddmm) << c.text;
    }
    for (const auto& [text, axis, why] : {
             std::tuple{"32.47E", kLat, "a latitude is N or S"},
             std::tuple{"86.47N", kLon, "a longitude is E or W"},
             std::tuple{"-86.47W", kLon, "with a letter"},
             std::tuple{"86\u00B060'W", kLon, "with a letter"},
             std::tuple{"91N", kLat, "beyond 90"},
             std::tuple{"NW", kLon, "with a letter"},
         }) {
        const ParsedValue v = ParseCoordinate(text, axis);
        EXPECT_FALSE(v.ok) << text;
        EXPECT_NE(v.error.find(why), std::string::npos) << text << ": " << v.error;
    }
}

TEST(ResolvePosition, ZonesNearAlabamaAndTheWestHint) {
    const Gazetteer& g = BuiltinGazetteer();
    // Prattville's position in its forms, no zone given: the nearest place's, Central.
    for (const auto& [lat, lon] : {std::pair{"32.47N", "86.47W"}, std::pair{"3228", "8628"},
                                   std::pair{"32.4739", "-86.4597"}}) {
        const PositionResult r = ResolvePosition(lat, lon, "", g);
        ASSERT_TRUE(r.ok) << lat << " " << lon << ": " << r.error;
        EXPECT_EQ(r.latitude, 3228);
        EXPECT_EQ(r.longitude, 8628);
        EXPECT_EQ(r.timeZone, 6);
    }
    // Pensacola, outside the state but near it: still the nearest place's zone.
    EXPECT_EQ(ResolvePosition("30.42", "-87.22", "", g).timeZone, 6);
    // New York needs a zone, by hours or by name.
    PositionResult far = ResolvePosition("40.7", "-74.0", "", g);
    EXPECT_FALSE(far.ok);
    EXPECT_NE(far.error.find("give --tz"), std::string::npos) << far.error;
    // Whole numbers are degrees and minutes: the message shows how "32" was read.
    far = ResolvePosition("32", "-86", "", g);
    EXPECT_FALSE(far.ok);
    EXPECT_NE(far.error.find("0\u00B032' N, 86\u00B000' W"), std::string::npos) << far.error;
    far = ResolvePosition("40.7", "-74.0", "America/New_York", g);
    EXPECT_TRUE(far.ok) << far.error;
    EXPECT_EQ(far.timeZone, 5);
    EXPECT_EQ(ResolvePosition("40.7", "-74.0", "5", g).timeZone, 5);
    // East of Greenwich: refused whatever the zone, with the west longitude to type.
    for (const char* zone : {"", "6", "America/Chicago"}) {
        const PositionResult east = ResolvePosition("32.4", "85.92", zone, g);
        EXPECT_FALSE(east.ok) << zone;
        EXPECT_NE(east.error.find("did you mean -85.92 (west)?"), std::string::npos) << east.error;
    }
    EXPECT_NE(ResolvePosition("32.4", "85.92E", "", g).error.find("did you mean 85.92W (west)?"),
              std::string::npos);
    EXPECT_NE(ResolvePosition("32.4", "-86", "Europe/Paris", g).error.find("America/Chicago"),
              std::string::npos);
}

}  // namespace
}  // namespace veruda::places
