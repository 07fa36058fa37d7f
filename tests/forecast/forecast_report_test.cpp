// The text, CSV and JSON of `times`, `month` and `tide --extremes`.
#include "forecast/forecast_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "forecast_fixture.h"
#include "platform/civil_calendar.h"

namespace veruda::forecast {
namespace {

using testing::Central;
using testing::PlaceNamed;

std::vector<DayForecast> Days(const places::Place& place, const platform::CivilDate& first, int n) {
    astro::AstroCaches caches;
    ForecastResult r = ComputeForecast(place, first, n, Central(), caches);
    EXPECT_TRUE(r.ok) << r.error;
    return r.days;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields of a CSV line; a quoted field may hold commas and doubled quotes.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted && c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
            fields.back() += '"';
            ++k;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::string LineWith(const std::string& text, const std::string& start) {
    for (const std::string& line : Lines(text))
        if (line.rfind(start, 0) == 0) return line;
    return "";
}

// The chart's own times of 1994 June 21 at 32°28' N, 86°28' W: sunrise 5:39, sunset 19:56,
// moonrise 18:13, moonset 3:52.
TEST(TimesReport, TheEnginesTimesOnTheClock) {
    const places::Place place = places::CoordinatesPlace({3228, 8628, 6}, "Prattville");
    const std::vector<DayForecast> days = Days(place, {1994, 5, 21}, 1);
    const std::string text = TimesText(place, days, Central());
    EXPECT_NE(text.find("Tuesday 1994-06-21  CDT  "), std::string::npos) << text;
    EXPECT_EQ(LineWith(text, "  Sun "),
              "  Sun              rise 05:39   set 19:56   day length 14:17");
    EXPECT_EQ(LineWith(text, "  Moon "), "  Moon             rise 18:13   set 03:52");
    EXPECT_EQ(LineWith(text, "  Shooting light"), "  Shooting light   05:09 to 20:26");
    EXPECT_EQ(LineWith(text, "  High/low water"), "");  // not a tide station
    const std::string json = TimesJson(place, days, Central());
    EXPECT_NE(json.find(R"("sunrise":"1994-06-21T05:39-05:00","sunset":"1994-06-21T19:56-05:00")"),
              std::string::npos)
        << json;
    EXPECT_NE(
        json.find(R"("moonrise":"1994-06-21T18:13-05:00","moonset":"1994-06-21T03:52-05:00")"),
        std::string::npos);
    EXPECT_NE(json.find(R"("tides":null)"), std::string::npos);
}

// 2026 January 10 has no moonrise at Prattville, January 25 no moonset.
TEST(TimesReport, AbsentEventsAreADashAnEmptyFieldAndNull) {
    const places::Place place = PlaceNamed("Prattville");
    for (const auto& [date, absent] : {std::pair{platform::CivilDate{2026, 0, 10}, "moonrise"},
                                       std::pair{platform::CivilDate{2026, 0, 25}, "moonset"}}) {
        const std::vector<DayForecast> days = Days(place, date, 1);
        ASSERT_EQ(days.size(), 1u);
        const bool rise = std::string(absent) == "moonrise";
        EXPECT_EQ(rise ? days[0].moonrise.has_value() : days[0].moonset.has_value(), false);
        EXPECT_EQ(days[0].minors.size(), 1u);

        const std::string moon = LineWith(TimesText(place, days, Central()), "  Moon ");
        EXPECT_NE(moon.find(rise ? "rise \u2014" : "set \u2014"), std::string::npos) << moon;
        EXPECT_EQ(moon.find("00:00"), std::string::npos) << moon;

        // Appended, not "x" + std::string(...) (GCC 12 -Wrestrict at -O3).
        const std::string member = std::string(1, '"').append(absent).append("\":null");
        EXPECT_NE(TimesJson(place, days, Central()).find(member), std::string::npos);

        const std::vector<std::string> csv = Lines(TimesCsv(days, Central()));
        ASSERT_EQ(csv.size(), 2u);
        const std::vector<std::string> header = Fields(csv[0]), row = Fields(csv[1]);
        ASSERT_EQ(row.size(), header.size()) << csv[1];
        bool checked = false;
        for (std::size_t k = 0; k < header.size(); ++k) {
            if (header[k] != absent) continue;
            EXPECT_EQ(row[k], "") << absent;
            checked = true;
        }
        EXPECT_TRUE(checked) << absent;
    }
}

TEST(TimesReport, JsonShape) {
    const places::Place place = PlaceNamed("Mobile, Mobile River");
    const std::string json = TimesJson(place, Days(place, {2026, 5, 21}, 2), Central());
    const std::string t = R"re(("\d{4}-\d\d-\d\dT\d\d:\d\d-0[56]:00"|null))re";
    const std::string period = "\\{\"start\":" + t + ",\"end\":" + t + ",\"center\":" + t +
                               ",\"fromDayBefore\":(true|false),\"intoNextDay\":(true|false)\\}";
    const std::regex day(
        "\\{\"date\":\"2026-06-2[12]\",\"zone\":\"CDT\",\"utcOffset\":\"-05:00\",\"sunrise\":" + t +
        ",\"sunset\":" + t + ",\"dayLengthMinutes\":\\d+,\"shootingLight\":\\{\"start\":" + t +
        ",\"end\":" + t + "\\},\"moonrise\":" + t + ",\"moonset\":" + t + ",\"moonOverhead\":\\[(" +
        t + ",?)*\\],\"moonUnderfoot\":\\[(" + t + ",?)*\\],\"majors\":\\[(" + period +
        ",?)*\\],\"minors\":\\[(" + period + ",?)*\\],\"phase\":\"[a-z ]+\",\"phaseTime\":" + t +
        ",\"illuminated\":\\d+\\.\\d,\"illuminatedAt\":" + t +
        ",\"moonPercent\":\\d+\\.\\d,\"elongation\":[0-9.]+,\"moonNearness\":-?\\d\\.\\d{3},"
        "\"rating\":\\{\"score\":\\d+\\."
        "\\d,\"stars\":[1-4],\"rank\":\\d+,\"seasonDays\":31,\"shareOfYearBest\":\\d+\\.\\d,"
        "\"yearBestDate\":\"2026-\\d\\d-\\d\\d\",\"season\":\"(poor|average|good)\",\"level\":\"[a-"
        "z ()]+\","
        "\"tideFlow\":true\\},\"reasons\":\\[(\\{\"code\":\"[a-zA-Z]+\",\"text\":\"[^\"]+\","
        "\"effect\":-?\\d+\\.\\d\\d\\},?){2,3}\\],\"twilight\":\\{\"civilDawn\":" +
        t + ",\"civilDusk\":" + t + ",\"nauticalDawn\":" + t + ",\"nauticalDusk\":" + t +
        "\\},\"best\":\\[(\\{\"peak\":" + t + ",\"start\":" + t + ",\"end\":" + t +
        ",\"score\":\\d+\\.\\d\\},?){1,3}\\],\"tides\":\\[(" + "\\{\"time\":" + t +
        ",\"kind\":\"(high|low)\",\"heightFt\":-?\\d+\\.\\d\\d\\},?)+\\]\\}");
    const std::regex whole(
        "\\{\"place\":\\{\"name\":\"Mobile, Mobile River\",\"latitude\":30\\.6833,"
        "\"longitude\":-88\\.0333,\"timeZone\":\"America/Chicago\"\\},\"days\":\\[(" +
        std::string("[^\\n]*") + ")\\]\\}\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(json, m, whole)) << json.substr(0, 200);
    const std::string inner = m[1];
    const std::size_t split = inner.find("},{\"date\"");
    ASSERT_NE(split, std::string::npos);
    EXPECT_TRUE(std::regex_match(inner.substr(0, split + 1), day)) << inner.substr(0, split + 1);
    EXPECT_TRUE(std::regex_match(inner.substr(split + 2), day)) << inner.substr(split + 2);
    EXPECT_EQ(json.find('_'), std::string::npos);  // camelCase throughout
}

TEST(TimesReport, ZoneOnTheDaysTheClockChanges) {
    const places::Place place = PlaceNamed("Prattville");
    const std::vector<DayForecast> spring = Days(place, {2026, 2, 7}, 3);
    EXPECT_EQ(DayZoneLabel(Central(), spring[0]), "CST");
    EXPECT_EQ(DayZoneLabel(Central(), spring[1]), "CST, then CDT");
    EXPECT_EQ(DayZoneLabel(Central(), spring[2]), "CDT");
    EXPECT_EQ(spring[1].dayEnd - spring[1].dayStart, 23 * 3600);
    const std::vector<DayForecast> autumn = Days(place, {2026, 10, 1}, 1);
    EXPECT_EQ(DayZoneLabel(Central(), autumn[0]), "CDT, then CST");
    // Sunrise comes after the change: on the new clock.
    EXPECT_NE(TimesJson(place, autumn, Central()).find("\"sunrise\":\"2026-11-01T06:"),
              std::string::npos);
    // The hour the clock shows twice: its times say which, so the minor period around the
    // moonrise of 01:08 CST does not read as 01:38-01:38. Times of the day's other hours and
    // of the spring day, whose clock skips an hour, stay bare.
    const std::string repeated = TimesText(place, Days(place, {2034, 10, 5}, 1), Central());
    EXPECT_NE(repeated.find("Minor periods    01:38 CDT-01:38 CST   13:35-14:35"),
              std::string::npos)
        << repeated;
    EXPECT_NE(repeated.find("rise 01:08 CST   set 14:05"), std::string::npos) << repeated;
    for (const char* zone : {" CST", " CDT"})
        EXPECT_EQ(TimesText(place, spring, Central()).find(std::string(zone) + "-"),
                  std::string::npos);
}

TEST(MonthReport, GridAndOneRowADay) {
    const places::Place place = PlaceNamed("Prattville");
    // February 2026 begins on a Sunday and has four weeks; March begins on a Sunday too and
    // takes five rows.
    const std::vector<DayForecast> february = Days(place, {2026, 1, 1}, 28);
    const std::vector<std::string> grid = Lines(MonthText(place, 2026, 1, february, Central()));
    EXPECT_EQ(grid[0], "Prattville: February 2026, day ratings and the Moon's phase");
    EXPECT_EQ(grid[2], " Sun       Mon       Tue       Wed       Thu       Fri       Sat");
    EXPECT_EQ(grid[3].substr(0, 4), "  1 ");
    EXPECT_EQ(grid[6].substr(0, 4), " 22 ");
    EXPECT_TRUE(grid[7].empty());
    const std::vector<DayForecast> june = Days(place, {2026, 5, 1}, 30);
    const std::vector<std::string> juneGrid = Lines(MonthText(place, 2026, 5, june, Central()));
    // June 1 is a Monday: the first cell stands one column of ten to the right.
    EXPECT_EQ(juneGrid[3].substr(0, 14), "            1 ");
    EXPECT_EQ(juneGrid[7].substr(0, 4), " 28 ");
    // Each cell: day, one to four stars, the phase letter.
    const std::regex cell("( {10})*( [ \\d]\\d (\u2605| ){4} [NCQGFgqc])+");
    for (int row = 3; row <= 7; ++row) EXPECT_TRUE(std::regex_match(juneGrid[row], cell)) << row;

    const std::vector<std::string> csv = Lines(MonthCsv(june, Central()));
    ASSERT_EQ(csv.size(), 31u);
    EXPECT_EQ(csv[0].rfind("date,ratingScore,ratingStars,phase,", 0), 0u);
    EXPECT_EQ(csv[1].rfind("2026-06-01,", 0), 0u);
    EXPECT_EQ(csv[30].rfind("2026-06-30,", 0), 0u);
    for (std::size_t k = 1; k < csv.size(); ++k)
        EXPECT_EQ(Fields(csv[k]).size(), Fields(csv[0]).size()) << csv[k];
    const std::string json = MonthJson(place, 2026, 5, june, Central());
    EXPECT_EQ(json.rfind("{\"place\":{\"name\":\"Prattville\",", 0), 0u);
    EXPECT_NE(json.find("\"month\":\"2026-06\",\"days\":[{\"date\":\"2026-06-01\",\"rating\":{"),
              std::string::npos);
}

// Where each day number of a month grid stands: the weekday heading above it, read by the
// columns the terminal gives the text (each star one column).
TEST(MonthReport, EveryDayStandsUnderItsWeekday) {
    const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const struct {
        int year, month;  // 0 = January
        int firstWeekday;
    } months[] = {
        {2026, 1, 0},  // February 2026, Sunday: four whole weeks
        {2026, 5, 1},  // June 2026, Monday
        {2026, 8, 2},  // September 2026, Tuesday
        {2026, 3, 3},  // April 2026, Wednesday
        {2026, 0, 4},  // January 2026, Thursday
        {2026, 4, 5},  // May 2026, Friday: six rows
        {2026, 7, 6},  // August 2026, Saturday: six rows
        {2028, 1, 2},  // February 2028, a leap year's, Tuesday
    };
    const places::Place place = places::CoordinatesPlace({3228, 8628, 6}, "Grid");
    for (const auto& m : months) {
        const int length = platform::DaysInMonth(m.year, m.month);
        std::vector<DayForecast> days(static_cast<std::size_t>(length));
        for (int d = 0; d < length; ++d) {
            days[d].date = {m.year, m.month, d + 1};
            days[d].stars = 1 + d % 4;  // every width of the stars
            days[d].phase = static_cast<MoonPhase>(d % 8);
        }
        const std::vector<std::string> grid =
            Lines(MonthText(place, m.year, m.month, days, Central()));
        // The terminal's columns of a line: one per character, a star (three bytes) one.
        auto columns = [](const std::string& line) {
            std::vector<std::size_t> byteAt;  // the column of each byte
            std::size_t column = 0;
            for (unsigned char c : line) {
                if ((c & 0xC0) != 0x80 && !byteAt.empty()) ++column;
                byteAt.push_back(column);
            }
            return byteAt;
        };
        const std::string& heading = grid[2];
        int expected = 1;
        for (std::size_t row = 3; row < grid.size() && !grid[row].empty(); ++row) {
            const std::string& line = grid[row];
            const std::vector<std::size_t> at = columns(line);
            const std::regex number("\\b\\d{1,2}\\b");
            for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
                 it != std::sregex_iterator(); ++it) {
                const std::size_t first = at[static_cast<std::size_t>(it->position())];
                const std::size_t last = first + static_cast<std::size_t>(it->length()) - 1;
                const int weekday = (m.firstWeekday + expected - 1) % 7;
                const std::size_t name = heading.find(names[weekday]);
                ASSERT_NE(name, std::string::npos);
                EXPECT_EQ(std::stoi(it->str()), expected) << m.year << "-" << m.month + 1;
                EXPECT_GE(first, name) << m.year << "-" << m.month + 1 << " day " << expected;
                EXPECT_LE(last, name + 2) << m.year << "-" << m.month + 1 << " day " << expected;
                ++expected;
            }
        }
        EXPECT_EQ(expected, length + 1) << m.year << "-" << m.month + 1;
    }
}

TEST(TideExtremesReport, FormsAndErrors) {
    const places::Place place = PlaceNamed("Mobile, Mobile River");
    const TideDaysResult tides = ComputeTideDays(place, {2026, 5, 21}, 2, Central());
    ASSERT_TRUE(tides.ok) << tides.error;
    const std::string json = TideExtremesJson(place, tides.days, Central());
    EXPECT_TRUE(std::regex_match(
        json,
        std::regex("\\{\"place\":\\{[^}]*\\},\"extremes\":\\[(\\{\"date\":\"2026-06-2[12]\","
                   "\"time\":\"2026-06-2[12]T"
                   "\\d\\d:\\d\\d-05:00\",\"kind\":\"(high|low)\",\"heightFt\":\\d\\.\\d\\d\\},?)+"
                   "\\]\\}\n")))
        << json;
    const std::vector<std::string> csv = Lines(TideExtremesCsv(tides.days, Central()));
    EXPECT_EQ(csv[0], "date,time,kind,heightFt");
    std::size_t total = 0;
    for (const TideDay& d : tides.days) total += d.extremes.size();
    EXPECT_EQ(csv.size(), total + 1);
    const std::vector<std::string> text = Lines(TideExtremesText(place, tides.days, Central()));
    EXPECT_TRUE(std::regex_match(text[2], std::regex("2026-06-21  (high|low )  \\d\\d:\\d\\d CDT  "
                                                     " +\\d\\.\\d\\d ft")))
        << text[2];

    EXPECT_FALSE(ComputeTideDays(PlaceNamed("Prattville"), {2026, 5, 21}, 1, Central()).ok);
    EXPECT_FALSE(ComputeTideDays(place, {2099, 11, 31}, 2, Central()).ok);  // into 2100
    EXPECT_FALSE(ComputeTideDays(place, {2026, 5, 21}, 0, Central()).ok);
}

TEST(ReportNumbers, FixedDecimalsWithoutANegativeZero) {
    EXPECT_EQ(Fixed(-0.001, 2), "0.00");
    EXPECT_EQ(Fixed(-0.01, 2), "-0.01");
    EXPECT_EQ(Fixed(48.04, 1), "48.0");
    EXPECT_EQ(Fixed(0.8584, 3), "0.858");
}

}  // namespace
}  // namespace veruda::forecast
