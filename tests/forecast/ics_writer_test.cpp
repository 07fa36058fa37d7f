// The calendar files, read back with libical: every line folded and ended as RFC 5545 wants,
// one VEVENT for each period and each high or low water, with its stars, stable UIDs and the
// instants of the forecast.
#include "forecast/ics_writer.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <memory>
#include <set>

#include "forecast_fixture.h"
#include "platform/clock_text.h"

namespace veruda::forecast {
namespace {

using testing::Central;
using testing::PlaceNamed;

constexpr std::int64_t kStamp = 1798000000;  // 2026-12-23

struct Parsed {
    std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> calendar{nullptr,
                                                                           icalcomponent_free};
    struct Event {
        std::string uid, summary, description;
        std::int64_t start = 0;
        std::optional<std::int64_t> end;
    };
    std::vector<Event> events;
};

Parsed Parse(const std::string& text) {
    Parsed p;
    p.calendar.reset(icalparser_parse_string(text.c_str()));
    if (!p.calendar) return p;
    // What RFC 5545 requires of the calendar and of each event.
    EXPECT_EQ(icalcomponent_count_errors(p.calendar.get()), 0) << text.substr(0, 400);
    EXPECT_EQ(icalcomponent_count_properties(p.calendar.get(), ICAL_VERSION_PROPERTY), 1);
    EXPECT_EQ(icalcomponent_count_properties(p.calendar.get(), ICAL_PRODID_PROPERTY), 1);
    for (icalcomponent* e =
             icalcomponent_get_first_component(p.calendar.get(), ICAL_VEVENT_COMPONENT);
         e != nullptr;
         e = icalcomponent_get_next_component(p.calendar.get(), ICAL_VEVENT_COMPONENT)) {
        for (icalproperty_kind required :
             {ICAL_UID_PROPERTY, ICAL_DTSTAMP_PROPERTY, ICAL_DTSTART_PROPERTY})
            EXPECT_EQ(icalcomponent_count_properties(e, required), 1);
        Parsed::Event event;
        event.uid = icalcomponent_get_uid(e);
        event.summary = icalcomponent_get_summary(e);
        const char* description = icalcomponent_get_description(e);
        event.description = description ? description : "";
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(icaltime_is_utc(start));
        event.start = icaltime_as_timet(start);
        if (icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY))
            event.end = icaltime_as_timet(icalcomponent_get_dtend(e));
        p.events.push_back(event);
    }
    return p;
}

// Every line ends in CRLF and holds at most 75 octets; a continuation starts with a space
// and never splits a UTF-8 sequence.
void ExpectFolded(const std::string& text) {
    std::size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CRLF at " << start;
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        if (!line.empty() && line[0] == ' ') {
            ASSERT_GT(line.size(), 1u);
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
        }
        start = end + 2;
        ++lines;
    }
    EXPECT_GT(lines, 10);
}

TEST(Calendar, TimesParseWithOneEventPerPeriodAndWater) {
    const places::Place place = PlaceNamed("Mobile, Mobile River");
    astro::AstroCaches caches;
    const ForecastResult r = ComputeForecast(place, {2026, 5, 20}, 3, Central(), caches);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string ics = TimesIcs(place, r.days, Central(), kStamp);
    ExpectFolded(ics);

    const Parsed parsed = Parse(ics);
    ASSERT_NE(parsed.calendar, nullptr);
    std::size_t expected = 0;
    std::vector<Parsed::Event> want;
    for (const DayForecast& d : r.days) {
        for (const Period& p : d.majors)
            want.push_back({"", "Major period " + StarText(d.stars), "",
                            platform::NearestMinute(p.start), platform::NearestMinute(p.end)});
        for (const Period& p : d.minors)
            want.push_back({"", "Minor period " + StarText(d.stars), "",
                            platform::NearestMinute(p.start), platform::NearestMinute(p.end)});
        // Instants are the minute they fall in.
        for (const TideExtreme& x : d.tides)
            want.push_back(
                {"",
                 std::string(x.high ? "High" : "Low") + " water " + Fixed(x.heightFeet, 2) + " ft",
                 "", platform::NearestMinute(x.time), platform::NearestMinute(x.time) + 60});
        for (const BestWindow& w : d.best)
            want.push_back({"", "Best time " + StarText(d.stars), "", w.start, w.end});
        if (d.principal)
            want.push_back({"", "", "", platform::NearestMinute(d.principal->instant),
                            platform::NearestMinute(d.principal->instant) + 60});
        expected += d.majors.size() + d.minors.size() + d.tides.size() + d.best.size() +
                    (d.principal ? 1 : 0);
    }
    ASSERT_EQ(parsed.events.size(), expected);
    std::set<std::string> uids;
    for (std::size_t k = 0; k < want.size(); ++k) {
        const Parsed::Event& e = parsed.events[k];
        uids.insert(e.uid);
        if (!want[k].summary.empty())
            EXPECT_EQ(e.summary, want[k].summary + " Mobile, Mobile River") << k;
        else
            EXPECT_EQ(e.summary, "First quarter moon Mobile, Mobile River") << k;
        // To the minute, as every report gives times.
        EXPECT_EQ(e.start, platform::NearestMinute(want[k].start)) << e.summary;
        EXPECT_EQ(e.end.has_value(), want[k].end.has_value());
        if (e.end) {
            EXPECT_EQ(*e.end, platform::NearestMinute(*want[k].end));
        }
    }
    EXPECT_EQ(uids.size(), expected);  // unique
    EXPECT_NE(parsed.events[0].description.find("Moon "), std::string::npos);

    // The same days again give the same UIDs: a calendar replaces instead of doubling.
    const ForecastResult again = ComputeForecast(place, {2026, 5, 21}, 1, Central(), caches);
    const Parsed second = Parse(TimesIcs(place, again.days, Central(), kStamp + 86400));
    ASSERT_FALSE(second.events.empty());
    for (const Parsed::Event& e : second.events) EXPECT_EQ(uids.count(e.uid), 1u) << e.uid;
}

TEST(Calendar, TideExtremesParse) {
    const places::Place place = PlaceNamed("Mobile Point (Fort Morgan)");
    const TideDaysResult tides = ComputeTideDays(place, {1994, 0, 1}, 7, Central());
    ASSERT_TRUE(tides.ok);
    const std::string ics = TideIcs(place, tides.days, Central(), kStamp);
    ExpectFolded(ics);
    const Parsed parsed = Parse(ics);
    ASSERT_NE(parsed.calendar, nullptr);
    std::size_t n = 0;
    for (const TideDay& d : tides.days) n += d.extremes.size();
    ASSERT_EQ(parsed.events.size(), n);
    EXPECT_GT(n, 7u);
    EXPECT_EQ(parsed.events[0].start, platform::NearestMinute(tides.days[0].extremes[0].time));
    EXPECT_EQ(parsed.events[0].summary.rfind(
                  tides.days[0].extremes[0].high ? "High water " : "Low water ", 0),
              0u);
}

// A calendar shows each high or low water alone, so each one names the datum and the
// station it comes from, and marks a turn too small to be a real tide.
TEST(Calendar, NoaaWatersNameTheirDatumAndStation) {
    places::Place place = PlaceNamed("Dauphin Island");
    places::UseNoaaStation(place);
    ASSERT_NE(place.noaa.station, nullptr);
    const TideDaysResult tides = ComputeTideDays(place, {2027, 0, 1}, 365, Central());
    ASSERT_TRUE(tides.ok) << tides.error;
    const Parsed parsed = Parse(TideIcs(place, tides.days, Central(), kStamp));
    std::vector<bool> small;
    for (const TideDay& d : tides.days)
        for (const TideExtreme& x : d.extremes) small.push_back(x.small);
    ASSERT_EQ(parsed.events.size(), small.size());
    ASSERT_NE(std::count(small.begin(), small.end(), true), 0);
    const std::string station = "(NOAA " + std::string(place.noaa.station->id) + ")";
    for (std::size_t n = 0; n < small.size(); ++n) {
        const std::string& text = parsed.events[n].description;
        EXPECT_NE(text.find(" ft above Mean Lower Low Water"), std::string::npos) << text;
        EXPECT_NE(text.find(station), std::string::npos) << text;
        EXPECT_NE(text.find("not for navigation"), std::string::npos) << text;
        EXPECT_EQ(text.find("less than 0.1 ft") != std::string::npos, small[n]) << text;
    }
}

TEST(Calendar, FoldingEscapingAndUtcTimes) {
    EXPECT_EQ(IcsUtc(platform::DaysFromCivil(2026, 5, 21) * 86400 + 10 * 3600 + 39 * 60),
              "20260621T103900Z");
    EXPECT_EQ(IcsText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
    EXPECT_EQ(FoldLine("SHORT"), "SHORT\r\n");
    // 80 octets: 75 on the first line, the rest after CRLF and a space.
    const std::string ascii(80, 'x');
    EXPECT_EQ(FoldLine(ascii), std::string(75, 'x') + "\r\n " + std::string(5, 'x') + "\r\n");
    // 200 octets: every physical line at most 75 octets with its leading space, and the
    // lines unfold into the content line again.
    const std::string content = "DESCRIPTION:" + std::string(188, 'y');
    const std::string folded = FoldLine(content);
    std::string unfolded;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < folded.size(); ++lines) {
        const std::size_t end = folded.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = folded.substr(at, end - at);
        EXPECT_LE(line.size(), 75u) << "line " << lines;
        if (lines > 0) {
            ASSERT_EQ(line[0], ' ');
            EXPECT_EQ(line.size(), std::min<std::size_t>(75, 1 + 200 - 75 - 74 * (lines - 1)));
        }
        unfolded += lines > 0 ? line.substr(1) : line;
        at = end + 2;
    }
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(unfolded, content);
    // A star (three octets) across the 75th octet moves whole to the next line.
    const std::string stars = std::string(73, 'x') + "\u2605\u2605";
    EXPECT_EQ(FoldLine(stars), std::string(73, 'x') + "\r\n \u2605\u2605\r\n");

    // A name with every character that needs escaping comes back as it was.
    places::Place place = PlaceNamed("Prattville");
    place.name = "Bob's; pond, \"deep\" \\ end";
    astro::AstroCaches caches;
    const ForecastResult r = ComputeForecast(place, {2026, 0, 10}, 1, Central(), caches);
    const Parsed parsed = Parse(TimesIcs(place, r.days, Central(), kStamp));
    ASSERT_FALSE(parsed.events.empty());
    const std::string summary = parsed.events[0].summary;
    EXPECT_EQ(summary.substr(summary.size() - place.name.size()), place.name);
}

}  // namespace
}  // namespace veruda::forecast
