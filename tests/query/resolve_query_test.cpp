// Resolving a request's words: the place, the days, the year and the options, each checked,
// and every refusal with its kind and a message.
#include "query/query.h"

#include <gtest/gtest.h>

namespace veruda::query {
namespace {

// Months count from zero here, so 11 is December. On the year's last day "tomorrow" and most
// weekday words have to cross into 2027, while "today" stays in 2026.
const platform::CivilDate kToday{2026, 11, 31};  // 31 December 2026

// Only the mode and place are set; the other words keep their defaults, so a test adds just what
// it is about. The default place resolves by itself, which keeps a missing place from masking the
// refusal under test. Pass "" to leave the place out.
Words WordsOf(Mode mode, std::string place = "Prattville") {
    Words w;
    w.mode = mode;
    w.place = std::move(place);
    return w;
}

// The empty third argument means no saved place and no special places. Tests that need either call
// ResolveQuery themselves.
Result<Query> Resolve(const Words& words, platform::CivilDate today = kToday) {
    return ResolveQuery(words, today, {});
}

TEST(ResolveQuery, YearWords) {
    struct Case {
        std::string year, variable;
        std::optional<int> expected;
    };
    // An empty expected value means the words must be refused. 1901 and 2099 are the outermost
    // years accepted, with 1900 and 2100 just beyond them. "02026" is refused although its number
    // would be in range, because the count of digits matters too.
    const Case cases[] = {
        {"2026", "", 2026}, {"now", "", 2026},      {"1901", "", 1901}, {"2099", "", 2099},
        {"", "1994", 1994}, {"2030", "1994", 2030},  // --year wins over VERUDA_YEAR
        {"", "", 2026},     {"1900", "", {}},       {"2100", "", {}},   {"94", "", {}},
        {"20x6", "", {}},   {"-2026", "", {}},      {"02026", "", {}},  {"", "199", {}},
    };
    for (const Case& c : cases) {
        Words w;
        w.year = c.year;
        w.yearVariable = c.variable;
        const Result<int> year = ResolveYear(w, kToday);
        // This has to be fatal: the branches below read either the value or the error, and
        // *c.expected would be undefined on an empty optional if the two disagreed.
        ASSERT_EQ(year.ok(), c.expected.has_value()) << c.year << "/" << c.variable;
        if (year) {
            EXPECT_EQ(year.value(), *c.expected);
        } else {
            EXPECT_EQ(year.error().kind, Error::Kind::kUsage);
            // The message names what was wrong: the option or the variable.
            EXPECT_NE(year.error().message.find(c.year.empty() ? "VERUDA_YEAR" : "--year"),
                      std::string::npos);
        }
    }
}

TEST(ResolveQuery, DateWords) {
    struct Case {
        std::string date, year;
        platform::CivilDate today;
        std::optional<platform::CivilDate> expected;
    };
    // Each case carries its own today, because the result depends on it. For "wednesday", Thursday
    // 31 December 2026 plus six days gives 6 January 2027. With the year 1994 the search starts
    // from 31 December 1994, already a Saturday, so "saturday" moves no further.
    const Case cases[] = {
        {"today", "", kToday, kToday},
        {"tomorrow", "", kToday, platform::CivilDate{2027, 0, 1}},  // across the year's end
        {"Tomorrow", "", kToday, platform::CivilDate{2027, 0, 1}},  // any letter case, as weekdays
        {"TODAY", "", kToday, kToday},
        {"06-21", "", kToday, platform::CivilDate{2026, 5, 21}},
        {"06-21", "1994", kToday, platform::CivilDate{1994, 5, 21}},
        {"1994-06-21", "", kToday, platform::CivilDate{1994, 5, 21}},
        {"1994-06-21", "1994", kToday, platform::CivilDate{1994, 5, 21}},
        // 29 February asked for in a common year: the last day of February.
        {"today", "2026", {2028, 1, 29}, platform::CivilDate{2026, 1, 28}},
        {"1994-06-21", "2026", kToday, {}},  // they disagree
        {"02-29", "2026", kToday, {}},
        {"13-01", "", kToday, {}},
        {"6-21", "", kToday, platform::CivilDate{2026, 5, 21}},
        {"2027-1-2", "", kToday, platform::CivilDate{2027, 0, 2}},
        // A weekday: the next one from today on (31 December 2026 is a Thursday).
        {"saturday", "", kToday, platform::CivilDate{2027, 0, 2}},
        {"Fri", "", kToday, platform::CivilDate{2027, 0, 1}},
        {"THURSDAY", "", kToday, kToday},
        {"wednesday", "", kToday, platform::CivilDate{2027, 0, 6}},
        {"saturday", "1994", kToday, platform::CivilDate{1994, 11, 31}},  // a Saturday then
        {"1900-06-21", "", kToday, {}},
        {"yesterday", "", kToday, {}},
        {"2026-6-21-1", "", kToday, {}},
        {"06-21-", "", kToday, {}},
        {"123-4", "", kToday, {}},
        {"26-06-21", "", kToday, {}},
        {"satur", "", kToday, {}},
    };
    for (const Case& c : cases) {
        Words w = WordsOf(Mode::kEvents);
        w.date = c.date;
        w.year = c.year;
        const Result<Query> q = Resolve(w, c.today);
        ASSERT_EQ(q.ok(), c.expected.has_value()) << c.date << " " << c.year;
        if (q) {
            EXPECT_EQ(q.value().first, *c.expected) << c.date;
            // The query's year follows the resolved day and not today: "tomorrow" from 31 December
            // 2026 must give 2027 in both places.
            EXPECT_EQ(q.value().year, c.expected->year);
        } else {
            EXPECT_EQ(q.error().kind, Error::Kind::kUsage);
            // Date and year can both be at fault, so the check asks only that the message mentions
            // some option, not which one.
            EXPECT_NE(q.error().message.find("--"), std::string::npos) << q.error().message;
        }
    }
}

// A month runs from its first day to its last, whatever today is.
TEST(ResolveQuery, AMonthIsItsFirstDayAndAllItsDays) {
    struct Case {
        std::string month, year;
        platform::CivilDate first;
        int days;
    };
    // The expected month is zero-based while the word is one-based: "2026-02" becomes {2026, 1,
    // 1}. A month without a year takes it from the year word, else from today, so "2" with "2028"
    // is the leap February of 29 days.
    const Case cases[] = {
        {"2026-02", "", {2026, 1, 1}, 28},  {"2028-02", "", {2028, 1, 1}, 29},
        {"1994-12", "", {1994, 11, 1}, 31}, {"", "1994", {1994, 11, 1}, 31},  // today's month
        {"", "", {2026, 11, 1}, 31},        {"02", "", {2026, 1, 1}, 28},
        {"2", "2028", {2028, 1, 1}, 29},    {"2026-1", "", {2026, 0, 1}, 31},
    };
    for (const Case& c : cases) {
        Words w = WordsOf(Mode::kMonth);
        w.month = c.month;
        w.year = c.year;
        const Result<Query> q = Resolve(w);
        ASSERT_TRUE(q) << c.month << ": " << q.error().message;
        EXPECT_EQ(q.value().first, c.first) << c.month;
        EXPECT_EQ(q.value().days, c.days) << c.month;
    }
    // These cover a month number out of range (13, 0), a year out of range (1900), a year of three
    // digits, a month's name, and one part too many.
    for (const char* bad : {"2026-13", "13", "0", "1900-01", "June", "2026-1-1", "026-01", "-1"}) {
        Words w = WordsOf(Mode::kMonth);
        w.month = bad;
        EXPECT_FALSE(Resolve(w)) << bad;
    }
}

TEST(ResolveQuery, PlacesByNameAreaIndicesOrCoordinates) {
    const Result<Query> byName = Resolve(WordsOf(Mode::kTimes, "Prattville"));
    ASSERT_TRUE(byName);
    const places::Place& p = byName.value().place;
    EXPECT_EQ(p.kind, places::Place::Kind::kGazetteer);
    EXPECT_EQ(p.name, "Prattville");
    // Coordinates are packed as degrees times 100 plus whole minutes, so 3228 is 32 degrees 28
    // minutes.
    EXPECT_EQ(p.coordinates.latitude, 3228);
    EXPECT_EQ(p.coordinates.timeZone, 6);
    EXPECT_FALSE(p.IsTideStation());

    const Result<Query> station = Resolve(WordsOf(Mode::kTimes, "Mobile, Mobile River"));
    ASSERT_TRUE(station);
    EXPECT_TRUE(station.value().place.IsTideStation());
    EXPECT_EQ(station.value().place.area, "Alabama Gulf Coast");
    // The same place by its indices.
    const std::string indices = std::to_string(station.value().place.selection.region) + "," +
                                std::to_string(station.value().place.selection.area) + "," +
                                std::to_string(station.value().place.selection.place);
    // The indices are built from the answer just received, so the test checks the round trip
    // without fixing any gazetteer numbers of its own.
    const Result<Query> again = Resolve(WordsOf(Mode::kTimes, indices));
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value().place.name, "Mobile, Mobile River");

    Words coordinates = WordsOf(Mode::kEvents, "");
    // Decimal degrees are rounded to whole minutes: 0.4739 * 60 = 28.4 gives 3228, and 0.4597 * 60
    // = 27.6 gives 8628. The stored longitude is positive for west, so the minus sign disappears.
    coordinates.latitude = "32.4739";
    coordinates.longitude = "-86.4597";
    coordinates.timeZone = "6";
    const Result<Query> bare = Resolve(coordinates);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare.value().place.kind, places::Place::Kind::kCoordinates);
    EXPECT_EQ(bare.value().place.coordinates.latitude, 3228);
    EXPECT_EQ(bare.value().place.coordinates.longitude, 8628);

    // Without a place, the one the user's profile saved; without one, a message naming where.
    UserPlaces user;
    // The saved place is a selection of indices, not a name, and it is consulted here because the
    // place word is empty.
    user.saved = station.value().place.selection;
    const Result<Query> saved = ResolveQuery(WordsOf(Mode::kTideSteps, ""), kToday, user);
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_EQ(saved.value().place.name, "Mobile, Mobile River");
    user.saved.reset();
    user.profileName = "dir/userpro.fil";
    const Result<Query> none = ResolveQuery(WordsOf(Mode::kTideSteps, ""), kToday, user);
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().message.find("no place is saved in dir/userpro.fil"), std::string::npos);

    // A special place of the user's is found among the others.
    places::SpecialPlaces special;
    special.Add({"Camp Ridge", 3300, 8700, 6});
    const Result<Query> mine = ResolveQuery(WordsOf(Mode::kTimes, "Camp Ridge"), kToday, special);
    ASSERT_TRUE(mine) << mine.error().message;
    EXPECT_EQ(mine.value().place.kind, places::Place::Kind::kSpecial);
}

TEST(ResolveQuery, RefusalsHaveAKindAMessageAndSuggestions) {
    struct Case {
        Words words;
        Error::Kind kind;
        std::string message;
    };
    Words charted = WordsOf(Mode::kChart, "");
    // All three coordinate words are valid, so the refusal can only come from the chart mode.
    charted.latitude = "3228", charted.longitude = "8628", charted.timeZone = "6";
    Words halfCoordinates = WordsOf(Mode::kEvents, "");
    halfCoordinates.latitude = "3228";
    Words badLat = WordsOf(Mode::kEvents, "");
    // 9500 would be 95 degrees, beyond the pole. The longitude and time zone are good, which
    // leaves the latitude as the one thing to blame.
    badLat.latitude = "9500", badLat.longitude = "8628", badLat.timeZone = "6";
    Words days = WordsOf(Mode::kTideSteps, "Mobile, Mobile River");
    days.days = "3";
    Words ics = WordsOf(Mode::kTideSteps, "Mobile, Mobile River");
    ics.format = "ics";
    Words tooMany = WordsOf(Mode::kTimes);
    // One more than the largest count accepted, 366.
    tooMany.days = "367";
    Words format = WordsOf(Mode::kEvents);
    format.format = "ics";
    Words printer = WordsOf(Mode::kPrint);
    printer.printer = "124";
    // The output is given so that the printer number is the only fault; the next request turns
    // this round, with a good printer and no output.
    printer.output = "-";
    Words noOutput = WordsOf(Mode::kPrint);
    noOutput.printer = "46";
    Words mode = WordsOf(Mode::kChart);
    mode.chartMode = "4";
    // The kind separates a request that must be worded differently (kUsage) from a place that
    // cannot supply an answer (kNotFound). A name shared by several places is therefore kUsage,
    // while an unknown name, or a place without tides for a tide report, is kNotFound. Each
    // message is a fragment to be found in the full text.
    const Case cases[] = {
        {WordsOf(Mode::kEvents, ""), Error::Kind::kUsage, "give --place SEL"},
        {halfCoordinates, Error::Kind::kUsage, "give --place SEL, or --lat"},
        {charted, Error::Kind::kUsage, "give --place SEL"},  // the chart needs a named place
        {badLat, Error::Kind::kUsage, "--lat 9500: "},
        {WordsOf(Mode::kEvents, "Xzyqwv"), Error::Kind::kNotFound, "Xzyqwv"},
        {WordsOf(Mode::kEvents, "Springdale"), Error::Kind::kUsage, "Springdale"},
        {WordsOf(Mode::kTideExtremes, "Prattville"), Error::Kind::kNotFound, "Prattville"},
        {days, Error::Kind::kUsage, "--days needs --extremes"},
        {ics, Error::Kind::kUsage, "--format ics needs --extremes"},
        {tooMany, Error::Kind::kUsage, "--days must be a number from 1 to 366"},
        {format, Error::Kind::kUsage, "--format must be one of text, csv, json"},
        {printer, Error::Kind::kUsage, "--printer"},
        {noOutput, Error::Kind::kUsage, "--output"},
        {mode, Error::Kind::kUsage, "--mode"},
    };
    for (const Case& c : cases) {
        const Result<Query> q = Resolve(c.words);
        ASSERT_FALSE(q) << c.message;
        EXPECT_EQ(q.error().kind, c.kind) << c.message;
        EXPECT_NE(q.error().message.find(c.message), std::string::npos) << q.error().message;
    }
    // A misspelt name gets its sound-alikes, a shared one every place of that name.
    const Result<Query> misspelt = Resolve(WordsOf(Mode::kEvents, "Prattvile"));
    ASSERT_FALSE(misspelt);
    ASSERT_FALSE(misspelt.error().suggestions.empty());
    // rfind with position 0 tests for a prefix. The comma belongs to it: a suggestion goes on
    // after the name, so that places of the same name can be told apart.
    EXPECT_EQ(misspelt.error().suggestions.front().rfind("Prattville, ", 0), 0u);
    const Result<Query> shared = Resolve(WordsOf(Mode::kEvents, "Springdale"));
    ASSERT_FALSE(shared);
    EXPECT_GE(shared.error().suggestions.size(), 2u);
}

TEST(ResolveQuery, FormatsAndOptions) {
    EXPECT_EQ(Resolve(WordsOf(Mode::kTimes)).value().format, Format::kText);  // the default
    // The same format and a day count are refused for kTideSteps in the test above; with
    // kTideExtremes both must pass.
    Words ics = WordsOf(Mode::kTideExtremes, "Mobile, Mobile River");
    ics.format = "ics";
    ics.days = "7";
    const Result<Query> tide = Resolve(ics);
    ASSERT_TRUE(tide) << tide.error().message;
    EXPECT_EQ(tide.value().format, Format::kIcs);
    EXPECT_EQ(tide.value().days, 7);

    Words print = WordsOf(Mode::kPrint);
    print.printer = "46";
    print.output = "LPT1";
    print.chartMode = "1";
    print.screen = "350";
    const Result<Query> printout = Resolve(print);
    ASSERT_TRUE(printout) << printout.error().message;
    // No format word was given, so kPrinter must come from the print mode, where the other modes'
    // default is text.
    EXPECT_EQ(printout.value().format, Format::kPrinter);
    EXPECT_EQ(printout.value().printer, 46);
    EXPECT_EQ(printout.value().output, "LPT1");
    EXPECT_EQ(printout.value().chartMode, 1);
    EXPECT_EQ(printout.value().screenLines, 350);

    // Each name must parse back to its own format, which keeps the two functions in step when a
    // format is added to this list.
    for (const Format f :
         {Format::kText, Format::kCsv, Format::kJson, Format::kIcs, Format::kPng, Format::kPrinter})
        EXPECT_EQ(ParseFormat(FormatName(f)), f);
    // Format names are matched by exact letter case, unlike the words for days.
    EXPECT_FALSE(ParseFormat("CSV"));
}

}  // namespace
}  // namespace veruda::query
