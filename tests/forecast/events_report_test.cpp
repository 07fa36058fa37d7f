// The text, CSV and JSON forms of the day events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "forecast/events_report.h"

namespace veruda::forecast {
namespace {

using namespace astro;

const places::Place kPlace = places::CoordinatesPlace({3228, 8628, 6}, "Montgomery");
// The month counts from 0, so 5 is June; the reports print it as 06.
const CivilDate kJune21{1994, 5, 21};

// The result holds a row for the day before the forecast date, the date itself and the two days
// after, so days[1] is June 21.
DayEvents June21() {
    platform::UsRuleLocalTime clock(6, true);
    AstroCaches caches;
    return *ComputeDayEvents(kPlace.coordinates, {1994, 5, 21}, clock, caches);
}

// The value that follows "key": in a JSON or CSV text, read back as a double.
double NumberAfter(const std::string& text, const std::string& key, std::size_t from = 0) {
    // The keys repeat in every day's row, so `from` picks the row: the first match at or after it
    // is used. The key includes its closing quote and colon, which leaves strtod at the first
    // character of the value; it stops at the comma or brace.
    std::size_t at = text.find(key, from);
    EXPECT_NE(at, std::string::npos) << key;
    return std::strtod(text.c_str() + at + key.size(), nullptr);
}

TEST(RoundTripNumber, ReadsBackExactly) {
    // A whole number keeps a ".0".
    EXPECT_EQ(RoundTripNumber(0.0), "0.0");
    EXPECT_EQ(RoundTripNumber(24.0), "24.0");
    EXPECT_EQ(RoundTripNumber(-3.0), "-3.0");
    EXPECT_EQ(RoundTripNumber(0.5), "0.5");
    // JSON has no NaN, so it becomes null.
    EXPECT_EQ(RoundTripNumber(std::strtod("nan", nullptr)), "null");
    for (double v : {5.654123456789012, 1.0 / 3.0, 19.93, 1e-7, 123456789.123}) {
        EXPECT_EQ(std::strtod(RoundTripNumber(v).c_str(), nullptr), v) << v;
    }
    // A single-precision value prints as its exact double, so it reads back as itself.
    float f = 85.67f;
    // The float widens to a double near 85.669998, not 85.67. Printing the short "85.67" would
    // still give back the same float but fail the double comparison below.
    std::string text = RoundTripNumber(f);
    EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), f);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), static_cast<double>(f));
    EXPECT_GE(text.size(), 10u);  // at least 9 significant digits
}

TEST(EventsJson, ShapeAndNumbers) {
    DayEvents e = June21();
    std::string json = EventsJson(kPlace, kJune21, e);
    // The pattern fixes the key order, the absence of spaces, four rows from June 20 to 23 and the
    // closing newline. The number class cannot match null, so every event must have been found.
    const std::regex shape(
        R"re(\{"place":\{"name":"Montgomery","latitude":32\.4667,"longitude":-86\.4667,)re"
        R"re("timeZone":"America/Chicago"\},)re"
        R"re("forecastDate":"1994-06-21","days":\[)re"
        R"re((\{"date":"1994-06-(20|21|22|23)","sunrise":[-0-9.e]+,"sunset":[-0-9.e]+,)re"
        R"re("moonrise":[-0-9.e]+,"moonset":[-0-9.e]+,"moonPercent":[-0-9.e]+,)re"
        R"re("moonNearness":[-0-9.e]+\},?){4}\]\}
)re");
    EXPECT_TRUE(std::regex_match(json, shape)) << json;
    // The opening quote in the search text keeps it from matching "forecastDate" ahead of the
    // rows.
    std::size_t day = json.find("\"date\":\"1994-06-21\"");
    ASSERT_NE(day, std::string::npos);
    // Times are decimal hours: 5.654 is 5 h and 0.654 x 60 = 39 min. The tolerance of 5e-4 h is
    // about two seconds.
    EXPECT_NEAR(NumberAfter(json, "\"sunrise\":", day), 5.654, 5e-4);
    EXPECT_NEAR(NumberAfter(json, "\"sunset\":", day), 19.933, 5e-4);
    EXPECT_NEAR(NumberAfter(json, "\"moonrise\":", day), 18.222, 5e-4);
    EXPECT_NEAR(NumberAfter(json, "\"moonset\":", day), 3.862, 5e-4);
    EXPECT_NEAR(NumberAfter(json, "\"moonPercent\":", day), 85.67, 5e-3);
    EXPECT_NEAR(NumberAfter(json, "\"moonNearness\":", day), 0.858, 5e-4);
    // Every number reads back as the value computed.
    EXPECT_EQ(NumberAfter(json, "\"sunrise\":", day), e.days[1].sunrise);
    // moonPercent is single precision, so the text must hold its widened value.
    EXPECT_EQ(NumberAfter(json, "\"moonPercent\":", day),
              static_cast<double>(e.days[1].moonPercent));
}

TEST(EventsJson, MarkersAndNamesAreEscaped) {
    DayEvents e;  // default entries hold the markers
    places::Place place = places::CoordinatesPlace({-3352, -15112, -9}, "Say \"Hi\"\\\x01\x82");
    std::string json = EventsJson(place, {1994, 11, 31}, e);
    // The quote, backslash and control byte are escaped, while byte 0x82 becomes the UTF-8
    // e-acute, its character in DOS code page 437. The expected text is in two literals because a
    // raw string would not interpret \xC3\xA9.
    EXPECT_NE(json.find(R"("name":"Say \"Hi\"\\\u0001)"
                        "\xC3\xA9\""),
              std::string::npos)
        << json;
    // South and east are negative in the place, but JSON longitude is positive to the east.
    // Etc/GMT names count hours west of Greenwich, so zone -9 keeps its sign.
    EXPECT_NE(json.find(R"("latitude":-33.8667,"longitude":151.2000,"timeZone":"Etc/GMT-9")"),
              std::string::npos);
    // Nothing found: every time is null, the phase and nearness stay numbers.
    EXPECT_NE(json.find(R"({"date":"1994-12-30","sunrise":null,"sunset":null,"moonrise":null,)"
                        R"("moonset":null,"moonPercent":0.0,"moonNearness":0.0})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("date":"1995-01-02")"), std::string::npos);  // across the year end
}

TEST(EventsCsv, HeaderAndOneRowADay) {
    DayEvents e = June21();
    // Row dates follow the date argument, not the events, so June's events can be labelled from
    // June 30.
    std::string csv = EventsCsv({1994, 6, 1}, e);  // July 1: the first row is June 30
    std::vector<std::string> lines;
    // Only text ended by a newline counts as a line, so the last row needs one too.
    for (std::size_t start = 0, end; (end = csv.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(csv.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "date,sunrise,sunset,moonrise,moonset,moonPercent,moonNearness");
    EXPECT_EQ(lines[1].substr(0, 11), "1994-06-30,");
    EXPECT_EQ(lines[2].substr(0, 11), "1994-07-01,");
    EXPECT_EQ(lines[4].substr(0, 11), "1994-07-03,");
    std::vector<double> fields;
    const char* p = lines[2].c_str() + 11;
    // strtod leaves `end` on the comma, which is stepped over; at the terminating zero p stays
    // there and the loop ends.
    for (char* end; *p; p = *end ? end + 1 : end) fields.push_back(std::strtod(p, &end));
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0], e.days[1].sunrise);
    EXPECT_EQ(fields[3], e.days[1].moonset);
    EXPECT_EQ(fields[5], static_cast<double>(e.days[1].moonNearness));
}

// 1994 April 1 has no moonrise at Prattville: a dash, an empty field and null, not 0:00.
TEST(EventsReports, AnAbsentEventIsNoTime) {
    platform::UsRuleLocalTime clock(6, true);
    AstroCaches caches;
    // The forecast date is April 2, which makes April 1 the first row, days[0].
    const DayEvents e = *ComputeDayEvents(kPlace.coordinates, {1994, 3, 2}, clock, caches);
    ASSERT_FALSE(e.days[0].moonriseFound);
    const CivilDate april2{1994, 3, 2};

    const std::string text = EventsText(kPlace, april2, e);
    std::size_t row = text.find("  1994-04-01");
    ASSERT_NE(row, std::string::npos) << text;
    // The dash takes three bytes in UTF-8 but one column: 38 bytes before it plus 3 make the 41
    // compared below. Padding counted in bytes would put it two columns too far left.
    const std::string line = text.substr(row, text.find('\n', row) - row);
    // The dash stands where the time would, right-aligned in its column.
    EXPECT_EQ(line.substr(0, 41), "  1994-04-01     5:34   18:06         \u2014") << line;
    EXPECT_EQ(line.find("0:00"), std::string::npos) << line;

    const std::string csv = EventsCsv(april2, e);
    row = csv.find("1994-04-01,");
    ASSERT_NE(row, std::string::npos);
    const std::string fields = csv.substr(row, csv.find('\n', row) - row);
    EXPECT_NE(fields.find(",,"), std::string::npos) << fields;
    // The empty field keeps its commas, so moonset and the later columns do not shift.
    EXPECT_EQ(std::count(fields.begin(), fields.end(), ','), 6) << fields;

    const std::string json = EventsJson(kPlace, april2, e);
    EXPECT_NE(json.find(R"("date":"1994-04-01","sunrise":5.)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("moonrise":null,"moonset":)"), std::string::npos) << json;
}

TEST(EventsText, ClockTimesPhaseAndNearness) {
    std::string text = EventsText(kPlace, kJune21, June21());
    EXPECT_NE(text.find("Place: Montgomery (32\u00B028' N, 86\u00B028' W, time zone 6)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Forecast date: 1994-06-21"), std::string::npos);
    std::size_t row = text.find("> 1994-06-21");
    ASSERT_NE(row, std::string::npos) << text;
    std::string line = text.substr(row, text.find('\n', row) - row);
    // Times round to the nearest minute: moonset at 3.862 h is 3:51.7 and shows as 3:52, sunrise
    // at 5:39.2 as 5:39. The ">" marks the forecast date; other rows have a space there, which
    // keeps the columns aligned.
    EXPECT_EQ(line, "> 1994-06-21     5:39   19:56     18:13     3:52   85.67     0.858") << text;
    EXPECT_NE(text.find("  1994-06-20"), std::string::npos);
    EXPECT_NE(text.find("  1994-06-23"), std::string::npos);
}

}  // namespace
}  // namespace veruda::forecast
