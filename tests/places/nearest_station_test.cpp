#include "places/nearest_station.h"

#include <gtest/gtest.h>

#include "places/small_gazetteer.h"

namespace veruda::places {
namespace {

TEST(DistanceKm, GreatCircleBetweenDegreesAndMinutes) {
    EXPECT_DOUBLE_EQ(DistanceKm(3228, 8628, 3228, 8628), 0.0);
    // One minute of latitude is one nautical mile.
    EXPECT_NEAR(DistanceKm(3000, 8800, 3001, 8800), 1.852, 0.002);
    // Mobile to Birmingham: 2 deg 49 min north (313.3 km) and 1 deg 15 min east at about
    // 32 deg 6 min north (117.8 km), 334.7 km on the flat.
    EXPECT_NEAR(DistanceKm(3042, 8803, 3331, 8648), 334.7, 0.5);
    EXPECT_DOUBLE_EQ(DistanceKm(3042, 8803, 3331, 8648), DistanceKm(3331, 8648, 3042, 8803));
    // East longitudes are negative: across the meridian, 2 degrees of the equator.
    EXPECT_NEAR(DistanceKm(0, 100, 0, -100), 222.4, 0.2);
}

TEST(FindNearestStation, TheClosestStationOfEveryGroup) {
    struct Case {
        int latitude, longitude;
        Selection station;
    };
    const Gazetteer& g = BuiltinGazetteer();
    for (const Case& c : {
             Case{3015, 8807, {13, 0, 1}},  // Dauphin Island: Fort Gaines, across the pass
             Case{3228, 8628, {13, 0, 6}},  // Prattville, inland: the northmost station
             Case{3042, 8803, {13, 0, 5}},  // Mobile: the Mobile River station
             Case{3017, 8735, {13, 0, 2}},  // Gulf Shores: Bon Secour
             Case{3014, 8801, {13, 0, 0}},  // on the station itself
         }) {
        const auto nearest = FindNearestStation(c.latitude, c.longitude, g);
        ASSERT_TRUE(nearest.has_value());
        EXPECT_EQ(nearest->selection, c.station) << c.latitude << " " << c.longitude;
        EXPECT_EQ(nearest->station, &g.Coastal(0)->stations[c.station.place]);
        EXPECT_DOUBLE_EQ(nearest->kilometres,
                         DistanceKm(c.latitude, c.longitude, nearest->station->latitude,
                                    nearest->station->longitude));
    }
    EXPECT_EQ(FindNearestStation(3228, 8628, testing::kSmall)->selection, (Selection{2, 0, 1}));
    EXPECT_EQ(FindNearestStation(3000, 8800, testing::kSmall)->selection, (Selection{2, 0, 0}));
    EXPECT_FALSE(FindNearestStation(3228, 8628, testing::kInland).has_value());
}

TEST(NotATideStationMessage, NamesTheNearestStationAndItsDistance) {
    EXPECT_EQ(NotATideStationMessage("Dauphin Island", 3015, 8807, BuiltinGazetteer()),
              "\"Dauphin Island\" is not a tide station; the nearest is Fort Gaines,Mobile Bay "
              "entry (13,0,1), 5 km (3 miles) away");
    EXPECT_EQ(NotATideStationMessage("Alpha", 3100, 8600, testing::kInland),
              "\"Alpha\" is not a tide station");
}

}  // namespace
}  // namespace veruda::places
