// The router as the listener drives it, without sockets: hostile requests get a clear 4xx,
// the API gives the command line's documents, pages escape what they show, and the feed
// answers 304 when it has not changed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>

#include "forecast/season_rating.h"
#include "places/special_places.h"
#include "platform/clock_text.h"
#include "platform/zone_local_time.h"
#include "serve/engine.h"
#include "serve/feed.h"
#include "serve/router.h"
#include "support/command_runner.h"

namespace veruda::serve {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;

// Hands requests straight to a Router and checks the status, headers and body of what comes back.
// The fixture chains its parts: this class supplies one time conversion for each of the zones 5 to
// 10, the Engine takes it together with two special places, and the Router takes the Engine and a
// function that tells it the day. Where they can, the tests draw the expected text from the
// command line or from the Engine, so two ways to the same answer are held against each other. The
// feed test also moves the day forward while it runs.
class Clocks final : public ZoneClocks {
  public:
    Clocks() {
        // Zone 5 goes to index 0 and zone 10 to index 5, which fills the six slots. The loop, the
        // size of the array and the offset in ForZone have to change together.
        for (int zone = 5; zone <= 10; ++zone)
            clocks_[zone - 5] = std::make_unique<platform::ZoneLocalTime>(zone);
    }
    const platform::LocalTimeConversion& ForZone(int hoursWest) const override {
        // at() throws std::out_of_range for a zone outside 5 to 10, so a wrong zone ends the test
        // instead of reading past the array. The conversion belongs to this object, and the
        // reference is good for as long as the object lives.
        return *clocks_.at(hoursWest - 5);
    }

  private:
    std::array<std::unique_ptr<platform::ZoneLocalTime>, 6> clocks_;
};

// Between them the two names hold the characters HTML gives a meaning to: angle brackets, a double
// quote, an ampersand and an apostrophe. Tests reach the places under the slugs script-alert-1 and
// fish-camp, so a new name here needs new addresses there.
places::SpecialPlaces Special() {
    places::SpecialPlaces special;
    special.Add({"<script>alert(1)", 3228, 8628, 6});
    special.Add({"Fish \"&' Camp", 3041, 8802, 6});
    return special;
}

// CivilDate counts months from 0, so this is 14 March 2027, the date in the redirect and in the
// feed's Last-Modified.
constexpr platform::CivilDate kToday{2027, 2, 14};

class RouterTest : public testing::Test {
  protected:
    // The target goes in as written, still percent-encoded, so a test has to encode for itself
    // whatever the router is meant to decode.
    HttpResponse Get(const std::string& target, platform::HttpHeaders headers = {}) const {
        return router.Handle({"GET", target, std::move(headers), 0, "127.0.0.1"});
    }
    // Names are compared exactly, upper and lower case included, and the first match wins. A
    // missing header gives an empty string, which fails a comparison with any text that is not
    // empty.
    static std::string HeaderOf(const HttpResponse& r, const std::string& name) {
        for (const auto& [key, value] : r.headers)
            if (key == name) return value;
        return {};
    }

    // The order of these members matters: C++ builds them as declared, the engine needs the
    // clocks, and the router needs the engine. They are destroyed in reverse, so nothing outlives
    // what it was built from.
    Clocks clocks;
    Engine engine{Special(), clocks};
    platform::CivilDate today = kToday;
    // The lambda captures the fixture and reads today at each call, so a test that assigns to
    // today changes the day for the requests after it. GoogleTest builds a new fixture for each
    // test, and the change does not reach the next one.
    Router router{engine, [this] { return today; }, RouterOptions{0}};
};

// A refusal has to come in the form its caller reads: JSON with a code under /api/v1, HTML
// elsewhere. One router takes all the cases, so the good page asked for at the end shows that it
// still works after them.
TEST_F(RouterTest, HostileRequestsGetClearRefusalsAndTheServerGoesOn) {
    struct Case {
        std::string target;
        int status;
        std::string code;  // for the API's JSON; empty for pages
    };
    // Limits are tried close to their edge: 367 days and 0 days are refused here, while 366 days
    // are served in TheApiGivesTheCommandLinesDocuments. The status also separates two kinds of
    // mistake: a well-formed name that nothing has gives 404, a malformed or ambiguous one gives
    // 400.
    const Case cases[] = {
        {"/day?place=Prattville&date=" + std::string(3000, '9'), 414, ""},
        {"/api/v1/times?place=Prattville&date=" + std::string(3000, '9'), 414, "bad-address"},
        {"/day?place=Prattville&date=2027-02-30", 400, ""},
        {"/api/v1/times?place=Prattville&date=2027-13-01", 400, "bad-date"},
        {"/api/v1/times?place=Prattville&date=1900-12-31", 400, "bad-date"},
        {"/api/v1/times?place=Prattville&date=tuesday", 400, "bad-date"},
        {"/place/prattville/2027-3-14", 400, ""},
        {"/place/..%2f..%2fetc%2fpasswd/2027-03-14", 400, ""},
        {"/place/../../etc/passwd", 400, ""},
        {"/static/../../etc/passwd", 400, ""},
        {"/static/veruda.css/../../../etc/passwd", 400, ""},
        {"/api/v1/times?place=Prattville&days=10000", 400, "bad-range"},
        {"/api/v1/times?place=Prattville&days=367", 400, "bad-range"},
        {"/api/v1/times?place=Prattville&days=0", 400, "bad-range"},
        {"/api/v1/times?place=Prattville&days=-1", 400, "bad-range"},
        {"/api/v1/tide?station=Mobile%2C%20Mobile%20River&days=400", 400, "bad-range"},
        {"/api/v1/times?place=Pratt%00ville", 400, "bad-address"},
        {"/api/v1/times?place=%3Cscript%3Ealert(1)%3C/script%3E", 404, "unknown-place"},
        {"/api/v1/times?place=Prattville&color=red", 400, "unknown-parameter"},
        {"/api/v1/times", 400, "no-place"},
        {"/api/v1/times?lat=99&lon=8628&tz=6", 400, "bad-coordinates"},
        // Far from every place of the lists a position needs its zone.
        {"/api/v1/times?lat=40&lon=-100", 400, "bad-coordinates"},
        {"/api/v1/tide?station=mobyle", 404, "unknown-station"},
        {"/api/v1/tide?station=mobile", 400, "ambiguous-station"},
        {"/api/v1/tide?station=8735180&date=1994-03-14", 400, "bad-date"},
        {"/tide?station=mobyle", 404, ""},
        {"/api/v1/tide?place=Prattville", 404, "not-a-tide-station"},
        {"/api/v1/nothing", 404, "no-such-address"},
        {"/api/v1/times?place=" + std::string(200, 'a'), 400, "bad-place"},
        {"/api/v1/places?search=" + std::string(200, 'a'), 400, "bad-search"},
        {"/api/v1/places?search=12345", 404, "no-match"},
        {"/feed/prattville.ics?alarm=99999", 400, ""},
        {"/nothing/here", 404, ""},
        {"/place/prattville/2027-03-14/nothing", 404, ""},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Get(c.target);
        // Two targets carry 3000 digits, so a failure message quotes 80 characters at most.
        const std::string shown = c.target.substr(0, 80);
        EXPECT_EQ(r.status, c.status) << shown;
        // An empty code marks a page. The tag is searched without its closing bracket, so one with
        // attributes would be caught as well.
        if (c.code.empty()) {
            EXPECT_EQ(r.contentType, "text/html; charset=utf-8") << shown;
            EXPECT_EQ(r.body.find("<script"), std::string::npos) << shown;
        } else {
            EXPECT_EQ(r.contentType, "application/json") << shown;
            // The key and both quotes are part of the search, so the same words in a message, or a
            // longer code that begins alike, do not pass for the code.
            EXPECT_NE(r.body.find("\"code\":\"" + c.code + "\""), std::string::npos)
                << shown << ": " << r.body.substr(0, 200);
        }
    }
    // The path is the one a GET uses for the day page, so it is the method that is refused, and
    // Allow has to name the methods that do work.
    const HttpResponse post = router.Handle({"POST", "/day?place=Prattville", {}, 10, ""});
    EXPECT_EQ(post.status, 405);
    EXPECT_EQ(HeaderOf(post, "Allow"), "GET, HEAD");
    EXPECT_EQ(Get("/place/prattville/2027-03-14").status, 200);
}

// Pratvile lacks a t and an l. Both the JSON and the page must still offer prattville, the page as
// a link that can be followed.
TEST_F(RouterTest, UnknownAndSharedNamesComeWithPlacesToTry) {
    const HttpResponse unknown = Get("/api/v1/times?place=Pratvile");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_NE(unknown.body.find("\"slug\":\"prattville\""), std::string::npos) << unknown.body;
    const HttpResponse page = Get("/place/Pratvile/2027-03-14");
    EXPECT_EQ(page.status, 404);
    EXPECT_NE(page.body.find("href=\"/place/prattville\""), std::string::npos);
    // A name several places share lists each, every one with an address of its own.
    const shell::commandtest::Outcome cli =
        shell::commandtest::Run({"times", "--place", "Oak Grove", "--format", "json"});
    // The command line has to reject the bare name too, before the API's answer is looked at.
    ASSERT_EQ(cli.status, shell::kExitUsage) << cli.err;
    const HttpResponse shared = Get("/api/v1/times?place=Oak%20Grove");
    EXPECT_EQ(shared.status, 400);
    // The group captures what stands between the quotes, so (*it)[1] is the bare slug, and it goes
    // back into an address as it is.
    const std::regex slug("\"slug\":\"([^\"]+)\"");
    int count = 0;
    for (std::sregex_iterator it(shared.body.begin(), shared.body.end(), slug), end; it != end;
         ++it, ++count)
        EXPECT_EQ(Get("/api/v1/times?place=" + (*it)[1].str() + "&date=2027-03-14").status, 200)
            << (*it)[1];
    // With no slug in the body the loop would run zero times and check nothing. Two is the fewest
    // places that can share a name.
    EXPECT_GE(count, 2) << shared.body;
}

// Whole bodies are compared byte for byte, so the API and the command line must agree even in
// field order and white space. A field added to one of them fails here until the other has it.
TEST_F(RouterTest, TheApiGivesTheCommandLinesDocuments) {
    struct Case {
        std::string target;
        std::vector<std::string> args;
    };
    // Each pair asks one question in two ways. The tide commands carry --extremes because that is
    // the document the API's tide address gives without being asked for it.
    const Case cases[] = {
        {"/api/v1/times?place=Prattville&date=2027-03-14",
         {"times", "--place", "Prattville", "--date", "2027-03-14"}},
        {"/api/v1/times?place=Mobile%2C+Mobile+River&date=2027-11-06&days=3",
         {"times", "--place", "Mobile, Mobile River", "--date", "2027-11-06", "--days", "3"}},
        {"/api/v1/times?lat=32.4739&lon=-86.4597&tz=6&date=2026-06-21",
         {"times", "--lat", "32.4739", "--lon", "-86.4597", "--tz", "6", "--date", "2026-06-21"}},
        {"/api/v1/month?place=Prattville&month=2027-02",
         {"month", "--place", "Prattville", "--month", "2027-02"}},
        {"/api/v1/tide?station=Mobile%2C+Mobile+River&date=2027-03-14&days=2",
         {"tide", "--place", "Mobile, Mobile River", "--date", "2027-03-14", "--extremes", "--days",
          "2"}},
        // NOAA's stations by id or name, and a place on the water with its station's tides.
        {"/api/v1/tide?station=8735180&date=2027-03-14&days=2",
         {"tide", "--station", "8735180", "--date", "2027-03-14", "--extremes", "--days", "2"}},
        {"/api/v1/tide?station=mobile+state&date=2027-06-01",
         {"tide", "--station", "mobile state", "--date", "2027-06-01", "--extremes"}},
        {"/api/v1/tide?place=Orange+Beach&date=2027-03-14",
         {"tide", "--place", "Orange Beach", "--date", "2027-03-14", "--extremes"}},
        {"/api/v1/times?station=8735180&date=2027-03-14",
         {"times", "--station", "8735180", "--date", "2027-03-14"}},
        // A position without a zone takes the nearest place's, as the command line does.
        {"/api/v1/times?lat=30.25&lon=-88.1&date=2027-07-04",
         {"times", "--lat", "30.25", "--lon", "-88.1", "--date", "2027-07-04"}},
        // "today" is the server's day, as it is the command's.
        {"/api/v1/times?place=Prattville", {"times", "--place", "Prattville", "--date", "today"}},
        {"/api/v1/times?place=Prattville&date=Tomorrow",
         {"times", "--place", "Prattville", "--date", "tomorrow"}},
        {"/api/v1/places?search=Prattvile", {"places", "--search", "Prattvile"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "json"});
        // The command is given the same day as kToday. Otherwise the cases with today and tomorrow
        // would compare two different dates.
        const shell::commandtest::Outcome cli =
            shell::commandtest::Run(args, platform::CivilDate{2027, 2, 14});
        ASSERT_EQ(cli.status, 0) << cli.err;
        const HttpResponse api = Get(c.target);
        EXPECT_EQ(api.status, 200) << c.target << ": " << api.body;
        EXPECT_EQ(api.body, cli.out) << c.target;
    }
    // A year at once, which the command line does not take.
    const HttpResponse year = Get("/api/v1/times?place=Prattville&date=2027-01-01&days=366");
    EXPECT_EQ(year.status, 200);
    EXPECT_NE(year.body.find("\"date\":\"2028-01-01\""), std::string::npos);
}

TEST_F(RouterTest, PagesShowTheDayAndEscapeWhatTheyShow) {
    const HttpResponse day = Get("/place/mobile-mobile-river/2027-03-14");
    ASSERT_EQ(day.status, 200);
    // The page was asked for by slug and the engine is asked by full name. Both have to lead to
    // the same place for the times and ratings below to agree.
    const forecast::ForecastResult r =
        engine.Days(*engine.FindPlace("Mobile, Mobile River").place, {2027, 2, 14}, 1);
    ASSERT_TRUE(r.ok);
    const platform::LocalTimeConversion& central = clocks.ForZone(6);
    EXPECT_NE(day.body.find("<td id=\"sunrise\">" +
                            platform::ClockMinute(central, *r.days[0].sunrise) + "</td>"),
              std::string::npos);
    EXPECT_NE(day.body.find("href=\"/place/mobile-mobile-river/2027-03-15\""), std::string::npos);
    EXPECT_NE(day.body.find("<svg class=\"curve\""), std::string::npos);
    EXPECT_NE(day.body.find("id=\"tides\""), std::string::npos);
    // The rating in words, no "of 100" that no day reaches; each best time with its strength.
    EXPECT_EQ(day.body.find("of 100"), std::string::npos);
    EXPECT_NE(
        day.body.find("<span id=\"level\">" + forecast::LevelText(r.days[0].rating) + "</span>"),
        std::string::npos);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(r.days[0].best.empty());
    for (const forecast::BestWindow& w : r.days[0].best) {
        char peak[32];
        // The score is rounded to a whole number: 71.6 is looked for as "peak 72", directly after
        // the time of the peak in the same row.
        std::snprintf(peak, sizeof peak, "</th><td>peak %.0f</td>", w.score);
        EXPECT_NE(day.body.find("<tr><th>" + platform::ClockMinute(central, w.peak) + peak),
                  std::string::npos)
            << peak;
    }
    // The query form and the path form must give the same page to the byte. The plus signs stand
    // for spaces, and the first comma is left unencoded on purpose.
    EXPECT_EQ(Get("/day?place=Mobile,+Mobile+River&date=2027-03-14").body, day.body);

    // The user's own places, whatever their names hold.
    for (const std::string& target :
         {std::string("/"), std::string("/place/script-alert-1/2027-03-14"),
          std::string("/place/script-alert-1/2027-03")}) {
        const HttpResponse r2 = Get(target);
        ASSERT_EQ(r2.status, 200) << target;
        EXPECT_EQ(r2.body.find("<script"), std::string::npos) << target;
    }
    // The missing tag alone would also fit a page that dropped the name. This shows that the name
    // is there, in escaped form.
    EXPECT_NE(Get("/").body.find("&lt;script&gt;alert(1)"), std::string::npos);
    // JSON keeps the name as it is, quoted, and is never read as a page.
    const HttpResponse places = Get("/api/v1/places");
    EXPECT_NE(places.body.find("\"areaName\":\"'Special' Places\",\"name\":\"<script>alert(1)\""),
              std::string::npos)
        << places.body.substr(places.body.size() - 400);
    // nosniff makes the browser keep to the declared content type, which matters for a body that
    // holds a raw script tag.
    EXPECT_EQ(HeaderOf(places, "X-Content-Type-Options"), "nosniff");
    // Each of the three characters must be escaped exactly once. Replacing the ampersand after the
    // others would escape the entities just written a second time.
    EXPECT_NE(Get("/place/fish-camp/2027-03-14").body.find("Fish &quot;&amp;&#39; Camp"),
              std::string::npos);
    // The search text decodes to an opening b tag before the word, and the page must not give it
    // back as markup.
    const HttpResponse search = Get("/?search=%3Cb%3EMobile");
    EXPECT_EQ(search.body.find("<b>"), std::string::npos);

    const HttpResponse month = Get("/month?place=Prattville&month=2027-02");
    ASSERT_EQ(month.status, 200);
    // February 2027 has 28 days: the first and the last must be there, and the grid must not run
    // on into March.
    EXPECT_NE(month.body.find("data-date=\"2027-02-01\""), std::string::npos);
    EXPECT_NE(month.body.find("data-date=\"2027-02-28\""), std::string::npos);
    EXPECT_EQ(month.body.find("data-date=\"2027-03-01\""), std::string::npos);

    const HttpResponse png = Get("/place/prattville/2027-03-14/chart.png");
    ASSERT_EQ(png.status, 200);
    // A PNG file begins with the byte 0x89 and then the letters PNG, so the comparison starts at
    // index 1.
    EXPECT_EQ(png.body.substr(1, 3), "PNG");
    EXPECT_EQ(Get("/place/32.47,-86.46/2027-03-14/chart.png").status, 400);
    // An address without a date leads to the router's current day. The redirect is a temporary
    // one, because its goal changes every day.
    const HttpResponse redirect = Get("/place/prattville");
    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(HeaderOf(redirect, "Location"), "/place/prattville/2027-03-14");
}

// In the current edition a place within 20 km of a NOAA station has its tides, said with the
// station's name, distance and datum and a link to its page; farther away the page says which
// station is nearest. The 1994 edition keeps its seven stations.
TEST_F(RouterTest, PlacesOnTheWaterShowTheirNoaaStation) {
    struct Case {
        std::string target;
        std::vector<std::string> shown;
    };
    // The year picks the edition, so dates in 2027 and 1994 try both. Distances such as 2.6 km
    // follow from the coordinates of the place and the station, and they change if either is
    // moved.
    const Case cases[] = {
        {"/place/orange-beach/2027-03-14",
         {"Tides of <a href=\"/station/8730667/2027-03-14\">Alabama Point, Perdido Pass, Alabama "
          "(NOAA 8730667)</a>, 2.6 km away. Heights in feet above Mean Lower Low Water (MLLW)",
          "id=\"tides\"", "id=\"tide-link\" href=\"/station/orange-beach/2027-03-14\""}},
        {"/place/dauphin-island/2027-03-14", {"(NOAA 8735181)</a>, 3.6 km away", "id=\"tides\""}},
        {"/place/prattville/2027-03-14",
         {"No tides: the nearest station, <a href=\"/station/8729738/2027-03-14\">",
          "is 207 km away."}},
        {"/place/mobile-mobile-river/1994-03-14",
         {"Station: Mobile, Mobile River. Heights in feet above the chart's height zero"}},
        {"/station/orange-beach/2027-03-14", {"<h1>Tides at Orange Beach</h1>", "2.6 km away"}},
        {"/tide?station=8735180&date=2027-03-14",
         {"Tides of <a href=\"/station/8735180/2027-03-14\">Dauphin Island, Mobile Bay, Alabama "
          "(NOAA 8735180)</a>. Heights",
          "id=\"tides-2027-03-14\"", "<svg class=\"curve\""}},
        {"/tide?station=mobile+state&date=2027-03-14",
         {"<h1>Tides at Mobile (Mobile State Docks)"}},
        {"/place/8735180/2027-03-14",
         {"<h1 id=\"place\">Dauphin Island, Mobile Bay, Alabama</h1>"}},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Get(c.target);
        EXPECT_EQ(r.status, 200) << c.target;
        for (const std::string& text : c.shown)
            EXPECT_NE(r.body.find(text), std::string::npos) << c.target << ": " << text;
    }
    // The link is missing for two different reasons: Prattville is 207 km from its nearest
    // station, and Orange Beach has no tides in the 1994 edition.
    EXPECT_EQ(Get("/place/prattville/2027-03-14").body.find("id=\"tide-link\""), std::string::npos);
    EXPECT_EQ(Get("/place/orange-beach/1994-03-14").body.find("id=\"tide-link\""),
              std::string::npos);
    // No tides: the nearest stations to try, each linking to its own page.
    const HttpResponse inland = Get("/station/prattville/2027-03-14");
    EXPECT_EQ(inland.status, 404);
    EXPECT_NE(inland.body.find("href=\"/station/8729738/2027-03-14\""), std::string::npos);
    const HttpResponse miss = Get("/api/v1/tide?station=mobyle");
    // A suggestion brings its finished address, so the caller need not build one from the
    // station's number.
    EXPECT_NE(miss.body.find("\"url\":\"/station/8737048\""), std::string::npos) << miss.body;
    EXPECT_EQ(Get("/station/orange-beach/1994-03-14").status, 404);
}

// The activity curve the day page draws is the one the day is rated on: its mean is the score,
// with the edition's tide (NOAA's station in the current edition, 1994's own constants).
TEST_F(RouterTest, TheDrawnCurveIsTheRatedOne) {
    // The four days cover a place on the coast, one river place in both editions, and an inland
    // place without tides. Months count from 0, so {2027, 5, 2} is 2 June.
    for (const auto& [name, date] :
         {std::pair<std::string, platform::CivilDate>{"Orange Beach", {2027, 2, 14}},
          {"Mobile, Mobile River", {2027, 5, 2}},
          {"Mobile, Mobile River", {1994, 5, 2}},
          {"Prattville", {2027, 10, 7}}}) {
        const WebPlace place = *engine.FindPlace(name).place;
        const forecast::ForecastResult r = engine.Days(place, date, 1);
        ASSERT_TRUE(r.ok) << r.error;
        const std::vector<CurvePoint> curve = engine.ActivityCurve(place, date);
        // This also keeps the division below from dividing by zero.
        ASSERT_FALSE(curve.empty()) << name;
        double sum = 0;
        for (const CurvePoint& p : curve) sum += p.value;
        // The plain mean meets the score only while the curve has the same samples as the rating.
        // One extra point at the end of the day, or a coarser step, could move it by more than
        // 1e-6.
        EXPECT_NEAR(sum / static_cast<double>(curve.size()), r.days.front().score, 1e-6)
            << name << " " << date.year;
    }
}

// Takes each entry round a full circle: its selection text finds a place, the place has a slug,
// and the slug must find the selection the circle began with.
TEST_F(RouterTest, EveryPlaceHasAnAddressThatFindsItAgain) {
    // Special() gives the same two places the engine was built with, so the user's own places go
    // round too.
    const std::vector<places::PlaceEntry> entries =
        places::AllPlaceEntries(places::BuiltinGazetteer(), Special());
    std::set<std::string> seen;
    for (const places::PlaceEntry& entry : entries) {
        const PlaceLookup found = engine.FindPlace(places::SelectionText(entry.selection));
        ASSERT_TRUE(found.place) << entry.name;
        // insert() reports false for a slug that is already in the set, so two places with one
        // address fail here. Shared names such as Oak Grove are where that could happen.
        EXPECT_TRUE(seen.insert(found.place->slug).second) << found.place->slug;
        const PlaceLookup again = engine.FindPlace(found.place->slug);
        ASSERT_TRUE(again.place) << found.place->slug;
        EXPECT_EQ(again.place->selection, entry.selection) << found.place->slug;
    }
}

// The order of the steps matters: the tag and the date of the first answer are sent back in the
// later requests, and the day moves on only at the end, when the old tag must stop matching.
TEST_F(RouterTest, TheFeedRollsWithTheDayAndAnswers304WhenUnchanged) {
    const HttpResponse feed = Get("/feed/prattville.ics");
    ASSERT_EQ(feed.status, 200);
    EXPECT_EQ(feed.contentType, "text/calendar; charset=utf-8");
    const std::string tag = HeaderOf(feed, "ETag");
    const std::string modified = HeaderOf(feed, "Last-Modified");
    // The time is midnight of the router's day, so the feed counts as changed once a day.
    EXPECT_EQ(modified, "Sun, 14 Mar 2027 00:00:00 GMT");
    // 7 days back to 365 ahead, and nothing outside.
    EXPECT_NE(feed.body.find("DTSTART:20270307"), std::string::npos);
    EXPECT_EQ(feed.body.find("DTSTART:20270306T1"), std::string::npos);
    EXPECT_NE(feed.body.find("DTSTART:20280313"), std::string::npos);
    EXPECT_EQ(feed.body.find("DTSTART:20280315"), std::string::npos);
    EXPECT_EQ(feed.body.find("BEGIN:VALARM"), std::string::npos);

    const HttpResponse again = Get("/feed/prattville.ics", {{"If-None-Match", tag}});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    // The header name is in lower case here and in mixed case elsewhere, and both must be
    // understood.
    EXPECT_EQ(Get("/feed/prattville.ics", {{"if-modified-since", modified}}).status, 304);
    // If-None-Match may list several tags, and the right one stands second here. The query form of
    // the address must also give the same tag as the path form.
    EXPECT_EQ(Get("/feed.ics?place=Prattville", {{"If-None-Match", "\"x\", " + tag}}).status, 304);
    EXPECT_EQ(Get("/feed/prattville.ics", {{"If-None-Match", "\"stale\""}}).status, 200);
    // Alarms change the document, so the tag of the plain feed must not match. Otherwise a
    // calendar that turns alarms on would keep its copy without them.
    const HttpResponse alarms = Get("/feed/prattville.ics?alarm=30", {{"If-None-Match", tag}});
    EXPECT_EQ(alarms.status, 200);
    EXPECT_NE(alarms.body.find("TRIGGER:-PT30M"), std::string::npos);
    today = platform::AddDays(kToday, 1);
    EXPECT_EQ(Get("/feed/prattville.ics", {{"If-None-Match", tag}}).status, 200);
}

TEST_F(RouterTest, TheLogLineEscapesTheTarget) {
    // A raw quote would end the quoted request early, and the escape byte would start a terminal
    // command in whatever shows the log. The 3 expected in the line is the length of the body abc.
    const HttpRequest request{"GET", "/x\"\x1b[2J", {}, 0, "127.0.0.1"};
    EXPECT_EQ(router.LogLine(request, {404, "", {}, "abc"}, 830),
              "127.0.0.1 \"GET /x\\\"\\x1b[2J\" 404 3 830us");
}

}  // namespace
}  // namespace veruda::serve
