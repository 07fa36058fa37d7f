/*
 * Checks a tide report of six-minute steps in its three written forms, text, CSV and JSON, and the
 * rows behind them. A test builds a request with Mobile, then either takes the rows themselves
 * from Rows or has Report turn them into one form. Rows come from BuildTideRows, so the height and
 * repeated-hour tests compare numbers and times before any formatting. The tests share no state;
 * each makes its own clock and request.
 */
#include "forecast/tide_steps_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace veruda::forecast {
namespace {

using tides::BuildTideRows;
using tides::TideReportRow;
using tides::TideRows;

// The place and day of a tide report, as a request resolves them.
struct TideRequest {
    places::Place place;
    platform::CivilDate date;
};

// The month counts from 0, so Mobile(5, 21) is June 21, 1994. The ratio is a percentage: 100
// leaves the station's heights as they are, 80 gives four fifths.
TideRequest Mobile(int month, int day, int ratio = 100) {
    TideRequest r;
    r.place.kind = places::Place::Kind::kTideStation;
    r.place.name = "Mobile, Mobile River";
    r.place.station = &tides::MobileRiverStation();
    r.place.heightRatio = ratio;
    r.date = {1994, month, day};
    return r;
}

// Dereferences the station, so the request must have one set.
TideRows Rows(const TideRequest& r, const platform::LocalTimeConversion& clock) {
    return BuildTideRows(*r.place.station, r.place.timeDifference, r.place.heightRatio, r.date,
                         clock);
}

enum class Form { kText, kCsv, kJson };

// The report of the request in a form, or nothing when the tide has no rows for it.
std::optional<std::string> Report(const TideRequest& r, Form form,
                                  const platform::LocalTimeConversion& clock) {
    // A refused date ends here as nullopt, which a test can tell from a report that is merely
    // empty.
    const TideRows rows = Rows(r, clock);
    if (!rows.ok) return std::nullopt;
    return form == Form::kText  ? TideStepsText(r.place, r.date, rows.rows)
           : form == Form::kCsv ? TideStepsCsv(rows.rows)
                                : TideStepsJson(r.place, r.date, rows.rows);
}

// A newline at the end of the text adds no empty last line, so the counts in the tests are of real
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TideReport, CsvHasAHeaderAndOneRowPerStep) {
    platform::UsRuleLocalTime central(6, true);
    const auto out = Report(Mobile(5, 21), Form::kCsv, central);
    ASSERT_TRUE(out);
    std::vector<std::string> lines = Lines(*out);
    // One header and 638 steps. The last step is 637 * 6 = 3822 minutes, or 63 h 42 min, after the
    // first: from June 20 17:00 to June 23 08:42.
    ASSERT_EQ(lines.size(), 639u);
    EXPECT_EQ(lines[0], "step,clock,referenceFt,placeFt,time");
    EXPECT_EQ(lines[1].rfind("1,17:00,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[638].rfind("638,", 0), 0u) << lines[638];
    // The date and time with the offset come after the columns that were there before.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 23), ",1994-06-20T17:00-05:00") << lines[1];
    EXPECT_EQ(lines[638].substr(lines[638].size() - 23), ",1994-06-23T08:42-05:00");
    // At the reference station both heights are the same.
    std::string row = lines[1].substr(8, lines[1].size() - 8 - 23);
    // Cutting the 8 characters of "1,17:00," and the 23 of the time column leaves just the two
    // heights with one comma between them.
    std::size_t comma = row.find(',');
    EXPECT_EQ(row.substr(0, comma), row.substr(comma + 1));
}

// On the day the clock goes back, the clock column shows 1:30 twice; the time column tells
// them apart by the offset.
TEST(TideReport, TimeColumnTellsTheRepeatedHourApart) {
    platform::UsRuleLocalTime central(6, true);
    TideRequest request = Mobile(10, 1);
    request.date.year = 2026;
    TideRows rows = Rows(request, central);
    ASSERT_TRUE(rows.ok) << rows.error;
    std::vector<std::string> times;
    for (const TideReportRow& r : rows.rows)
        if (r.clock == "1:30") times.push_back(r.time);
    // The rows begin on the afternoon before the date, so October 31 gives no 1:30; November 1
    // gives two, an hour apart, and the next two days one each.
    const std::vector<std::string> expected = {"2026-11-01T01:30-05:00", "2026-11-01T01:30-06:00",
                                               "2026-11-02T01:30-06:00", "2026-11-03T01:30-06:00"};
    EXPECT_EQ(times, expected);
}

TEST(TideReport, HeightRatioScalesOnlyThePlaceHeight) {
    platform::UsRuleLocalTime central(6, true);
    TideRows full = Rows(Mobile(2, 15, 100), central);
    TideRows scaled = Rows(Mobile(2, 15, 80), central);
    ASSERT_TRUE(full.ok && scaled.ok);
    ASSERT_EQ(full.rows.size(), 638u);
    for (std::size_t k = 0; k < full.rows.size(); ++k) {
        ASSERT_EQ(full.rows[k].referenceFeet, scaled.rows[k].referenceFeet);
        // Measured against the reference height of the unscaled rows; the tolerance takes up
        // floating-point rounding, while the reference heights above must match exactly.
        ASSERT_NEAR(scaled.rows[k].placeFeet, 0.8 * full.rows[k].referenceFeet, 1e-6);
        ASSERT_EQ(full.rows[k].clock, scaled.rows[k].clock);
    }
}

TEST(TideReport, JsonShape) {
    platform::UsRuleLocalTime central(6, true);
    TideRequest request = Mobile(5, 21);
    // A quote and a backslash in the name make the writer escape both.
    request.place.name = "Odd \"name\"\\";
    // Degrees and minutes run together: 3041 is 30 + 41/60 = 30.6833, and 8802 is 88 + 2/60 =
    // 88.0333, written negative as a west longitude.
    request.place.coordinates = {3041, 8802, 6};
    const auto json = Report(request, Form::kJson, central);
    ASSERT_TRUE(json);
    const std::string& text = *json;
    // The place as every report gives it, and camelCase names.
    EXPECT_EQ(text.rfind("{\"place\":{\"name\":\"Odd \\\"name\\\"\\\\\",\"latitude\":30.6833,"
                         "\"longitude\":-88.0333,\"timeZone\":\"America/"
                         "Chicago\"},\"forecastDate\":\"1994-06-21\","
                         "\"steps\":[{\"step\":1,\"clock\":\"17:00\",\"referenceFt\":",
                         0),
              0u)
        << text.substr(0, 200);
    EXPECT_NE(text.find(",\"time\":\"1994-06-20T17:00-05:00\"}"), std::string::npos);
    EXPECT_EQ(text.find("_ft"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "}]}\n");
    std::size_t count = 0;
    // The ++at steps past the match just found; without it find would return the same position
    // forever.
    for (std::size_t at = 0; (at = text.find("{\"step\":", at)) != std::string::npos; ++at) {
        ++count;
    }
    EXPECT_EQ(count, 638u);
    EXPECT_NE(text.find("{\"step\":638,"), std::string::npos);
}

TEST(TideReport, TextTableAndErrors) {
    platform::UsRuleLocalTime central(6, true);
    const auto text = Report(Mobile(0, 15), Form::kText, central);
    ASSERT_TRUE(text);
    std::vector<std::string> lines = Lines(*text);
    // Two heading lines, then the 638 steps, so step 1 is lines[2].
    ASSERT_EQ(lines.size(), 640u);
    EXPECT_EQ(lines[1], "step  clock       reference ft  place ft  time");
    EXPECT_EQ(lines[2].substr(0, 17), "   1  16:00 CST  ");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 24), "  1994-01-14T16:00-06:00");

    // February 30, a day that does not exist.
    TideRequest badDay = Mobile(1, 30);
    EXPECT_FALSE(Report(badDay, Form::kCsv, central));
    TideRequest badYear = Mobile(0, 15);
    badYear.date.year = 2100;
    EXPECT_FALSE(Report(badYear, Form::kCsv, central));
}

}  // namespace
}  // namespace veruda::forecast
