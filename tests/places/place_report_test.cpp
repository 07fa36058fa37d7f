#include "places/place_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "places/small_gazetteer.h"

namespace veruda::places {
namespace {

const Gazetteer& G() {
    return BuiltinGazetteer();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const char* const kHeader =
    "region\tarea\tplace\tregion_name\tarea_name\tplace_name\tlatitude\tlongitude\ttime_zone";

TEST(PlacesReport, ListsEveryPlaceAndStationAfterTheHeader) {
    std::string text = PlacesReport(G(), {});
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 1u + 4648u + 7u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[1], "0\t0\t0\tAutauga - Butler\tAutauga A-N\tAlpha Springs\t3338\t8625\t6");
    EXPECT_EQ(lines[4648 + 6],
              "13\t0\t5\tCoastal Area\tAlabama Gulf Coast\tMobile, Mobile River\t3041\t8802\t6");
    EXPECT_EQ(lines.back(),
              "13\t0\t6\tCoastal Area\tAlabama Gulf Coast\tLower Hall Landing,Tensaw R.\t3049\t"
              "8755\t6");
    int coastal = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int tabs = 0;
        for (char c : lines[i]) tabs += c == '\t';
        EXPECT_EQ(tabs, 8) << lines[i];
        coastal += lines[i].starts_with("13\t");
    }
    EXPECT_EQ(coastal, 7);
}

TEST(PlacesReport, SpecialPlacesFollowRegionZeroAsThePickerShowsThem) {
    SpecialPlaces special;
    special.Add({"Fish Camp", 3051, 8813, 7});
    special.Add({"Caf\x82\tDock", 3100, 8700, 6});  // code page 437, and a tab in the name
    std::vector<std::string> lines = Lines(PlacesReport(testing::kSmall, special));
    ASSERT_EQ(lines.size(), 1u + 6u + 2u + 2u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[4], "0\t1\t0\tOne - Two\tTwo D-D\tDelta\t3200\t8700\t6");
    EXPECT_EQ(lines[5], "0\t2\t0\tOne - Two\t'Special' Places\tFish Camp\t3051\t8813\t7");
    EXPECT_EQ(lines[6], "0\t2\t1\tOne - Two\t'Special' Places\tCaf\u00e9 Dock\t3100\t8700\t6");
    EXPECT_EQ(lines[7], "1\t0\t0\tThree - Three\tThree E-F\tEcho\t3300\t8800\t5");
    // What the list gives, --place takes back.
    EXPECT_EQ(ResolvePlace("Fish Camp", testing::kSmall, special).selection, (Selection{0, 2, 0}));
}

TEST(SearchReport, PrintsTheHitsWithTheColumnsOfThePlacesList) {
    ReportResult report = SearchReport("Lower Hall", G());
    ASSERT_TRUE(report.ok);
    std::vector<std::string> lines = Lines(report.text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines.back(),
              "13\t0\t6\tCoastal Area\tAlabama Gulf Coast\tLower Hall Landing,Tensaw R.\t3049\t"
              "8755\t6");
    EXPECT_TRUE(report.note.empty());

    // Every row of a search is the row of the full list.
    const std::string all = PlacesReport(G(), {});
    ReportResult mobile = SearchReport("Mobile", G());
    ASSERT_TRUE(mobile.ok);
    lines = Lines(mobile.text);
    ASSERT_EQ(lines.size(), 1u + 17u);
    // The place of that very name first, then the names holding the word.
    EXPECT_EQ(lines[1], "9\t3\t5\tMobile - Perry\tMobile M-O\tMobile\t3042\t8803\t6");
    EXPECT_NE(lines[2].find("\tNorth Mobile\t"), std::string::npos) << lines[2];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_NE(all.find("\n" + lines[i] + "\n"), std::string::npos) << lines[i];
    }
    EXPECT_NE(mobile.text.find("\tMobile M-O\tMobile\t3042\t8803\t6\n"), std::string::npos);

    ReportResult m = SearchReport("M", G());
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(Lines(m.text).size(), 1u + 23u);
    EXPECT_TRUE(m.note.starts_with("More!")) << m.note;

    ReportResult none = SearchReport("Xqzx", G());
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.text.empty());
    EXPECT_EQ(none.error, "Sorry, none of the databased selections are similar.");
}

}  // namespace
}  // namespace veruda::places
