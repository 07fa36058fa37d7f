#include "places/selection.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "places/small_gazetteer.h"
#include "places/special_places.h"

namespace veruda::places {
namespace {

using testing::kInland;
using testing::kSmall;

SpecialPlaces WithNames(std::initializer_list<const char*> names) {
    SpecialPlaces special;
    for (const char* name : names) special.Add({name, 3100, 8600, 6});
    return special;
}

TEST(IsTideStation, HoldsForCoastalStationsOnly) {
    const Gazetteer& g = BuiltinGazetteer();
    EXPECT_TRUE(IsTideStation({13, 0, 5}, g));
    EXPECT_TRUE(IsTideStation({13, 0, 0}, g));
    EXPECT_FALSE(IsTideStation({13, 1, 0}, g)) << "special places reached through the coast";
    EXPECT_FALSE(IsTideStation({9, 4, 0}, g));
    EXPECT_FALSE(IsTideStation({0, 20, 0}, g));
    EXPECT_TRUE(IsTideStation({2, 0, 0}, kSmall));
    EXPECT_FALSE(IsTideStation({2, 1, 0}, kSmall));
}

TEST(ListOf, NamesTheListOfEachKindOfPair) {
    SpecialPlaces special = WithNames({"Camp"});
    struct Case {
        int region;
        int area;
        PlaceList::Kind kind;
        int length;
    };
    using K = PlaceList::Kind;
    for (const Case& c :
         {Case{0, 0, K::kAreaPlaces, 3}, Case{0, 1, K::kAreaPlaces, 1},
          Case{0, 2, K::kSpecialPlaces, 1}, Case{1, 1, K::kSpecialPlaces, 1},
          Case{2, 0, K::kStations, 2}, Case{2, 1, K::kSpecialPlaces, 1}, Case{0, 3, K::kNone, 0},
          Case{3, 0, K::kNone, 0}, Case{-1, 0, K::kNone, 0}, Case{0, -1, K::kNone, 0}}) {
        PlaceList list = ListOf(c.region, c.area, kSmall, special);
        EXPECT_EQ(list.kind, c.kind) << c.region << "," << c.area;
        EXPECT_EQ(list.Length(), c.length) << c.region << "," << c.area;
    }
    EXPECT_EQ(ListOf(2, 0, kInland, special).kind, K::kNone);
    EXPECT_EQ(ListOf(2, 0, kSmall, special).Name(1), "High Point");
    EXPECT_EQ(ListOf(2, 0, kSmall, special).Name(2), "");
}

struct ValidationCase {
    const char* what;
    Selection stored;
    Selection expected;
};

class ValidateSelectionTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateSelectionTest, RepairsTheStoredSelection) {
    const ValidationCase& c = GetParam();
    SpecialPlaces special = WithNames({"Camp", "Hole"});
    EXPECT_EQ(ValidateSelection(c.stored, kSmall, special), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateSelectionTest,
    ::testing::Values(ValidationCase{"valid place", {0, 0, 2}, {0, 0, 2}},
                      ValidationCase{"negative area", {1, -3, 1}, {1, 0, 1}},
                      ValidationCase{"negative region", {-1, 1, 0}, {0, 1, 0}},
                      ValidationCase{"region past the coast", {3, 0, 1}, {0, 0, 1}},
                      ValidationCase{"coastal station", {2, 0, 1}, {2, 0, 1}},
                      ValidationCase{"area past the coastal groups", {2, 2, 1}, {2, 0, 1}},
                      ValidationCase{"special entry under the coast", {2, 1, 1}, {2, 1, 1}},
                      ValidationCase{"special entry of a region", {0, 2, 1}, {0, 2, 1}},
                      ValidationCase{"area past the special entry", {0, 3, 1}, {0, 0, 1}},
                      ValidationCase{"place past its list", {0, 1, 1}, {0, 1, 0}},
                      ValidationCase{"negative place", {0, 0, -1}, {0, 0, 0}},
                      ValidationCase{"special place beyond the table", {1, 1, 5}, {1, 1, 0}}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(ValidateSelection, EmptySpecialListFallsBackToTheFirstArea) {
    SpecialPlaces none;
    EXPECT_EQ(ValidateSelection({0, 2, 3}, kSmall, none), (Selection{0, 0, 0}));
    EXPECT_EQ(ValidateSelection({2, 1, 0}, kSmall, none), (Selection{2, 0, 0}));
    EXPECT_EQ(ValidateSelection({0, 20, 4}, BuiltinGazetteer(), none), (Selection{0, 0, 0}));
}

TEST(ValidateSelection, CoastalAreaWithoutCoastalGroupsFallsBackToRegionZero) {
    SpecialPlaces none;
    EXPECT_EQ(ValidateSelection({2, 0, 1}, kInland, none), (Selection{0, 0, 1}));
    // The area index is then checked against region 0, which has only two areas.
    EXPECT_EQ(ValidateSelection({2, 7, 1}, kInland, none), (Selection{0, 0, 1}));
}

// A gazetteer whose first area carries the pick list's marks.
constexpr GazetteerPlace kMarkedPlaces[] = {
    {"#Off", 3100, 8600}, {"-----", 3101, 8601}, {"Open", 3102, 8602}, {"#Off too", 3103, 8603}};
constexpr GazetteerPlace kAllMarked[] = {{"#One", 3100, 8600}, {"-Two", 3101, 8601}};
constexpr AreaRecord kMarkedAreas[] = {{"Marked", kMarkedPlaces, 4, 6},
                                       {"All marked", kAllMarked, 2, 6}};
constexpr RegionRecord kMarkedRegions[] = {{"Marked", kMarkedAreas, 2}};
constexpr Gazetteer kMarked("Testland", kMarkedRegions, {});

TEST(ValidateSelection, StepsOverDisabledEntriesAndSeparators) {
    SpecialPlaces none;
    EXPECT_EQ(ValidateSelection({0, 0, 0}, kMarked, none), (Selection{0, 0, 2}));
    EXPECT_EQ(ValidateSelection({0, 0, 3}, kMarked, none), (Selection{0, 0, 2}))
        << "wraps to the top of the list";
    EXPECT_EQ(ValidateSelection({0, 1, 1}, kMarked, none), (Selection{0, 0, 0}))
        << "gives up after the third wrap";
}

TEST(ValidateSelection, KeepsSpecialPlacesWhoseNamesBeginWithAMark) {
    // The user's names are shown with a blank in front of a mark, so they can be chosen, and
    // the reader keeps them chosen.
    SpecialPlaces special = WithNames({"#Off", "-----", "Open", "#Off too"});
    for (std::int16_t place = 0; place < 4; ++place) {
        EXPECT_EQ(ValidateSelection({0, 2, place}, kSmall, special), (Selection{0, 2, place}));
        const PlaceList list = ListOf(0, 2, kSmall, special);
        EXPECT_TRUE(IsChoosableEntry(list.EntryText(place))) << list.Name(place);
    }
    EXPECT_EQ(ListOf(0, 2, kSmall, special).EntryText(0), " #Off");
    EXPECT_EQ(ListOf(0, 2, kSmall, special).EntryText(2), "Open");
    EXPECT_EQ(ListOf(0, 0, kMarked, special).EntryText(0), "#Off");
}

TEST(ValidateSelection, KeepsEveryValidBuiltinSelection) {
    const Gazetteer& g = BuiltinGazetteer();
    SpecialPlaces none;
    for (Selection s :
         {Selection{13, 0, 5}, Selection{0, 19, 0}, Selection{12, 13, 0}, Selection{6, 21, 0}}) {
        EXPECT_EQ(ValidateSelection(s, g, none), s);
        EXPECT_TRUE(IsValidSelection(s, g, none));
    }
}

}  // namespace
}  // namespace veruda::places
