// The current edition's tides at NOAA's stations through the command line: reaching a
// station by id, name or nearness, and a place's tides from its station within 20 km.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "shell/cli.h"
#include "support/command_runner.h"

namespace veruda::shell {
namespace {

using commandtest::Outcome;

// With the clock's date 2026-12-23 and no VERUDA_YEAR.
Outcome Command(const std::vector<std::string>& args) {
    // The zone and the year variable are set on each call, so the environment the tests are
    // started from cannot change the times or the edition.
    setenv("TZ", "America/Chicago", 1);
    unsetenv("VERUDA_YEAR");
    // The month counts from 0 here: 11 is December, which makes the date 2026-12-23.
    return commandtest::Run(args, platform::CivilDate{2026, 11, 23});
}

bool Has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

// The fields of each row after the header of a CSV without quotes.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    // Starts just past the header's line break. The text must end in a line break, because each
    // row is bounded by the next one found.
    std::size_t at = csv.find('\n') + 1;
    while (at < csv.size()) {
        const std::size_t end = csv.find('\n', at);
        std::vector<std::string> fields;
        for (std::size_t from = at; from <= end;) {
            // The next comma may belong to a later row or not exist at all, in which case find
            // gives npos. Taking the smaller of it and the row's end closes the last field
            // properly. Empty fields are kept: "a,,b" gives three fields, the middle one empty.
            const std::size_t comma = std::min(csv.find(',', from), end);
            fields.push_back(csv.substr(from, comma - from));
            from = comma + 1;
        }
        rows.push_back(fields);
        at = end + 1;
    }
    return rows;
}

// The id, a lower-case part of the name, and the full name with spaces in front must all reach
// station 8737048. Two days are asked for, so a row dated 2027-03-04 proves that the second day is
// listed too.
TEST(StationTideCommands, AStationByIdOrNameGivesItsTurnsWithTheDatum) {
    for (const char* station :
         {"8737048", "mobile state", "  Mobile (Mobile State Docks), Alabama"}) {
        const Outcome r =
            Command({"tide", "--station", station, "--date", "2027-03-03", "--days", "2"});
        ASSERT_EQ(r.status, 0) << station << ": " << r.err;
        EXPECT_TRUE(Has(r.out, "(NOAA 8737048)")) << r.out;
        EXPECT_TRUE(Has(r.out, "heights in feet above Mean Lower Low Water")) << r.out;
        EXPECT_TRUE(Has(r.out, "not for navigation")) << r.out;
        EXPECT_TRUE(Has(r.out, "2027-03-04  ")) << r.out;
    }
    const Outcome json =
        Command({"tide", "--station", "8737048", "--date", "2027-06-21", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(Has(json.out, "\"tideStation\":{\"id\":\"8737048\"")) << json.out;
    EXPECT_TRUE(Has(json.out, "\"datum\":\"Mean Lower Low Water\",\"units\":\"ft\",\"used\":true"));
    EXPECT_TRUE(Has(json.out, "\"heightFt\":")) << json.out;
    EXPECT_TRUE(Has(json.out, "\"small\":")) << json.out;

    // A subordinate station's heights stand on its reference's datum.
    const Outcome subordinate = Command({"tide", "--station", "8734635", "--date", "2027-06-21"});
    ASSERT_EQ(subordinate.status, 0) << subordinate.err;
    EXPECT_TRUE(Has(subordinate.out, "(NOAA 8734635); heights in feet above Mean Lower Low Water"))
        << subordinate.out;

    // Metres, at a subordinate station.
    const Outcome metres = Command({"tide", "--station", "8739051", "--units", "m", "--date",
                                    "2027-06-21", "--format", "csv"});
    ASSERT_EQ(metres.status, 0) << metres.err;
    // rfind with position 0 can match only at the very start, so this is a prefix test. It fixes
    // the heightM column for metres and requires the first row to be of the requested day.
    EXPECT_EQ(metres.out.rfind("date,time,kind,heightM,small\n2027-06-21,", 0), 0u) << metres.out;
}

// Mobile's diurnal days of 2027 hold runs of turns a few hundredths of a foot apart: each
// is listed, and marked.
TEST(StationTideCommands, SmallTurnsAreMarkedInTextAndJson) {
    // The same arguments serve both formats, so the marks in the text and the flags in the JSON
    // describe the same 31 days and can be counted against each other.
    const std::vector<std::string> args = {"tide",       "--station", "8737048", "--date",
                                           "2027-01-01", "--days",    "31"};
    const Outcome text = Command(args);
    ASSERT_EQ(text.status, 0) << text.err;
    std::vector<std::string> json = args;
    json.insert(json.end(), {"--format", "json"});
    const Outcome j = Command(json);
    std::size_t marked = 0, small = 0;
    // Counts by searching again from one character past the previous match. The line break in the
    // pattern ties the star to the end of a row, so a star elsewhere, as in a legend, is not
    // counted.
    for (std::size_t at = 0; (at = text.out.find("ft*\n", at)) != std::string::npos; ++at) ++marked;
    for (std::size_t at = 0; (at = j.out.find("\"small\":true", at)) != std::string::npos; ++at)
        ++small;
    EXPECT_EQ(marked, small);
    // Without a minimum, the equality above would also hold with nothing marked on either side.
    EXPECT_GE(marked, 4u) << text.out;
}

TEST(StationTideCommands, TheNearestStationsOfAPlace) {
    const Outcome near = Command({"tide", "--near", "Bayou La Batre"});
    ASSERT_EQ(near.status, 0) << near.err;
    // The first line is a heading, so the nearest station stands on the second. The 11 characters
    // compared are two spaces, the seven digits of the id and two more spaces, which also pins the
    // column.
    const std::size_t first = near.out.find('\n') + 1;
    EXPECT_EQ(near.out.compare(first, 11, "  8739803  "), 0) << near.out;
    EXPECT_TRUE(Has(near.out, " km\n")) << near.out;

    const Outcome position =
        Command({"tide", "--lat", "30.25", "--lon", "-88.08", "--format", "csv"});
    ASSERT_EQ(position.status, 0) << position.err;
    // The prefix runs through the header into the first row, so it checks the column order and, at
    // the same time, that 8735181 is sorted first for this position.
    EXPECT_EQ(position.out.rfind(
                  "id,name,latitude,longitude,zone,kind,reference,distanceKm\n8735181,", 0),
              0u)
        << position.out;

    const Outcome all = Command({"tide", "--list", "--format", "json"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_TRUE(Has(all.out, "\"id\":\"8760551\"")) << "South Pass, the Sound's reference";
    // A subordinate station must name the station it depends on by id, and that id is itself in
    // the list, as the line above checks.
    EXPECT_TRUE(Has(all.out, "\"kind\":\"subordinate\",\"reference\":\"8760551\""));
}

// Covers the three outcomes for a place: tides from a station nearby, tides from the station given
// by --station, and for an inland place a line that says why there are none, with no row of high
// and low water.
TEST(StationTideCommands, APlaceOnTheWaterHasItsStationsTides) {
    for (const char* place : {"Orange Beach", "Dauphin Island"}) {
        const Outcome r = Command({"times", "--place", place, "--date", "2027-06-21"});
        ASSERT_EQ(r.status, 0) << place << ": " << r.err;
        EXPECT_TRUE(Has(r.out, "\nTides of ")) << r.out;
        EXPECT_TRUE(Has(r.out, "km away; heights in feet above Mean Lower Low Water")) << r.out;
        // The first turn of a day can be either a high or a low, so both forms of the row are
        // accepted.
        EXPECT_TRUE(Has(r.out, "  High/low water   high ") || Has(r.out, "  High/low water   low "))
            << r.out;
    }
    // --station picks another; inland the line names the nearest station and its distance.
    const Outcome other = Command(
        {"times", "--place", "Orange Beach", "--station", "8729840", "--date", "2027-06-21"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_TRUE(Has(other.out, "Tides of Pensacola, Florida (NOAA 8729840)")) << other.out;
    const Outcome inland = Command({"times", "--place", "Prattville", "--date", "2027-06-21"});
    ASSERT_EQ(inland.status, 0) << inland.err;
    EXPECT_TRUE(Has(inland.out, "\nNo tides: the nearest station, ")) << inland.out;
    EXPECT_FALSE(Has(inland.out, "High/low water")) << inland.out;
    const Outcome month = Command({"month", "--place", "Gulf Shores", "--month", "2027-02"});
    ASSERT_EQ(month.status, 0) << month.err;
    EXPECT_TRUE(Has(month.out, "Tides of Gulf Shores, ICWW, Alabama (NOAA 8731439)")) << month.out;
}

// The chart's tide view names its station: the place's own, or the one --station picks.
TEST(StationTideCommands, TheChartNamesItsStation) {
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"chart", "--place", "Dauphin Island", "--date", "2027-06-21", "--format", "text"},
         "Tides of Dauphin Island Hydro, Alabama (NOAA 8735181), 3.6 km away"},
        {{"chart", "--place", "Orange Beach", "--station", "8729840", "--date", "2027-06-21",
          "--format", "text"},
         "Tides of Pensacola, Florida (NOAA 8729840), "},
    };
    for (const auto& c : cases) {
        const Outcome r = Command(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(Has(r.out, c.line)) << r.out;
        EXPECT_TRUE(Has(r.out, "MLLW")) << r.out;
    }
    // The same place in the 1994 edition must succeed without naming a station, so the station
    // line belongs to the current edition's chart only.
    const Outcome old = Command({"chart", "--place", "Dauphin Island", "--year", "1994", "--date",
                                 "1994-06-21", "--format", "text"});
    ASSERT_EQ(old.status, 0) << old.err;
    EXPECT_FALSE(Has(old.out, "Tides of")) << old.out;
}

// In the current edition a 1994 station's chart steps are its NOAA station's, as the chart
// draws them: at each high and low of `tide --extremes` the step of that minute has its height.
TEST(StationTideCommands, TheChartStepsOfA1994StationAreItsNoaaStations) {
    const Outcome steps = Command(
        {"tide", "--place", "Mobile, Mobile River", "--date", "2027-01-20", "--format", "csv"});
    const Outcome turns = Command({"tide", "--place", "Mobile, Mobile River", "--date",
                                   "2027-01-20", "--extremes", "--format", "csv"});
    ASSERT_EQ(steps.status, 0) << steps.err;
    ASSERT_EQ(turns.status, 0) << turns.err;
    const Outcome text =
        Command({"tide", "--place", "Mobile, Mobile River", "--date", "2027-01-20"});
    EXPECT_TRUE(Has(text.out,
                    "\nTides of Mobile (Mobile State Docks), Alabama (NOAA 8737048), "
                    "2.9 km away; heights in feet above Mean Lower Low Water\n"))
        << text.out.substr(0, 300);
    // Steps: step,clock,referenceFt,placeFt,time; turns: date,time,kind,heightFt,small.
    std::map<std::string, double> stepFeet;
    for (const std::vector<std::string>& f : CsvRows(steps.out)) stepFeet[f[4]] = std::stod(f[3]);
    int checked = 0;
    for (const std::vector<std::string>& f : CsvRows(turns.out)) {
        const std::string& time = f[1];  // 2027-01-20T09:07-06:00
        const int minute = std::stoi(time.substr(14, 2));
        // Steps are six minutes apart. A turn is compared only if it falls on a step or one minute
        // to either side, which leaves remainders 5, 0 and 1.
        if (minute % 6 == 2 || minute % 6 == 3 || minute % 6 == 4) continue;  // between steps
        // Rounds to the neighbouring step: minute 7 gives 8 / 6 * 6 = 6, and minute 11 gives 12 /
        // 6 * 6 = 12. Minute 59 gives 60, which lies in the next hour and is skipped below.
        const int stepMinute = (minute + 1) / 6 * 6;
        if (stepMinute == 60) continue;
        // Puts the rounded minute back between the date with its hour, 14 characters, and the
        // offset from position 16. For 2027-01-20T09:07-06:00 this gives 2027-01-20T09:06-06:00.
        const std::string step = time.substr(0, 14) + (stepMinute < 10 ? "0" : "") +
                                 std::to_string(stepMinute) + time.substr(16);
        // Checked before the lookup, because operator[] on a map would add a missing time with
        // height 0 and the comparison would then fail with a misleading number.
        ASSERT_EQ(stepFeet.count(step), 1u) << step;
        // The water hardly moves around a turn, so the height a minute away still agrees within a
        // hundredth of a foot.
        EXPECT_NEAR(stepFeet[step], std::stod(f[3]), 0.01) << time;
        ++checked;
    }
    // At least one turn has to pass the filters above, or the test would succeed without comparing
    // anything.
    EXPECT_GE(checked, 1) << turns.out;
}

// A request that is ambiguous, contradictory or wrong for the edition ends with kExitUsage, one
// that finds nothing with kExitNothingFound. "mobile" fits several stations, so the message lists
// candidates such as Mobile Point, while the misspelt "Mobil Stat" gets a suggestion. The escape
// character in the user's text must come back as a question mark, so that the terminal does not
// act on it.
TEST(StationTideCommands, RefusalsSayWhy) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"tide", "--station", "mobile"}, kExitUsage, "Mobile Point (Fort Morgan)"},
        {{"tide", "--station", "Mobil Stat"}, kExitNothingFound, "did you mean"},
        {{"tide", "--station", "xyzzy\x1b[2J"}, kExitNothingFound, "xyzzy?[2J"},
        {{"tide", "--station", "8737048", "--year", "1994"}, kExitUsage, "1994 edition"},
        {{"times", "--station", "8737048", "--year", "1994"}, kExitUsage, "1994 edition"},
        {{"chart", "--place", "Orange Beach", "--station", "8737048", "--year", "1994"},
         kExitUsage,
         "1994 edition"},
        {{"chart", "--place", "Orange Beach", "--station", "Mobil Stat"},
         kExitNothingFound,
         "did you mean"},
        {{"tide", "--place", "Prattville", "--extremes"}, kExitNothingFound, "No tides"},
        {{"tide", "--near", "Prattville", "--place", "Mobile"}, kExitUsage, "not both"},
        {{"tide", "--station", "8737048", "--units", "yards"}, kExitUsage, "units"},
    };
    for (const auto& c : cases) {
        const Outcome r = Command(c.args);
        EXPECT_EQ(r.status, c.status) << c.message << ": " << r.err;
        EXPECT_TRUE(Has(r.err, c.message)) << r.err;
        // A refusal goes entirely to the error stream, so a script that reads the output never
        // receives half a table.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
}  // namespace veruda::shell
