// The built-in table against the committed municipality list it was chosen from: the towns
// people know by name must all be there, each under its own county.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "places/gazetteer.h"

namespace veruda::places {
namespace {

using Row = std::vector<std::string>;

// The data rows of a tab-separated file of the source folder (the header line skipped).
std::vector<Row> ReadTsv(const std::string& name) {
    const char* source = std::getenv("VERUDA_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    std::vector<Row> rows;
    if (source == nullptr) return rows;
    std::ifstream in(std::string(source) + "/data/gazetteer/" + name);
    EXPECT_TRUE(in) << name;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        Row row;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
        if (line.ends_with('\t')) row.emplace_back();
        rows.push_back(row);
    }
    return rows;
}

// County as the area names show it -> the names of its places in the table.
std::map<std::string, std::set<std::string>> PlacesByCounty() {
    std::map<std::string, std::set<std::string>> counties;
    for (const RegionRecord& region : BuiltinGazetteer().Regions()) {
        for (const AreaRecord& area : region.Areas()) {
            std::string county = area.name;
            county.erase(county.rfind(' '));
            for (const GazetteerPlace& place : area.Places()) counties[county].insert(place.name);
        }
    }
    return counties;
}

std::string ShownCounty(const std::string& county) {
    return county == "DeKalb" ? "De Kalb" : county;
}

TEST(BuiltinGazetteerTowns, EveryListedTownIsUnderItsCounty) {
    std::map<std::string, Row> placeById;  // alabama-places.tsv: name county lat lon id class
    for (const Row& row : ReadTsv("alabama-places.tsv")) {
        ASSERT_EQ(row.size(), 6u);
        placeById[row[4]] = row;
    }
    const std::vector<Row> towns = ReadTsv("alabama-municipalities.tsv");
    ASSERT_EQ(towns.size(), 471u);
    const auto table = PlacesByCounty();
    int listed = 0;
    std::string missing;
    for (const Row& town : towns) {
        ASSERT_EQ(town.size(), 5u) << town[0];
        if (town[4].empty()) continue;
        ++listed;
        // Shiloh and Fairfield list two places of the same name: either one will do.
        const std::string id = town[4].substr(0, town[4].find(','));
        ASSERT_TRUE(placeById.count(id)) << id;
        std::string name = placeById[id][0];
        if (name == "Indian Springs Village") name = "Indian Springs Vlg.";  // cut to 19
        const std::string county = ShownCounty(town[1]);
        if (!table.count(county) || !table.at(county).count(name)) {
            missing += town[0] + " (" + county + ") ";
        }
    }
    EXPECT_EQ(listed, 455);
    EXPECT_EQ(missing, "");
}

TEST(BuiltinGazetteerTowns, TheBestKnownCitiesAreThere) {
    const auto table = PlacesByCounty();
    struct Case {
        const char* county;
        const char* name;
    };
    // The cities that the oldest-feature rule used to lose; Huntsville stands in the list
    // under Limestone, so it is found by name in Madison.
    for (const Case& c :
         {Case{"Jefferson", "Birmingham"}, Case{"Montgomery", "Montgomery"},
          Case{"Madison", "Huntsville"}, Case{"Tuscaloosa", "Tuscaloosa"}, Case{"Lee", "Opelika"},
          Case{"Tuscaloosa", "Northport"}, Case{"Calhoun", "Oxford"}, Case{"Dallas", "Selma"},
          Case{"Shelby", "Helena"}, Case{"Talladega", "Talladega"}, Case{"Mobile", "Saraland"},
          Case{"Marshall", "Guntersville"}, Case{"Chambers", "Lafayette"},
          Case{"Tallapoosa", "Jacksons Gap"}}) {
        EXPECT_TRUE(table.count(c.county) && table.at(c.county).count(c.name))
            << c.name << " in " << c.county;
    }
}

}  // namespace
}  // namespace veruda::places
