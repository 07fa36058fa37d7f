#include "shell/cli.h"
#include "support/command_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace veruda::shell {
namespace {

using commandtest::Outcome;
using commandtest::ReadAll;

// Runs the command line on 2026-12-23 without VERUDA_YEAR.
Outcome Veruda(std::vector<std::string> args, platform::CivilDate today = {2026, 11, 23},
               const char* tz = "America/Chicago") {
    setenv("TZ", tz, 1);
    tzset();
    unsetenv("VERUDA_YEAR");
    return commandtest::Run(args, today);
}

TEST(CommandLine, HelpForEveryCommandAndVersion) {
    for (const char* command : {"events", "tide", "places", "chart", "print", "help"}) {
        const Outcome r = Veruda({command, "--help"});
        EXPECT_EQ(r.status, 0) << command << r.err;
        EXPECT_NE(r.out.find(std::string("veruda ") + command), std::string::npos) << r.out;
    }
    const Outcome top = Veruda({"--help"});
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("Exit status"), std::string::npos);
    const Outcome help = Veruda({"help", "chart"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--png"), std::string::npos);
    // The usage line is one to type, as the command's own --help gives it.
    EXPECT_NE(help.out.find("Usage: veruda chart [OPTIONS]"), std::string::npos) << help.out;
    const Outcome version = Veruda({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("veruda ", 0), 0u);
    EXPECT_GT(version.out.size(), 9u);
}

std::string ForecastLine(const Outcome& r) {
    const std::size_t at = r.out.find("Forecast date: ");
    return at == std::string::npos ? "" : r.out.substr(at + 15, 10);
}

TEST(CommandLine, YearAndDateForms) {
    struct Case {
        std::vector<std::string> args;
        const char* forecast;
    } cases[] = {
        {{"events", "--place", "Prattville", "--date", "06-21"}, "2026-06-21"},
        {{"events", "--place=Prattville", "--date=06-21", "--year=1994"}, "1994-06-21"},
        {{"--year", "2030", "events", "--place", "Prattville", "--date", "06-21"}, "2030-06-21"},
        {{"events", "--place", "Prattville", "--date", "1999-03-04"}, "1999-03-04"},
        {{"events", "--place", "Prattville"}, "2026-12-23"},
        {{"events", "--place", "Prattville", "--date", "tomorrow", "--year", "1994"}, "1994-12-24"},
    };
    for (const Case& c : cases) {
        const Outcome r = Veruda(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ForecastLine(r), c.forecast) << c.args.back();
    }
    // The year's last day is followed by the next year's first.
    const Outcome last =
        Veruda({"events", "--place", "Prattville", "--date", "tomorrow"}, {2026, 11, 31});
    EXPECT_EQ(ForecastLine(last), "2027-01-01");
    setenv("VERUDA_YEAR", "1994", 1);
    CommandOutput io;
    io.out = std::tmpfile();
    io.err = std::tmpfile();
    io.today = platform::CivilDate{2026, 5, 1};
    EXPECT_EQ(RunCommand({"events", "--place", "Prattville", "--date", "06-21"}, io), 0);
    EXPECT_EQ(ForecastLine({0, ReadAll(io.out), ReadAll(io.err)}), "1994-06-21");
    unsetenv("VERUDA_YEAR");
}

// Runs with the machine's instant pinned (not its date) and VERUDA_TODAY as given.
Outcome AtInstant(std::vector<std::string> args, std::int64_t machineNow, const char* tz,
                  const char* pinned = nullptr) {
    setenv("TZ", tz, 1);
    tzset();
    unsetenv("VERUDA_YEAR");
    if (pinned)
        setenv("VERUDA_TODAY", pinned, 1);
    else
        unsetenv("VERUDA_TODAY");
    CommandOutput io;
    io.out = std::tmpfile();
    io.err = std::tmpfile();
    io.now = machineNow;
    const int status = RunCommand(args, io);
    unsetenv("VERUDA_TODAY");
    return {status, ReadAll(io.out), ReadAll(io.err)};
}

// Today is the place's today: at 23:30 in Mobile on 1 January 2027 (05:30 UTC on the 2nd) a
// machine on UTC or in Berlin still gives the 1st; VERUDA_TODAY pins the day at any place.
TEST(CommandLine, TodayIsThePlacesToday) {
    const std::int64_t lateInMobile = platform::DaysFromCivil(2027, 0, 2) * 86400 + 5 * 3600 + 1800;
    for (const char* tz : {"UTC", "Europe/Berlin", "America/Chicago", "Asia/Tokyo"}) {
        const std::vector<std::string> today = {"events", "--place", "Mobile, Mobile River"};
        EXPECT_EQ(ForecastLine(AtInstant(today, lateInMobile, tz)), "2027-01-01") << tz;
        std::vector<std::string> tomorrow = today;
        tomorrow.insert(tomorrow.end(), {"--date", "tomorrow"});
        EXPECT_EQ(ForecastLine(AtInstant(tomorrow, lateInMobile, tz)), "2027-01-02") << tz;
    }
    // Half an hour later it is the 2nd at the place too.
    EXPECT_EQ(ForecastLine(AtInstant({"events", "--place", "Mobile, Mobile River"},
                                     lateInMobile + 3600, "UTC")),
              "2027-01-02");
    struct Case {
        const char* pinned;
        std::vector<std::string> args;
        const char* forecast;
    };
    const Case cases[] = {
        {"2027-03-14", {"events", "--place", "Prattville"}, "2027-03-14"},
        {"2027-03-14T23:59",
         {"events", "--place", "Prattville", "--date", "tomorrow"},
         "2027-03-15"},
        {"2024-02-29", {"events", "--place", "Prattville"}, "2024-02-29"},
        {"2027-12-31", {"events", "--place", "Prattville", "--date", "tomorrow"}, "2028-01-01"},
    };
    for (const Case& c : cases) {
        const Outcome r = AtInstant(c.args, lateInMobile, "UTC", c.pinned);
        ASSERT_EQ(r.status, 0) << c.pinned << r.err;
        EXPECT_EQ(ForecastLine(r), c.forecast) << c.pinned;
    }
    // month without --month is the pinned day's month.
    const Outcome month =
        AtInstant({"month", "--place", "Prattville"}, lateInMobile, "UTC", "2027-02-10");
    EXPECT_NE(month.out.find("February 2027"), std::string::npos) << month.out;
    for (const char* bad : {"2027-02-29", "2027-3-14", "2027-03-14T24:00", "2027-03-14 12:00",
                            "yesterday", "1900-01-01"}) {
        const Outcome r = AtInstant({"events", "--place", "Prattville"}, lateInMobile, "UTC", bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("VERUDA_TODAY must be YYYY-MM-DD"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(bad), std::string::npos) << "the value is not echoed: " << r.err;
    }
}

// The interactive program's year is that of today on the places' clock, not of the machine's
// date in its own zone: on a machine far east or on UTC it is already the next year there
// while Alabama is still on 31 December.
TEST(CommandLine, TheInteractiveYearIsThePlacesYear) {
    const std::int64_t newYearsEve = platform::DaysFromCivil(2028, 11, 31) * 86400;
    const struct {
        std::int64_t at;
        const char* tz;
        int year;
    } cases[] = {
        {newYearsEve + 12 * 3600, "Pacific/Kiritimati", 2028},   // the 1st of 2029 there
        {newYearsEve + 29 * 3600 + 1800, "UTC", 2028},           // 23:30 in Mobile
        {newYearsEve + 30 * 3600 + 1800, "America/Adak", 2029},  // 00:30 in Mobile
    };
    unsetenv("VERUDA_YEAR");
    unsetenv("VERUDA_TODAY");
    for (const auto& c : cases) {
        setenv("TZ", c.tz, 1);
        tzset();
        CommandOutput io;
        io.out = std::tmpfile();
        io.err = std::tmpfile();
        io.now = c.at;
        CommandLine cli(io);
        int year = 0;
        cli.SetInteractive([&year](int y) {
            year = y;
            return 0;
        });
        EXPECT_EQ(cli.Run({}), 0) << c.tz;
        EXPECT_EQ(year, c.year) << c.tz;
        std::fclose(io.out);
        std::fclose(io.err);
    }
    unsetenv("TZ");
    tzset();
}

TEST(CommandLine, UsageErrorsNameTheirCause) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"events", "--year"}, 2, "--year needs a value"},
        // An empty value is not the option left out (the first place, this month, no station).
        {{"events", "--place", ""}, 2, "--place needs a value"},
        {{"month", "--place", "Prattville", "--month", ""}, 2, "--month needs a value"},
        {{"times", "--place", "Prattville", "--station="}, 2, "--station needs a value"},
        {{"--year", "", "events", "--place", "Prattville"}, 2, "--year needs a value"},
        {{"events", "--place", "Prattville", "--date", "06-21", "--date", "06-22"},
         2,
         "--date is given more than once"},
        {{"times", "--format", "json", "--place", "Prattville", "--format=csv"},
         2,
         "--format is given more than once"},
        {{"events", "--plac", "Prattville"}, 2, "did you mean --place?"},
        {{"evnts"}, 2, "did you mean events?"},
        {{"events", "--place", "Prattville", "--date", "2026-06-21", "--year", "1994"},
         2,
         "disagree"},
        {{"events", "--place", "Prattville", "--date", "1900-06-21"}, 2, "1901"},
        {{"chart", "--place", "Prattville", "--date", "06-21", "--format", "csv"}, 2, "--format"},
        {{"print", "--place", "Prattville", "--printer", "124", "--output", "-"}, 2, "--printer"},
        {{"places", "--search", "Xzyqw"}, 1, "none of the"},
        {{"events", "--place", "Nowhere At All"}, 1, ""},
        {{"chart", "--place", "Prattville", "--png", "/nonexistent-dir/x.png"},
         3,
         "cannot write /nonexistent-dir/x.png: No such file or directory"},
        {{"print", "--place", "Prattville", "--printer", "46", "--output", "/nonexistent-dir/p"},
         3,
         "cannot write /nonexistent-dir/p: No such file or directory"},
        {{}, 2, "no command"},
    };
    for (const Case& c : cases) {
        const Outcome r = Veruda(c.args);
        const std::string what = c.args.empty() ? "" : c.args[0] + " " + c.args.back();
        EXPECT_EQ(r.status, c.status) << what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << what;
    }
}

TEST(CommandLine, ThePlacesClockWhateverTheMachinesZone) {
    const std::vector<std::vector<std::string>> commands{
        {"events", "--place", "Prattville", "--date", "03-13", "--year", "2026"},
        {"events", "--lat", "3228", "--lon", "8628", "--tz", "6", "--date", "06-21", "--format",
         "json"},
        {"tide", "--place", "Mobile, Mobile River", "--date", "10-30", "--year", "1994"},
        {"chart", "--place", "Mobile, Mobile River", "--date", "03-27", "--png", "-"},
        {"chart", "--place", "Prattville", "--date", "06-21", "--png", "-"},
        {"times", "--place", "Mobile, Mobile River", "--date", "2026-03-07", "--days", "3",
         "--format", "json"},
        {"tide", "--place", "Mobile, Mobile River", "--date", "2026-11-01", "--extremes"},
    };
    for (const auto& command : commands) {
        const Outcome central = Veruda(command, {2026, 11, 23}, "America/Chicago");
        ASSERT_EQ(central.status, 0) << central.err;
        for (const char* tz : {"UTC", "Europe/Berlin", "Asia/Kolkata"})
            EXPECT_TRUE(Veruda(command, {2026, 11, 23}, tz).out == central.out)
                << command[0] << " " << command[4] << " under TZ=" << tz;
    }
    setenv("TZ", "America/Chicago", 1);
    tzset();
    const Outcome events = Veruda({"events", "--place", "Prattville", "--date", "11-01"});
    // Summer time ends on 1 November 2026: the clock falls back an hour and says so.
    // Each time names the zone in force at its instant.
    EXPECT_NE(events.out.find("  2026-10-31  07:02 CDT  17:56 CDT"), std::string::npos)
        << events.out;
    EXPECT_NE(events.out.find("> 2026-11-01  06:03 CST  16:55 CST"), std::string::npos);
    EXPECT_NE(events.out.find("  2026-11-02  06:04 CST"), std::string::npos) << events.out;
}

TEST(CommandLine, WriteErrorsFail) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CommandOutput io;
    io.out = std::fopen("/dev/full", "w");
    io.err = std::tmpfile();
    io.today = platform::CivilDate{2026, 11, 23};
    ASSERT_NE(io.out, nullptr);
    EXPECT_EQ(RunCommand({"places"}, io), kExitFailure);
    std::fclose(io.out);
    EXPECT_NE(ReadAll(io.err).find("No space left on device"), std::string::npos);
}

TEST(CommandLine, PrintAndPngToAnyFileOrStandardOutput) {
    // A directory of its own: other runs of the tests share the temporary directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "veruda-cli-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    const std::string prn = (dir / "chart.prn").string(), png = (dir / "chart.png").string();
    const std::vector<std::string> base{"--place", "Prattville", "--date", "06-21"};
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), base.begin(), base.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return Veruda(head);
    };
    const Outcome file = with({"print"}, {"--printer", "46", "--output", prn});
    ASSERT_EQ(file.status, 0) << file.err;
    const Outcome dash = with({"print"}, {"--printer", "46", "--output", "-"});
    ASSERT_EQ(dash.status, 0) << dash.err;
    EXPECT_GT(dash.out.size(), 1000u);
    EXPECT_EQ(std::filesystem::file_size(prn), dash.out.size());
    const Outcome picture = with({"chart"}, {"--png", png});
    ASSERT_EQ(picture.status, 0) << picture.err;
    const Outcome pictureDash = with({"chart"}, {"--png", "-"});
    ASSERT_EQ(pictureDash.status, 0);
    EXPECT_EQ(pictureDash.out.substr(1, 3), "PNG");
    EXPECT_EQ(std::filesystem::file_size(png), pictureDash.out.size());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace veruda::shell
