#include "places/search_screen.h"

#include <string>
#include <vector>

#include "support/recording_keyboard.h"
#include "support/text_screen_fixture.h"

namespace veruda::places {
namespace {

using testing::AttrOf;
using testing::RecordingKeyboard;
using testing::Shot;
using testing::Text;
using testing::TextScreenTest;
using textui::kEnter;
using textui::kEsc;

class SearchScreenTest : public TextScreenTest {
  public:
    Locations locations;
    int statusRedraws = 0;
    RecordingKeyboard recorder{keyboard, video};
    textui::KeyReader reader{recorder, mouse};
    textui::MenuTable table{windows, reader};
    SearchScreen search{table, locations, [this] { ++statusRedraws; }};

    void SetUp() override {
        Fill('x', 0x1E);
        locations.LoadCurrentPlace();
    }
    // The entries the result list shows, read off the screen as the list waits for its first
    // key (the byte read right after the key's Enter).
    std::vector<std::string> ListedEntries(const Shot& shot) const {
        std::vector<std::string> entries;
        for (int row = 1; row <= 23; ++row) {
            const std::string line = Text(shot, row, 21, 75);
            if (line.size() < 4 || line[0] != ' ' || line[2] != '.') break;
            std::string entry = line.substr(4, line.find('\xB3') - 4);
            entry.erase(entry.find_last_not_of(' ') + 1);
            entries.push_back(entry);
        }
        return entries;
    }
};

// The names of the gazetteer and stations with a given first letter, walked in discovery
// order without the search code.
std::vector<std::string> NamesBeginningWith(char letter) {
    const Gazetteer& g = BuiltinGazetteer();
    std::vector<std::string> texts;
    for (const RegionRecord& region : g.Regions())
        for (const AreaRecord& area : region.Areas())
            for (const GazetteerPlace& place : area.Places())
                if (place.name[0] == letter)
                    texts.push_back(std::string(place.name) + ", " + area.name);
    for (const CoastalGroup& group : g.CoastalGroups())
        for (const CoastalStation& station : group.Stations())
            if (station.name[0] == letter)
                texts.push_back(std::string(station.name) + ", " + group.name);
    return texts;
}

TEST_F(SearchScreenTest, PromptWindowAndFieldAreWhereTheyBelong) {
    keyboard.Key(kEsc);
    const Shot before = Snapshot();
    search.SearchByName();
    ASSERT_EQ(recorder.shots.size(), 1u);
    const Shot& prompt = recorder.shots[0];
    // Frame style 2 over rows 11-13, columns 10-70, in 0x3F; the prompt in 0x70.
    EXPECT_EQ(Text(prompt, 11, 10, 10), "\xD5");
    EXPECT_EQ(Text(prompt, 13, 70, 70), "\xBE");
    EXPECT_EQ(AttrOf(prompt, 11, 10), 0x3F);
    EXPECT_EQ(Text(prompt, 12, 12, 46), "Please input a name for searching: ");
    EXPECT_EQ(AttrOf(prompt, 12, 12), 0x70);
    EXPECT_EQ(Text(prompt, 12, 47, 66), "....................");
    EXPECT_EQ(AttrOf(prompt, 12, 47), 0x4E);
    // Esc at the prompt leaves at once: no status redraw, the screen as it was.
    EXPECT_EQ(statusRedraws, 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(locations.selection, Selection{});
}

TEST_F(SearchScreenTest, MobileListsTheM14HitsAsNameAndArea) {
    const std::vector<std::string> expected = {
        "Miflin, Baldwin M-R",
        "Maple Grove, Cherokee M-P",
        "Maplesville, Chilton M-W",  // a town, kept since the towns come first
        "Maplewood, Jefferson L-M",
        "Mobile Junction, Jefferson M-M",
        "Mayflower, Limestone H-M",
        "Maple Hill, Madison M-N",
        "Maplewood, Madison M-N",
        "Mauvilla, Mobile M-O",
        "Mobile, Mobile M-O",
        "Mobile Heights, Montgomery M-P",
        "Mobile Point (Fort Morgan), Alabama Gulf Coast",
        "Mobile, Mobile River, Alabama Gulf Coast",
    };
    for (const char* key : {"Mobile", "mobile", "MOBILE"}) {
        SCOPED_TRACE(key);
        recorder.shots.clear();
        const Shot before = Snapshot();
        keyboard.Type(key);
        keyboard.Key(kEnter);
        keyboard.Key(kEsc);
        search.SearchByName();
        const Shot& list = recorder.shots.back();
        EXPECT_EQ(ListedEntries(list), expected);
        EXPECT_NE(Text(list, 0, 20, 75).find(" ENT keeps ESC exits "), std::string::npos);
        EXPECT_EQ(Text(list, 1, 21, 44), " A. Miflin, Baldwin M-R ");
        EXPECT_EQ(AttrOf(list, 1, 22), 0x4E);  // the first entry carries the highlight
        EXPECT_EQ(AttrOf(list, 2, 22), 0x70);
        EXPECT_EQ(AttrOf(list, 0, 20), 0x3F);
        // Not cut: the bottom border is plain.
        EXPECT_EQ(Text(list, 14, 20, 75).find("More"), std::string::npos);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(locations.selection, Selection{});
    }
    EXPECT_EQ(statusRedraws, 3);  // after Esc on the list, too
}

TEST_F(SearchScreenTest, OneLetterShowsTheLastTwentyThreeAndMore) {
    const std::vector<std::string> all = NamesBeginningWith('M');
    ASSERT_GT(all.size(), 23u);
    keyboard.Type("M");
    keyboard.Key(kEnter);
    keyboard.Key(kEsc);
    search.SearchByName();
    const Shot& list = recorder.shots.back();
    EXPECT_EQ(ListedEntries(list), std::vector<std::string>(all.end() - 23, all.end()));
    // The list fills rows 0-24; " More! " is centred on its bottom border.
    const std::string bottom = Text(list, 24, 20, 79);
    const auto more = bottom.find(" More! ");
    ASSERT_NE(more, std::string::npos);
    const auto right = bottom.find('\xD9');
    ASSERT_NE(right, std::string::npos);
    const int leftGap = static_cast<int>(more) - 1;
    const int rightGap = static_cast<int>(right - (more + 7));
    EXPECT_LE(std::abs(leftGap - rightGap), 1);
}

TEST_F(SearchScreenTest, KeysWithoutHitsShowTheSorryBoxAndLeave) {
    const std::string sorry = " Sorry, none of the databased selections are similar. ";
    struct Case {
        const char* name;
        std::string keys;
    };
    const Case cases[] = {
        {"no place begins with X", "Xenia\r"},
        {"the untouched template", "\r"},
        {"a digit first", "9Mobile\r"},
        {"emptied by Backspace", "Q\b\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.shots.clear();
        const Shot before = Snapshot();
        keyboard.Type(c.keys);
        keyboard.Type("z");  // the key that closes the box
        search.SearchByName();
        const Shot& box = recorder.shots.back();
        // A 54-character message: window columns 11-67, the text from column 12.
        EXPECT_EQ(Text(box, 12, 12, 65), sorry);
        EXPECT_EQ(Text(box, 11, 11, 11), "\xDA");
        EXPECT_EQ(Text(box, 13, 67, 67), "\xD9");
        EXPECT_TRUE(keyboard.Empty());
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(statusRedraws, 0);
}

TEST_F(SearchScreenTest, AChoiceBecomesTheCurrentPlace) {
    // Entry J of the Mobile list is Mobile of "Mobile M-O".
    keyboard.Type("Mobile\rj");
    search.SearchByName();
    EXPECT_EQ(locations.currentPlace.placeName, "Mobile");
    EXPECT_EQ(locations.currentPlace.areaName, "Mobile M-O");
    EXPECT_EQ(locations.currentPlace.latitude, 3042);
    EXPECT_EQ(locations.currentPlace.longitude, 8803);
    EXPECT_EQ(locations.currentPlace.selection, locations.selection);
    EXPECT_FALSE(IsTideStation(locations.selection));
    EXPECT_EQ(statusRedraws, 1);

    // A station found by name is reached through "Coastal Area"; arrows and Enter choose.
    keyboard.Type("Lower Hall\r");
    keyboard.Extended(textui::kUp);  // from the first entry round to the last, the station
    keyboard.Key(kEnter);
    search.SearchByName();
    EXPECT_EQ(locations.selection, (Selection{13, 0, 6}));
    EXPECT_TRUE(IsTideStation(locations.selection));
    EXPECT_EQ(locations.currentPlace.placeName, "Lower Hall Landing,Tensaw R.");
    EXPECT_EQ(locations.currentPlace.heightRatio, 87);
    EXPECT_EQ(statusRedraws, 2);
}

TEST_F(SearchScreenTest, PlainModeIgnoresLeftAndRight) {
    keyboard.Type("Mobile\r");
    keyboard.Extended(textui::kRightKey);
    keyboard.Extended(textui::kLeftKey);
    keyboard.Extended(textui::kDown);
    keyboard.Key(kEnter);
    search.SearchByName();
    EXPECT_EQ(locations.currentPlace.placeName, "Maple Grove");
    EXPECT_EQ(locations.currentPlace.areaName, "Cherokee M-P");
}

}  // namespace
}  // namespace veruda::places
