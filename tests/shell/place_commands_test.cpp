// How the commands take the place they are given: names, "Name, Area", coordinates, and
// the refusals that tell the user what to type instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "places/current_place.h"
#include "print/printer_choice.h"
#include "shell/commands.h"
#include "shell/profile.h"
#include "support/command_runner.h"
#include "support/scratch_dir.h"

namespace veruda::shell {
namespace {

using commandtest::Outcome;
using commandtest::ReadAll;

Outcome Command(const std::vector<std::string>& args) {
    return commandtest::Run1994(args);
}

// The date and format are fixed, so two outcomes can differ only through the place.
Outcome Events(const std::string& place) {
    return Command({"events", "--place", place, "--date", "06-21", "--format", "csv"});
}

TEST(PlaceCommands, SharedAndUnknownNamesAreRefusedWithWhatToTypeInstead) {
    const Outcome shared = Events("Maplewood");
    // A shared name is refused with status 2 and its candidates, while a name that matches nothing
    // gives 1 and a suggestion. A script can tell the two apart without reading the text.
    EXPECT_EQ(shared.status, 2);
    EXPECT_TRUE(shared.out.empty());
    EXPECT_NE(shared.err.find("\n  Maplewood, Jefferson L-M  3332 8633  "), std::string::npos)
        << shared.err;
    EXPECT_NE(shared.err.find("\n  Maplewood, Madison M-N  3442 8645  "), std::string::npos);

    const Outcome misspelt = Events("Prattvile");
    EXPECT_EQ(misspelt.status, 1);  // nothing found
    EXPECT_TRUE(misspelt.out.empty());
    EXPECT_NE(misspelt.err.find("did you mean:\n  Prattville, Autauga O-W  3228 8628"),
              std::string::npos)
        << misspelt.err;

    // The first name is the shared one from above, now settled by its area. The others need no
    // area.
    for (const char* name :
         {"Maplewood, Jefferson L-M", "Birmingham", "Montgomery", "Huntsville"}) {
        const Outcome r = Events(name);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_FALSE(r.out.empty()) << name;
    }
}

TEST(PlaceCommands, DecimalDegreesGiveTheEventsOfTheirDdmm) {
    auto events = [](const char* lat, const char* lon, const char* tz) {
        return Command({"events", "--lat", lat, "--lon", lon, "--tz", tz, "--date", "06-21",
                        "--format", "json"});
    };
    // Prattville's GNIS point, 32.4640245 -86.4596966, is 32 deg 27.84 min, 86 deg 27.58 min.
    const Outcome ddmm = events("3228", "8628", "6");
    ASSERT_EQ(ddmm.status, 0) << ddmm.err;
    // Minutes are rounded to the nearest whole one. 0.4739 degrees is 28.43 minutes and 0.47 is
    // 28.2, so these points become 3228 8628 as well. Decimal longitudes are negative to the west,
    // while the ddmm form is written without a sign.
    for (auto [lat, lon] :
         {std::pair{"32.4640245", "-86.4596966"}, {"32.4739", "-86.4597"}, {"+32.47", "-86.47"}}) {
        const Outcome decimal = events(lat, lon, "6");
        EXPECT_EQ(decimal.status, 0) << decimal.err;
        EXPECT_EQ(decimal.out, ddmm.out) << lat << " " << lon;
    }
    // One minute of arc off is another place, with other events.
    EXPECT_NE(events("32.45", "-86.4597", "6").out, ddmm.out);
}

TEST(PlaceCommands, CoordinatesAndZonesOutsideTheRulesAreRefused) {
    // One value in each row breaks a rule: a negative zone, a zone past 10, 60 minutes where 59 is
    // the highest, and a longitude past 180. The message must name the rule, and nothing may reach
    // standard output.
    struct Case {
        const char* lat;
        const char* lon;
        const char* tz;
        const char* message;
    } cases[] = {
        {"3228", "8628", "-6", "--tz -6: the time zone is whole hours west of Greenwich, 5 to 10"},
        {"3228", "8628", "11", "5 to 10"},
        {"3260", "8628", "6", "--lat 3260: the minutes"},
        {"32.47", "-186", "6", "--lon -186: beyond 180 degrees"},
    };
    for (const Case& c : cases) {
        const Outcome r =
            Command({"events", "--lat", c.lat, "--lon", c.lon, "--tz", c.tz, "--date", "06-21"});
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(PlaceCommands, TideOnAnInlandPlaceNamesTheNearestStation) {
    const Outcome r = Command({"tide", "--place", "Dauphin Island", "--date", "06-21"});
    EXPECT_EQ(r.status, kExitNothingFound);
    EXPECT_TRUE(r.out.empty());
    // The text is compared whole, so the station's indices in brackets are part of what the user
    // is promised. They have the region, area, place form that --place takes, as "0,20,0" does
    // further down.
    EXPECT_EQ(r.err,
              "veruda: \"Dauphin Island\" is not a tide station; the nearest is Fort Gaines,Mobile "
              "Bay entry (13,0,1), 5 km (3 miles) away\n");
}

TEST(PlaceCommands, PlacesListsTheSpecialPlacesOfTheProfileHere) {
    const std::filesystem::path home = std::filesystem::current_path();
    const testsupport::ScratchDir dir;
    // The working directory belongs to the whole process. The commands find the profile written
    // here because they look for kProfileName in it.
    std::filesystem::current_path(dir.path);
    places::Locations locations;
    locations.specialPlaces.Add({"Fish Camp", 3051, 8813, 6});
    ASSERT_TRUE(WriteProfile(kProfileName, locations, print::PrinterChoice{}));

    const Outcome all = Command({"places"});
    const Outcome named = Events("Fish Camp");
    const Outcome byIndices = Events("0,20,0");
    // Go back before the checks below, since a failing ASSERT returns from the test at once and
    // would leave later tests in the scratch directory.
    std::filesystem::current_path(home);

    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("\tButler M-W\t"), std::string::npos);
    // Special places are listed as one more area of region 0, with index 20, and Fish Camp is its
    // place 0. The row begins and ends with a line break so that it can match only a complete
    // line.
    const std::string row =
        "\n0\t20\t0\tAutauga - Butler\t'Special' Places\tFish Camp\t3051\t8813\t6\n";
    const auto at = all.out.find(row);
    ASSERT_NE(at, std::string::npos);
    // After region 0's last area, before region 1.
    EXPECT_LT(all.out.rfind("\tButler M-W\t"), at);
    // The row's last line break is also the one before region 1's first line, hence the -1.
    // Equality means that nothing stands between the two.
    EXPECT_EQ(all.out.find("\n1\t"), at + row.size() - 1);
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, byIndices.out);
}

}  // namespace
}  // namespace veruda::shell
