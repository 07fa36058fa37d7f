#include "tides/station_lookup.h"

#include <gtest/gtest.h>

#include <string>

namespace veruda::tides {
namespace {

TEST(StationLookup, FindsByIdOrNameAsTyped) {
    const struct {
        const char* text;
        const char* id;
    } cases[] = {
        {"8737048", "8737048"},
        {"mobile state", "8737048"},
        {"MOBILE STATE DOCKS", "8737048"},
        {"  Dauphin Island Hydro ", "8735181"},
        {"Dauphin Island", "8735180"},
        {"bayou la batre", "8739051"},
        {"Bayou La Batre Bridge", "8739803"},
        {"fort morgan", "8734635"},
        {"pensacola, florida", "8729840"},
    };
    for (const auto& c : cases) {
        const StationLookup found = FindStation(c.text);
        ASSERT_NE(found.station, nullptr) << c.text << ": " << found.error;
        EXPECT_EQ(found.station->id, c.id) << c.text;
    }
}

TEST(StationLookup, ASharedBeginningListsEveryStationAndAMissSuggests) {
    const StationLookup mobile = FindStation("mobile");
    EXPECT_EQ(mobile.station, nullptr);
    ASSERT_EQ(mobile.candidates.size(), 2u);  // Mobile State Docks, Mobile Point
    EXPECT_NE(mobile.error.find("8734635"), std::string::npos) << mobile.error;

    const StationLookup typo = FindStation("Mobil Stat");
    EXPECT_EQ(typo.station, nullptr);
    ASSERT_FALSE(typo.suggestions.empty());
    EXPECT_EQ(typo.suggestions.front()->id, "8737048") << typo.error;

    for (const char* nothing : {"xyzzy", "", "  ", "87370"}) {
        const StationLookup none = FindStation(nothing);
        EXPECT_EQ(none.station, nullptr) << nothing;
        EXPECT_TRUE(none.suggestions.empty()) << nothing;
        EXPECT_FALSE(none.error.empty()) << nothing;
    }
}

TEST(StationLookup, APlaceUsesTheNearestStationWithinReach) {
    const struct {
        const char* place;
        double latitude, longitude;
        const char* nearest;
        bool within;
    } cases[] = {
        {"Orange Beach", 30.2944, -87.5736, "8730667", true},
        {"Dauphin Island", 30.2550, -88.1097, "8735181", true},
        {"Bayou La Batre", 30.4035, -88.2485, "8739803", true},
        {"Prattville", 32.4640, -86.4597, nullptr, false},
    };
    for (const auto& c : cases) {
        const PlaceStation here = StationOfPlace(c.latitude, c.longitude);
        ASSERT_NE(here.nearest.station, nullptr) << c.place;
        EXPECT_EQ(here.station != nullptr, c.within) << c.place;
        if (c.nearest) {
            EXPECT_EQ(here.nearest.station->id, c.nearest) << c.place;
        }
        EXPECT_EQ(here.nearest.kilometres <= kStationReachKm, c.within) << c.place;
        const std::string line = PlaceStationLine(here);
        EXPECT_NE(line.find(std::string(here.nearest.station->id)), std::string::npos) << line;
        EXPECT_EQ(line.rfind(c.within ? "Tides of " : "No tides", 0), 0u) << line;
    }
    // 1 degree of latitude is 111.2 km; the list is sorted by distance.
    EXPECT_NEAR(DistanceKm(30, -88, 31, -88), 111.19, 0.01);
    const std::vector<StationDistance> near = NearestStations(30.69, -88.04, 5);
    ASSERT_EQ(near.size(), 5u);
    EXPECT_EQ(near.front().station->id, "8737048");
    for (std::size_t i = 1; i < near.size(); ++i)
        EXPECT_LE(near[i - 1].kilometres, near[i].kilometres);
}

}  // namespace
}  // namespace veruda::tides
