#include "places/place_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

TEST(PlacesReport, ListsEveryPlaceAndStationAfterTheHeader) {
    std::string text = PlacesReport(G());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 1u + 4648u + 7u);
    EXPECT_EQ(lines[0],
              "region\tarea\tplace\tregion_name\tarea_name\tplace_name\tlatitude\tlongitude\t"
              "time_zone");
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

TEST(SearchReport, PrintsOneHitALineWithItsSelection) {
    ReportResult report = SearchReport("Lower Hall", G());
    ASSERT_TRUE(report.ok);
    std::vector<std::string> lines = Lines(report.text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "13,0,6\tLower Hall Landing,Tensaw R., Alabama Gulf Coast");

    ReportResult m = SearchReport("M", G());
    ASSERT_TRUE(m.ok);
    lines = Lines(m.text);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines.back(), "More!");

    ReportResult none = SearchReport("Xqzx", G());
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.text.empty());
    EXPECT_EQ(none.error, "Sorry, none of the databased selections are similar.");
}

}  // namespace
}  // namespace veruda::places
