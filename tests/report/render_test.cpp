// The format layer: every mode in each of its formats, the month's first and last days, and
// one minute for one event in every report that shows it.
#include "report/render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "astro/format_hour_minute.h"

namespace veruda::report {
namespace {

using query::Format;
using query::Mode;

// 21 June 2026, as months count from zero. Dates given without a year in these tests fall in 2026
// because of it.
const platform::CivilDate kToday{2026, 5, 21};

// ASSERT macros cannot be used in a function that returns a value, so a refusal is recorded with
// ADD_FAILURE and the test goes on with a default query. Look at the first failure reported; later
// ones may only follow from it.
query::Query Resolved(query::Words words) {
    const query::Result<query::Query> q = query::ResolveQuery(words, kToday, {});
    if (!q) ADD_FAILURE() << q.error().message;
    return q ? q.value() : query::Query{};
}

// The default date has no year and resolves against kToday to 2026-06-21.
query::Words WordsOf(Mode mode, const std::string& place, const std::string& date = "06-21") {
    query::Words w;
    w.mode = mode;
    w.place = place;
    w.date = date;
    return w;
}

// Renders without a KeptScores argument, which makes its result the reference that the kept-scores
// test compares with. A refusal is recorded as a failure and gives an empty string.
std::string Rendered(const query::Query& q, Format format) {
    const query::Result<Report> r = Render(q, q.mode, format);
    if (!r) ADD_FAILURE() << r.error().message;
    return r ? r.value().bytes : std::string();
}

// The text that follows key in text from position at, up to the next quote.
std::string QuotedAfter(const std::string& text, const std::string& key, std::size_t at = 0) {
    // A missing key gives an empty string, and so does a start of npos from an earlier failed
    // search, since find then finds nothing. Callers can pass such a position on unchecked.
    at = text.find(key, at);
    if (at == std::string::npos) return {};
    at += key.size();
    return text.substr(at, text.find('"', at) - at);
}

TEST(Render, EveryModeInEachOfItsFormats) {
    const std::string station = "Mobile, Mobile River";
    // Print requests are refused without a printer and an output, so both are filled in before the
    // list is built.
    query::Words print = WordsOf(Mode::kPrint, station);
    print.printer = "46";
    print.output = "-";
    const std::vector<query::Words> requests = {
        WordsOf(Mode::kEvents, "Prattville"),  WordsOf(Mode::kTimes, station),
        WordsOf(Mode::kMonth, station),        WordsOf(Mode::kTideSteps, station),
        WordsOf(Mode::kTideExtremes, station), WordsOf(Mode::kPlaces, ""),
        WordsOf(Mode::kChart, station),        print,
    };
    for (const query::Words& words : requests) {
        const query::Query q = Resolved(words);
        // The formats come from FormatNames rather than from a list here, so a format newly
        // offered by a mode is rendered without a change to this test. Dereferencing ParseFormat's
        // result relies on it knowing each offered name.
        for (const std::string& name : query::FormatNames(words.mode)) {
            const Format format = *query::ParseFormat(name);
            SCOPED_TRACE(std::to_string(static_cast<int>(words.mode)) + " " + name);
            const query::Result<Report> r = Render(q, q.mode, format);
            ASSERT_TRUE(r) << r.error().message;
            EXPECT_GT(r.value().bytes.size(), 100u);
            EXPECT_EQ(r.value().mediaType, MediaType(format));
            const std::string& bytes = r.value().bytes;
            if (format == Format::kJson) {
                EXPECT_EQ(bytes.front(), '{');
            } else if (format == Format::kIcs) {
                EXPECT_EQ(bytes.rfind("BEGIN:VCALENDAR", 0), 0u);
            } else if (format == Format::kPng) {
                // A PNG file starts with a byte outside ASCII, followed by the letters "PNG",
                // hence the offset of 1.
                EXPECT_EQ(bytes.substr(1, 3), "PNG");
            }
            // The picture depends on the mode, not the format: a chart rendered as text carries
            // one as well, and the last test in this file reads it.
            EXPECT_EQ(r.value().picture != nullptr, words.mode == Mode::kChart);
        }
        // A format the mode does not offer is refused, not guessed.
        const Format unoffered = words.mode == Mode::kChart ? Format::kCsv : Format::kPng;
        // The refused format has to differ by mode, because the chart does offer PNG.
        EXPECT_FALSE(Render(q, q.mode, unoffered));
    }
}

// Scores kept between reports, shared by several threads, change no byte of a document, and
// stay bounded in the number of places they hold.
TEST(Render, KeptScoresLeaveTheDocumentsAsTheyAre) {
    // These three days start on 14 March 2027, when United States clocks go forward, so the kept
    // scores are also tried across a change of the hour.
    query::Words times = WordsOf(Mode::kTimes, "Prattville", "2027-03-14");
    times.days = "3";
    query::Words month = WordsOf(Mode::kMonth, "Mobile, Mobile River");
    month.month = "2027-02";
    query::Words old = WordsOf(Mode::kTimes, "Mobile, Mobile River", "1994-06-21");
    query::Words position = WordsOf(Mode::kTimes, "", "2027-12-31");
    position.latitude = "30.25";
    position.longitude = "-87.7";
    // The same place once more, days later: its kept scores answer.
    query::Words later = WordsOf(Mode::kTimes, "Prattville", "2027-04-20");
    std::vector<query::Query> queries;
    std::vector<std::string> expected;
    for (const query::Words& w : {times, month, old, position, later}) {
        queries.push_back(Resolved(w));
        // The expected documents are made first, without kept scores, so they cannot be influenced
        // by what the threads share.
        expected.push_back(Rendered(queries.back(), Format::kJson));
    }
    // The first number bounds the places held and the second the lanes per place, as the checks on
    // Places and Lanes below show.
    forecast::KeptScores kept(8, 2);
    std::vector<std::vector<std::string>> got(3);
    std::vector<std::thread> threads;
    // Each thread writes only to its own got[t], so the results need no lock; kept is the object
    // they share. The index is captured by value because the loop changes it while threads are
    // running.
    for (std::size_t t = 0; t < got.size(); ++t)
        threads.emplace_back([&, t] {
            for (const query::Query& q : queries) {
                // A refusal is stored as its message, which then differs from the expected
                // document and shows up in the comparison.
                const query::Result<Report> r = Render(q, q.mode, Format::kJson, kept);
                got[t].push_back(r ? r.value().bytes : r.error().message);
            }
        });
    // Joining comes before got is read; without it the comparison would race with the writers.
    for (std::thread& thread : threads) thread.join();
    for (const std::vector<std::string>& documents : got) EXPECT_EQ(documents, expected);
    EXPECT_EQ(kept.Places(), 4u);  // Prattville, Mobile River (in both editions), the position
    // How many lanes were opened depends on how the threads happened to overlap, so only the range
    // can be checked.
    const std::size_t lanes = kept.Lanes(queries.front().place);
    EXPECT_TRUE(lanes >= 1 && lanes <= 2) << lanes;

    // With room for one place, each change of place displaces the one before. Prattville comes
    // first and last in the list, so its scores must be worked out anew the second time and still
    // give the same bytes.
    forecast::KeptScores one(1, 1);
    for (const query::Query& q : queries) {
        const query::Result<Report> r = Render(q, q.mode, Format::kCsv, one);
        ASSERT_TRUE(r);
        EXPECT_EQ(r.value().bytes, Rendered(q, Format::kCsv));
        EXPECT_EQ(one.Places(), 1u);
    }
}

// Every day of the month, from its first to its last, once.
TEST(Render, AMonthRunsFromItsFirstDayToItsLast) {
    // These months have 28, 29, 30 and 31 days.
    for (const char* month : {"2026-02", "2028-02", "2026-06", "2026-12"}) {
        query::Words w = WordsOf(Mode::kMonth, "Prattville");
        w.month = month;
        const query::Query q = Resolved(w);
        const int days = platform::DaysInMonth(q.first.year, q.first.month);
        const std::string json = Rendered(q, Format::kJson);
        const std::string csv = Rendered(q, Format::kCsv);
        std::size_t at = 0;
        for (int day = 1; day <= days; ++day) {
            const std::string date =
                std::string(month) + "-" + (day < 10 ? "0" : "") + std::to_string(day);
            // The search resumes from the previous day's position, so the days must also stand in
            // ascending order. After the loop, at is on the last day, and the next check looks for
            // a further date beyond it.
            at = json.find("{\"date\":\"" + date + "\"", at);
            ASSERT_NE(at, std::string::npos) << date;
            EXPECT_NE(csv.find("\n" + date + ","), std::string::npos) << date;
        }
        EXPECT_EQ(json.find("{\"date\":", at + 1), std::string::npos)
            << month << ": a day too many";
        // The grid ends on the last day.
        const std::string text = Rendered(q, Format::kText);
        const auto cell = [](int day) { return " " + std::to_string(day) + " \u2605"; };
        EXPECT_NE(text.find(cell(days)), std::string::npos) << month;
        EXPECT_EQ(text.find(cell(days + 1)), std::string::npos) << month;
    }
}

// Sunrise, sunset, moonrise and moonset show the same minute in events (and the chart, which
// labels them with the same clock text), times and month: the exact instant, rounded once.
TEST(Render, OneEventOneMinuteInEveryReport) {
    // Sunrise and sunset must stay first: the loop below picks them out by index for the
    // comparison with the month report.
    const std::string kinds[] = {"sunrise",   "sunset",    "moonrise",     "moonset",
                                 "civilDawn", "civilDusk", "nauticalDawn", "nauticalDusk"};
    // Many events are skipped below, so the comparisons are counted to prove that the test did not
    // pass by comparing nothing.
    int compared = 0;
    for (int month = 0; month < 12; ++month) {
        query::Words monthWords = WordsOf(Mode::kMonth, "Prattville");
        // The loop's month is zero-based and the word is not: 8 becomes "2026-09" and 9 becomes
        // "2026-10".
        monthWords.month = "2026-" + std::string(month < 9 ? "0" : "") + std::to_string(month + 1);
        const query::Query monthQuery = Resolved(monthWords);
        const std::string monthJson = Rendered(monthQuery, Format::kJson);
        query::Words timesWords = WordsOf(Mode::kTimes, "Prattville", monthWords.month + "-01");
        timesWords.days = std::to_string(monthQuery.days);
        const std::string timesJson = Rendered(Resolved(timesWords), Format::kJson);
        // Every third day is sampled, which gives 11 days in a month of 31 and 10 in the shorter
        // ones.
        for (int day = 1; day <= monthQuery.days; day += 3) {
            const std::string date =
                monthWords.month + "-" + (day < 10 ? "0" : "") + std::to_string(day);
            const std::string events =
                Rendered(Resolved(WordsOf(Mode::kEvents, "Prattville", date)), Format::kJson);
            const std::size_t eventsDay = events.find("{\"date\":\"" + date + "\"");
            const std::size_t timesDay = timesJson.find("{\"date\":\"" + date + "\"");
            const std::size_t monthDay = monthJson.find("{\"date\":\"" + date + "\"");
            ASSERT_NE(eventsDay, std::string::npos);
            for (const std::string& kind : kinds) {
                const std::string key = '"' + kind + "\":";
                // An events report holds several days, so the search starts at the object of the
                // wanted date; from the beginning it could find another day's event.
                const std::size_t at = events.find(key, eventsDay);
                // The 24 characters may run past the number; strtod stops at the first one that
                // cannot belong to it.
                const std::string value = events.substr(at + key.size(), 24);
                if (value.rfind("null", 0) == 0) continue;
                // " 5:39" as the chart and events write it, "05:39" as times writes it.
                const std::string clock =
                    astro::FormatHourMinute(std::strtod(value.c_str(), nullptr));
                const std::string label = clock[0] == ' ' ? "0" + clock.substr(1) : clock;
                // The quote added to the key makes the search match only a time, not a null. If
                // this day has none, a later day's time is found, and the date check below skips
                // it. That check also drops an empty result, so the substr at 11 stays within the
                // string.
                const std::string iso = QuotedAfter(timesJson, key + '"', timesDay);
                // An event shown past midnight belongs to the next day's report.
                if (iso.substr(0, 10) != date) continue;
                EXPECT_EQ(iso.substr(11, 5), label) << date << " " << kind;
                if (kind == kinds[0] || kind == kinds[1]) {
                    const std::string shown = QuotedAfter(monthJson, key + '"', monthDay);
                    EXPECT_EQ(shown.substr(11, 5), label) << date << " month " << kind;
                }
                ++compared;
            }
        }
    }
    // The sampled days number 127, so eight kinds give at most 1016 comparisons. The bound leaves
    // room for events that are absent or fall on another date.
    EXPECT_GT(compared, 400);
}

// Far north at midsummer the Sun goes neither 6 nor 12 degrees down: the events' twilights
// are dashes, empty fields and nulls, and the days are all there.
TEST(Render, EventsWithoutATwilight) {
    query::Words w = WordsOf(Mode::kEvents, "");
    w.latitude = "69.0";
    w.longitude = "-147.0";
    // A time zone may be given by its name as well as by a number such as "6".
    w.timeZone = "America/Anchorage";
    const query::Query q = Resolved(w);
    const std::string text = Rendered(q, Format::kText);
    const std::string dashes =
        "           \u2014           \u2014              \u2014              \u2014";
    EXPECT_NE(text.find("> 2026-06-21" + dashes + "\n"), std::string::npos) << text;
    const std::string csv = Rendered(q, Format::kCsv);
    EXPECT_NE(csv.find(",twilightCivilDawn,twilightCivilDusk,twilightNauticalDawn,"
                       "twilightNauticalDusk\n"),
              std::string::npos)
        << csv;
    std::size_t rows = 0;
    // A row counts when it ends in four empty fields, one for each twilight column. Stepping past
    // each match keeps a row from being counted twice; the four rows are the days of the report.
    for (std::size_t at = csv.find('\n'); (at = csv.find(",,,,\n", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, 4u) << csv;
    const std::string json = Rendered(q, Format::kJson);
    std::size_t nulls = 0;
    const std::string none =
        "\"twilight\":{\"civilDawn\":null,\"civilDusk\":null,\"nauticalDawn\":null,"
        "\"nauticalDusk\":null}";
    for (std::size_t at = 0; (at = json.find(none, at)) != std::string::npos; ++at) ++nulls;
    EXPECT_EQ(nulls, 4u) << json;
}

// The chart labels its forecast day's sun times with the events' clock texts.
TEST(Render, TheChartLabelsTheEventsMinutes) {
    // 8 March and 1 November 2026 are the days when United States clocks change, where a label
    // worked out with the wrong offset would be an hour off.
    for (const char* date : {"2026-03-08", "2026-06-21", "2026-11-01", "1994-06-21"}) {
        const query::Query q = Resolved(WordsOf(Mode::kChart, "Prattville", date));
        const query::Result<Report> chart = Render(q, Mode::kChart, Format::kText);
        ASSERT_TRUE(chart);
        const std::string events =
            Rendered(Resolved(WordsOf(Mode::kEvents, "Prattville", date)), Format::kJson);
        const std::size_t day = events.find("{\"date\":\"" + std::string(date) + "\"");
        for (const char* kind : {"\"sunrise\":", "\"sunset\":"}) {
            const double hours = std::strtod(
                events.c_str() + events.find(kind, day) + std::string(kind).size(), nullptr);
            const std::string label = astro::FormatHourMinute(hours);
            // The label must equal a whole text of the picture, including the leading space of an
            // hour below ten, as in " 5:39".
            bool found = false;
            for (const platform::GraphicsText& t : chart.value().picture->texts)
                found = found || t.text == label;
            EXPECT_TRUE(found) << date << " " << kind << " " << label;
        }
    }
}

}  // namespace
}  // namespace veruda::report
