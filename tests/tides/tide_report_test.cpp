#include "tides/tide_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace veruda::tides {
namespace {

TideReportRequest Mobile(int month, int day, int ratio = 100) {
    TideReportRequest r;
    r.placeName = "Mobile, Mobile River";
    r.station = &MobileRiverStation();
    r.heightRatio = ratio;
    r.month = month;
    r.day = day;
    r.year = 1994;
    return r;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TideReport, CsvHasAHeaderAndOneRowPerStep) {
    platform::UsRuleLocalTime central(6, true);
    TideReportResult out = WriteTideReport(Mobile(5, 21), TideReportFormat::kCsv, central);
    ASSERT_TRUE(out.ok) << out.error;
    std::vector<std::string> lines = Lines(out.text);
    ASSERT_EQ(lines.size(), 639u);
    EXPECT_EQ(lines[0], "step,clock,referenceFt,placeFt,time");
    EXPECT_EQ(lines[1].rfind("1,17:00,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[638].rfind("638,", 0), 0u) << lines[638];
    // The date and time with the offset come after the columns that were there before.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 23), ",1994-06-20T17:00-05:00") << lines[1];
    EXPECT_EQ(lines[638].substr(lines[638].size() - 23), ",1994-06-23T08:42-05:00");
    // At the reference station both heights are the same.
    std::string row = lines[1].substr(8, lines[1].size() - 8 - 23);
    std::size_t comma = row.find(',');
    EXPECT_EQ(row.substr(0, comma), row.substr(comma + 1));
}

// On the day the clock goes back, the clock column shows 1:30 twice; the time column tells
// them apart by the offset.
TEST(TideReport, TimeColumnTellsTheRepeatedHourApart) {
    platform::UsRuleLocalTime central(6, true);
    TideReportRequest request = Mobile(10, 1);
    request.year = 2026;
    TideRows rows = BuildTideRows(request, central);
    ASSERT_TRUE(rows.ok) << rows.error;
    std::vector<std::string> times;
    for (const TideReportRow& r : rows.rows)
        if (r.clock == "1:30") times.push_back(r.time);
    const std::vector<std::string> expected = {"2026-11-01T01:30-05:00", "2026-11-01T01:30-06:00",
                                               "2026-11-02T01:30-06:00", "2026-11-03T01:30-06:00"};
    EXPECT_EQ(times, expected);
}

TEST(TideReport, HeightRatioScalesOnlyThePlaceHeight) {
    platform::UsRuleLocalTime central(6, true);
    TideRows full = BuildTideRows(Mobile(2, 15, 100), central);
    TideRows scaled = BuildTideRows(Mobile(2, 15, 80), central);
    ASSERT_TRUE(full.ok && scaled.ok);
    ASSERT_EQ(full.rows.size(), 638u);
    for (std::size_t k = 0; k < full.rows.size(); ++k) {
        ASSERT_EQ(full.rows[k].referenceFeet, scaled.rows[k].referenceFeet);
        ASSERT_NEAR(scaled.rows[k].placeFeet, 0.8 * full.rows[k].referenceFeet, 1e-6);
        ASSERT_EQ(full.rows[k].clock, scaled.rows[k].clock);
    }
}

TEST(TideReport, JsonShape) {
    platform::UsRuleLocalTime central(6, true);
    TideReportRequest request = Mobile(5, 21);
    request.placeName = "Odd \"name\"\\";
    request.latitude = 3041;
    request.longitude = 8802;
    request.timeZone = 6;
    TideReportResult out = WriteTideReport(request, TideReportFormat::kJson, central);
    ASSERT_TRUE(out.ok);
    // The place as every report gives it, and camelCase names.
    EXPECT_EQ(out.text.rfind("{\"place\":{\"name\":\"Odd \\\"name\\\"\\\\\",\"latitude\":30.6833,"
                             "\"longitude\":-88.0333,\"timeZone\":\"America/"
                             "Chicago\"},\"forecastDate\":\"1994-06-21\","
                             "\"steps\":[{\"step\":1,\"clock\":\"17:00\",\"referenceFt\":",
                             0),
              0u)
        << out.text.substr(0, 200);
    EXPECT_NE(out.text.find(",\"time\":\"1994-06-20T17:00-05:00\"}"), std::string::npos);
    EXPECT_EQ(out.text.find("_ft"), std::string::npos);
    EXPECT_EQ(out.text.substr(out.text.size() - 4), "}]}\n");
    std::size_t count = 0;
    for (std::size_t at = 0; (at = out.text.find("{\"step\":", at)) != std::string::npos; ++at) {
        ++count;
    }
    EXPECT_EQ(count, 638u);
    EXPECT_NE(out.text.find("{\"step\":638,"), std::string::npos);
}

TEST(TideReport, TextTableAndErrors) {
    platform::UsRuleLocalTime central(6, true);
    TideReportResult text = WriteTideReport(Mobile(0, 15), TideReportFormat::kText, central);
    ASSERT_TRUE(text.ok);
    std::vector<std::string> lines = Lines(text.text);
    ASSERT_EQ(lines.size(), 640u);
    EXPECT_EQ(lines[1], "step  clock       reference ft  place ft  time");
    EXPECT_EQ(lines[2].substr(0, 17), "   1  16:00 CST  ");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 24), "  1994-01-14T16:00-06:00");

    TideReportRequest inland = Mobile(0, 15);
    inland.placeName = "Prattville";
    inland.station = nullptr;
    TideReportResult error = WriteTideReport(inland, TideReportFormat::kCsv, central);
    EXPECT_FALSE(error.ok);
    EXPECT_EQ(error.error, "\"Prattville\" is not a tide station");
    EXPECT_TRUE(error.text.empty());

    TideReportRequest badDay = Mobile(1, 30);
    EXPECT_FALSE(WriteTideReport(badDay, TideReportFormat::kCsv, central).ok);
    TideReportRequest badYear = Mobile(0, 15);
    badYear.year = 2100;
    EXPECT_FALSE(WriteTideReport(badYear, TideReportFormat::kCsv, central).ok);

    EXPECT_EQ(ParseTideReportFormat("csv"), TideReportFormat::kCsv);
    EXPECT_EQ(ParseTideReportFormat("json"), TideReportFormat::kJson);
    EXPECT_EQ(ParseTideReportFormat("text"), TideReportFormat::kText);
    EXPECT_FALSE(ParseTideReportFormat("CSV").has_value());
}

}  // namespace
}  // namespace veruda::tides
