#include "shell/commands.h"
#include "support/command_runner.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace veruda::shell {
namespace {

using commandtest::Outcome;
using commandtest::ReadAll;

// The 1994 edition, unless a test names another year.
Outcome Command(const std::vector<std::string>& args) {
    return commandtest::Run1994(args);
}

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(Commands, EventsJsonForPrattvillesCoordinates) {
    const Outcome r = Command({"events", "--lat", "3228", "--lon", "8628", "--tz", "6", "--date",
                               "06-21", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"place\":{\"name\":\"\",\"latitude\":32.4667,"
                          "\"longitude\":-86.4667,\"timeZone\":\"America/"
                          "Chicago\"},\"forecastDate\":\"1994-06-21\",\"days\":[",
                          0),
              0u);
    EXPECT_NE(r.out.find("\"date\":\"1994-06-21\",\"sunrise\":5.654"), std::string::npos);
    EXPECT_NE(r.out.find("\"moonPercent\":85.667"), std::string::npos);
    const Outcome named =
        Command({"events", "--place", "Prattville", "--date", "06-21", "--format", "csv"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(Lines(named.out), 5);
}

// A position as a GPS or a map gives it: no zone needed near Alabama, the day of the named
// place; an east longitude, the usual dropped minus sign, refused with the west one.
TEST(Commands, PositionsAsPeopleTypeThem) {
    const std::vector<std::string> day = {"--date", "2026-06-21", "--format", "json"};
    auto events = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "events");
        args.insert(args.end(), day.begin(), day.end());
        return commandtest::Run(args);
    };
    const Outcome named = events({"--place", "Prattville"});
    ASSERT_EQ(named.status, 0) << named.err;
    const std::size_t at = named.out.find("\"date\":\"2026-06-21\",\"sunrise\":");
    ASSERT_NE(at, std::string::npos);
    const std::string sunrise = named.out.substr(at, 60);
    for (const auto& where :
         {std::vector<std::string>{"--lat", "32.47N", "--lon", "86.47W"},
          std::vector<std::string>{"--lat", "32\u00B028'N", "--lon", "86\u00B028'W", "--tz",
                                   "America/Chicago"}}) {
        const Outcome r = events(where);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(sunrise), std::string::npos) << r.out.substr(0, 400);
    }
    for (const auto& tz : {std::vector<std::string>{}, std::vector<std::string>{"--tz", "6"}}) {
        std::vector<std::string> args = {"--lat", "32.4", "--lon", "85.92"};
        args.insert(args.end(), tz.begin(), tz.end());
        const Outcome r = events(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("did you mean -85.92 (west)?"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const Outcome both = events({"--place", "Prattville", "--lat", "32.47N", "--lon", "86.47W"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("not both"), std::string::npos) << both.err;
}

TEST(Commands, TideRowsForTheMobileRiverStation) {
    const Outcome r =
        Command({"tide", "--place", "Mobile, Mobile River", "--date", "06-21", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 639);
    EXPECT_EQ(r.out.rfind("step,clock,referenceFt,placeFt,time\n1,17:00,", 0), 0u);
    const Outcome y = Command({"tide", "--place", "13,0,0", "--date", "01-01", "--year", "2026"});
    EXPECT_EQ(y.status, 0) << y.err;
}

TEST(Commands, PlacesListAndSearch) {
    const Outcome all = Command({"places"});
    ASSERT_EQ(all.status, 0);
    EXPECT_EQ(Lines(all.out), 1 + 4648 + 7);
    const Outcome search = Command({"places", "--search", "Mobile"});
    ASSERT_EQ(search.status, 0);
    // Mobile itself first, then the names with the word Mobile in them.
    const std::size_t header = search.out.find('\n');
    EXPECT_EQ(search.out.find("9\t3\t5\tMobile - Perry\tMobile M-O\tMobile\t3042\t8803\t6\n"),
              header + 1);
    EXPECT_NE(search.out.find("North Mobile"), std::string::npos);
}

TEST(Commands, ClearErrorsForBadInput) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"tide", "--place", "Nowhere At All", "--date", "06-21"}, ""},
        {{"tide", "--place", "Prattville", "--date", "06-21"}, "tide"},
        {{"events", "--place", "Prattville", "--date", "02-29"}, "not a day"},
        {{"events", "--place", "Prattville", "--date", "6/21"}, "MM-DD"},
        {{"events", "--place", "Prattville", "--date", "06-21", "--year", "1800"}, "1901"},
        {{"events", "--place", "Prattville", "--date", "06-21", "--format", "xml"}, "format"},
        {{"events", "--bogus", "1"}, "unknown option"},
        {{"events", "--date"}, "needs a value"},
        {{"frobnicate"}, "unknown command"},
    };
    for (const Case& c : cases) {
        const Outcome r = Command(c.args);
        EXPECT_NE(r.status, 0) << c.args[0] << " " << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_EQ(
        Command({"events", "--place", "Prattville", "--date", "02-29", "--year", "2028"}).status,
        0);
}

std::string Slurp(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    return f ? ReadAll(f) : std::string();
}

TEST(Commands, ChartOfVerudaYear1994IsTheChartOf1994) {
    const testsupport::ScratchDir dir;
    const std::string a = dir / "chart-a.png", b = dir / "chart-b.png", c = dir / "chart-c.png";
    const std::vector<std::string> base{"chart", "--place", "Mobile, Mobile River", "--date",
                                        "06-21"};
    auto with = [&](std::vector<std::string> extra, const std::string& png) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("--png");
        args.push_back(png);
        return Command(args).status;
    };
    ASSERT_EQ(with({}, a), 0);
    ASSERT_EQ(with({"--year", "1994"}, b), 0);
    ASSERT_EQ(with({"--year", "2026"}, c), 0);
    const std::string first = Slurp(a);
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, Slurp(b));
    EXPECT_NE(first, Slurp(c));
}

TEST(Commands, HelpListsEveryCommand) {
    const Outcome r = Command({"help"});
    EXPECT_EQ(r.status, 0);
    for (const char* name : {"events", "tide", "places", "chart", "print", "--year"})
        EXPECT_NE(r.out.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace veruda::shell
