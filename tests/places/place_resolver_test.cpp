#include "places/place_resolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "places/small_gazetteer.h"

namespace veruda::places {
namespace {

const Gazetteer& G() {
    return BuiltinGazetteer();
}

// A table where one name stands in two areas, and one name is another's "Name, Area".
constexpr GazetteerPlace kNorthPlaces[] = {{"Cedar", 3100, 8600}, {"Oak", 3101, 8601}};
constexpr GazetteerPlace kSouthPlaces[] = {{"Cedar", 3050, 8650}, {"Oak, North C-O", 3051, 8651}};
constexpr AreaRecord kAreas[] = {{"North C-O", kNorthPlaces, 2, 6},
                                 {"South C-O", kSouthPlaces, 2, 6}};
constexpr RegionRecord kRegion[] = {{"North - South", kAreas, 2}};
constexpr Gazetteer kTwins("Testland", kRegion, {});

Selection Resolved(std::string_view text, const Gazetteer& gazetteer,
                   const SpecialPlaces& special) {
    const PlaceResolution r = ResolvePlace(text, gazetteer, special);
    EXPECT_TRUE(r.ok) << text << ": " << r.error;
    EXPECT_EQ(r.kind, PlaceResolution::Kind::kFound) << text;
    return r.selection;
}

TEST(ResolvePlace, TakesANameThenNameAndAreaThenIndices) {
    SpecialPlaces special;
    special.Add({"Fish Camp", 3051, 8813, 6});
    special.Add({"0,0,1", 3051, 8813, 6});  // a name before indices
    struct Case {
        const char* text;
        Selection selection;
    };
    for (const Case& c : {
             Case{"Alpha", {0, 0, 0}},
             Case{"  Beta ", {0, 0, 1}},  // blanks around the text do not count
             Case{"beta", {0, 0, 1}},     // no exact match: letter case is ignored
             Case{"High Point", {2, 0, 1}},
             Case{"Echo, Three E-F", {1, 0, 0}},
             Case{"echo, three e-f", {1, 0, 0}},
             Case{"High Point, Test Coast", {2, 0, 1}},
             Case{"Fish Camp", {0, 2, 0}},  // the special places, reached through region 0
             Case{"Fish Camp, 'Special' Places", {0, 2, 0}},
             Case{"0,0,1", {0, 2, 1}},
             Case{"0,0,2", {0, 0, 2}},
             Case{" 1 , 0 , 1 ", {1, 0, 1}},
             Case{"1,1,0", {1, 1, 0}},  // the special entry of region 1
             Case{"2,0,0", {2, 0, 0}},
         }) {
        EXPECT_EQ(Resolved(c.text, testing::kSmall, special), c.selection) << c.text;
    }
    // "Oak, North C-O" is both a place's exact name and another place's "Name, Area": the
    // name comes first.
    EXPECT_EQ(Resolved("Oak, North C-O", kTwins, {}), (Selection{0, 1, 1}));
    // An exact match beats one that ignores letter case.
    special.Add({"gamma", 3100, 8600, 6});
    EXPECT_EQ(Resolved("gamma", testing::kSmall, special), (Selection{0, 2, 2}));
}

TEST(ResolvePlace, ASharedNameListsItsPlaces) {
    SpecialPlaces special;
    special.Add({"Alpha", 3130, 8630, 7});
    PlaceResolution r = ResolvePlace("Alpha", testing::kSmall, special);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.kind, PlaceResolution::Kind::kAmbiguous);
    EXPECT_EQ(r.candidates,
              (std::vector<std::string>{"Alpha, One A-G  3100 8600  0,0,0",
                                        "Alpha, 'Special' Places  3130 8630  0,2,0"}));
    EXPECT_EQ(r.error,
              "\"Alpha\" names 2 places; give one as \"Name, Area\" or R,A,P:\n"
              "  Alpha, One A-G  3100 8600  0,0,0\n"
              "  Alpha, 'Special' Places  3130 8630  0,2,0");
    EXPECT_EQ(ResolvePlace("cedar", kTwins, {}).candidates.size(), 2u);
    EXPECT_EQ(Resolved("Cedar, South C-O", kTwins, {}), (Selection{0, 1, 0}));
}

TEST(ResolvePlace, EveryCandidateOfABuiltInNameCanBeNamed) {
    for (const char* name : {"Maplewood", "Mount Carmel", "Springdale"}) {
        SCOPED_TRACE(name);
        const PlaceResolution r = ResolvePlace(name, G(), {});
        ASSERT_EQ(r.kind, PlaceResolution::Kind::kAmbiguous);
        ASSERT_GE(r.candidates.size(), 2u);
        for (const std::string& line : r.candidates) {
            // "Name, Area  lat lon  R,A,P": both the text and the indices lead to it.
            const auto gap = line.find("  ");
            const auto indices = line.rfind("  ");
            ASSERT_NE(gap, indices) << line;
            EXPECT_TRUE(line.starts_with(std::string(name) + ", ")) << line;
            const Selection byName = Resolved(line.substr(0, gap), G(), {});
            EXPECT_EQ(Resolved(line.substr(indices + 2), G(), {}), byName) << line;
        }
    }
}

TEST(ResolvePlace, AnUnknownNameGetsSoundAlikes) {
    PlaceResolution r = ResolvePlace("Prattvile", G(), {});
    EXPECT_EQ(r.kind, PlaceResolution::Kind::kUnknown);
    ASSERT_FALSE(r.suggestions.empty());
    EXPECT_LE(r.suggestions.size(), MaxSuggestions);
    EXPECT_TRUE(r.suggestions[0].starts_with("Prattville, Autauga O-W  3228 8628  0,1,"))
        << r.suggestions[0];
    EXPECT_TRUE(r.error.starts_with("unknown place \"Prattvile\"")) << r.error;
    EXPECT_NE(r.error.find("did you mean:\n  Prattville, Autauga O-W"), std::string::npos);

    // Many sound-alikes: the five closest in spelling.
    r = ResolvePlace("Birmingam", G(), {});
    ASSERT_EQ(r.suggestions.size(), MaxSuggestions);
    EXPECT_TRUE(r.suggestions[0].starts_with("Birmingham, Jefferson ")) << r.suggestions[0];

    // Ranked against the name or "Name, Area", whichever is closer.
    r = ResolvePlace("Mobil, Mobile River", G(), {});
    ASSERT_FALSE(r.suggestions.empty());
    EXPECT_TRUE(r.suggestions[0].starts_with("Mobile, Mobile River, Alabama Gulf Coast  3041"))
        << r.suggestions[0];

    // The name, then its words, their beginnings, words inside it, sound and spelling.
    const struct {
        const char* typed;
        const char* first;
    } ranked[] = {
        {"Mobile River", "Mobile, Mobile River, Alabama Gulf Coast  3041 8802"},
        {"mobile river", "Mobile, Mobile River, Alabama Gulf Coast  3041 8802"},
        {"Alex City", "Alexander City, Tallapoosa A-L  3257 8557"},
        {"Gaines Mobile", "Fort Gaines,Mobile Bay entry, Alabama Gulf Coast"},
        {"Great Clear", "Great Point Clear,Mobile Bay, Alabama Gulf Coast"},
        {"ville Junction", "Prattville Junction, Elmore L-R"},
        {"Prattvile", "Prattville, Autauga O-W  3228 8628"},
        {"Montgomary", "Montgomery, Montgomery M-P"},
    };
    for (const auto& c : ranked) {
        r = ResolvePlace(c.typed, G(), {});
        ASSERT_FALSE(r.suggestions.empty()) << c.typed;
        EXPECT_TRUE(r.suggestions[0].starts_with(c.first)) << c.typed << ": " << r.suggestions[0];
    }

    // No sound-alike, or no code at all: no suggestions, and no "did you mean".
    for (const char* text : {"Xqzx", "", "9 Mile", "13,0,7", "14,0,0", "0,20,0", "-1,0,0", "1,2",
                             "1,2,3,4", "99999,0,0"}) {
        SCOPED_TRACE(text);
        r = ResolvePlace(text, G(), {});
        EXPECT_EQ(r.kind, PlaceResolution::Kind::kUnknown);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.suggestions.empty());
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find("did you mean"), std::string::npos);
    }
    EXPECT_NE(ResolvePlace("13,0,7", G(), {}).error.find("no place at selection 13,0,7"),
              std::string::npos);
}

TEST(ResolvePlace, TheTownsPeopleAskForAreFound) {
    for (const char* name : {"Birmingham", "Montgomery", "Huntsville", "Tuscaloosa", "Prattville",
                             "Mobile", "Mobile, Mobile River"}) {
        const PlaceResolution r = ResolvePlace(name, G(), {});
        EXPECT_TRUE(r.ok) << name << ": " << r.error;
    }
}

TEST(AllPlaceEntries, SpecialPlacesFollowRegionZero) {
    SpecialPlaces special;
    special.Add({"Fish Camp", 3051, 8813, 7});
    const std::vector<PlaceEntry> entries = AllPlaceEntries(testing::kSmall, special);
    ASSERT_EQ(entries.size(), 3u + 1u + 1u + 2u + 2u);
    const PlaceEntry& fishCamp = entries[4];
    EXPECT_EQ(fishCamp.selection, (Selection{0, 2, 0}));
    EXPECT_EQ(fishCamp.regionName, "One - Two");
    EXPECT_EQ(fishCamp.areaName, "'Special' Places");
    EXPECT_EQ(fishCamp.name, "Fish Camp");
    EXPECT_EQ(fishCamp.timeZone, 7);
    EXPECT_EQ(entries[5].name, "Echo");
    EXPECT_EQ(entries[7].selection, (Selection{2, 0, 0}));
    EXPECT_EQ(entries[7].regionName, "Coastal Area");
    EXPECT_EQ(entries[7].areaName, "Test Coast");
}

}  // namespace
}  // namespace veruda::places
