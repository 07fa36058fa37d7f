// `times`, `month` and `tide --extremes` through the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/commands.h"
#include "support/command_runner.h"

namespace veruda::shell {
namespace {

using commandtest::Outcome;
using commandtest::ReadAll;

// With the clock's date 2026-12-23 and no VERUDA_YEAR.
Outcome Command(const std::vector<std::string>& args, const char* tz = "America/Chicago") {
    setenv("TZ", tz, 1);
    unsetenv("VERUDA_YEAR");
    return commandtest::Run(args, platform::CivilDate{2026, 11, 23});
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return n;
}

TEST(ForecastCommands, TimesInEveryFormat) {
    const Outcome json = Command({"times", "--place", "Mobile, Mobile River", "--date",
                                  "2026-06-21", "--days", "3", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"place\":{\"name\":\"Mobile, Mobile River\",", 0), 0u);
    EXPECT_EQ(Count(json.out, "{\"date\":\"2026-06-2"), 3u);
    EXPECT_EQ(Count(json.out, "\"tides\":[{\"time\":"), 3u);

    const Outcome text =
        Command({"times", "--lat", "3228", "--lon", "8628", "--tz", "6", "--date", "06-21"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("32\u00B028' N, 86\u00B028' W, local clock times\n", 0), 0u)
        << text.out;
    EXPECT_NE(text.out.find("Sunday 2026-06-21"), std::string::npos);  // the clock's year
    EXPECT_EQ(text.out.find("High/low water"), std::string::npos);     // no station by coordinates

    // The place's own clock, whatever the machine's zone; the week of the change to daylight
    // time.
    const std::vector<std::string> week = {"times",      "--place", "Prattville", "--date",
                                           "2026-03-05", "--days",  "7"};
    const Outcome central = Command(week);
    ASSERT_EQ(central.status, 0) << central.err;
    EXPECT_EQ(Command(week, "UTC").out, central.out);
    EXPECT_EQ(Command(week, "Europe/Berlin").out, central.out);
    EXPECT_NE(central.out.find("Sunday 2026-03-08  CST, then CDT"), std::string::npos);

    const Outcome csv = Command(
        {"times", "--place", "Prattville", "--date", "tomorrow", "--days", "2", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(Count(csv.out, "\n"), 3u);
    EXPECT_NE(csv.out.find("\n2026-12-24,CST,"), std::string::npos);

    const Outcome ics =
        Command({"times", "--place", "Prattville", "--date", "12-24", "--format", "ics"});
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_EQ(ics.out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_GE(Count(ics.out, "BEGIN:VEVENT\r\n"), 3u);
    EXPECT_NE(ics.out.find("DTSTAMP:20261223T000000Z\r\n"), std::string::npos);
}

TEST(ForecastCommands, MonthAndTideExtremes) {
    const Outcome csv =
        Command({"month", "--place", "Prattville", "--month", "1994-06", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(Count(csv.out, "\n"), 31u);
    EXPECT_EQ(csv.out.rfind("date,ratingScore,ratingStars,phase,", 0), 0u);
    const Outcome grid = Command({"month", "--place", "Prattville"});  // this month
    ASSERT_EQ(grid.status, 0) << grid.err;
    EXPECT_EQ(grid.out.rfind("Prattville: December 2026, ", 0), 0u) << grid.out;

    const Outcome tide = Command({"tide", "--place", "Mobile, Mobile River", "--date", "2026-06-21",
                                  "--extremes", "--days", "2", "--format", "csv"});
    ASSERT_EQ(tide.status, 0) << tide.err;
    // The current edition: NOAA's Mobile State Docks, its small turns marked.
    EXPECT_EQ(tide.out.rfind("date,time,kind,heightFt,small\n2026-06-21,", 0), 0u) << tide.out;
    const Outcome ics =
        Command({"tide", "--place", "Mobile, Mobile River", "--extremes", "--format", "ics"});
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_GE(Count(ics.out, "BEGIN:VEVENT"), 2u);
    EXPECT_EQ(
        Command({"tide", "--place", "Mobile, Mobile River", "--extremes", "--days", "3"}, "UTC")
            .out,
        Command({"tide", "--place", "Mobile, Mobile River", "--extremes", "--days", "3"}).out);
}

TEST(ForecastCommands, ClearErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"tide", "--place", "Mobile, Mobile River", "--format", "ics"}, "--extremes"},
        {{"tide", "--place", "Mobile, Mobile River", "--days", "2"}, "--extremes"},
        {{"times", "--place", "Prattville", "--days", "0"}, "--days"},
        {{"times", "--place", "Prattville", "--days", "367"}, "--days"},
        {{"times", "--date", "06-21"}, "--place"},
        {{"month", "--place", "Prattville", "--month", "2026-13"}, "YYYY-MM"},
        {{"month", "--place", "Prattville", "--month", "2026-06", "--year", "1994"}, "disagree"},
        {{"month", "--place", "Prattville", "--format", "ics"}, "format"},
    };
    for (const Case& c : cases) {
        const Outcome r = Command(c.args);
        EXPECT_EQ(r.status, kExitUsage) << c.args[0] << " " << c.message << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
}  // namespace veruda::shell
