/*
 * Turns one HTTP request into one response. Handle has the target parsed, refuses other methods
 * and bad targets, reads the day once and looks in the memo; on a miss Dispatch finds the answer,
 * and Handle keeps it if it may be given again. Dispatch tries address patterns in order and the
 * first that returns wins; those that need a place check the parameter names before they look it
 * up, then hand on to a page, feed or JSON maker. An address that nothing claims ends as a 404.
 * The memo is the state that requests share, and memoLock_ guards it.
 */
#include "serve/router.h"

#include <initializer_list>

#include "serve/api.h"
#include "serve/dates.h"
#include "serve/escape.h"
#include "serve/feed.h"
#include "serve/html.h"
#include "serve/pages.h"

namespace veruda::serve {

namespace {

using platform::HttpResponse;

// For the HTML tide pages; the JSON documents take their limit from kMostDays instead.
constexpr int kMostPageDays = 31;
// 24 hours. badAlarm writes the number out in its message, so a change here needs one there too.
constexpr int kMostAlarmMinutes = 1440;

// How a failure reaches the caller: a page for people, JSON under /api/.
struct Answer {
    bool api = false;
    HttpResponse Fail(int status, std::string code, std::string message) const {
        const Problem problem{status, std::move(code), std::move(message), {}};
        return api ? ProblemJson(problem) : ProblemPage(problem);
    }
    HttpResponse Fail(const Problem& problem) const {
        return api ? ProblemJson(problem) : ProblemPage(problem);
    }
};

// The first parameter not among names, if any.
const std::string* Unknown(const Target& target, std::initializer_list<std::string_view> names) {
    // query is a sorted map, so the first stranger is the first by name, not by position:
    // ?zoom=1&foo=2 reports foo. The returned pointer leads into that map and holds only as long
    // as target does.
    for (const auto& [name, value] : target.query) {
        bool known = false;
        for (const std::string_view n : names) known = known || n == name;
        if (!known) return &name;
    }
    return nullptr;
}

// The place of ?place= (or ?station=), or of ?lat=&lon=&tz=.
PlaceLookup QueryPlace(const Call& call, const char* key = "place") {
    const Target& t = call.target;
    // key is a char pointer, so it is wrapped in a string_view to compare the text and not the
    // addresses. A place or station named here wins over coordinates given beside it.
    if (t.Has(key))
        return std::string_view(key) == "station" ? call.engine.FindStation(t.Get(key))
                                                  : call.engine.FindPlace(t.Get(key), t.Get("tz"));
    // One of the two is enough to choose coordinates; the absent one is passed on as empty text,
    // for FindCoordinates to judge.
    if (t.Has("lat") || t.Has("lon"))
        return call.engine.FindCoordinates(t.Get("lat"), t.Get("lon"), t.Get("tz"));
    return {std::nullopt, {400, "no-place", std::string("give ") + key + "=NAME", {}}};
}

// For bodies that hold nothing from the request. A client may keep them for 86400 seconds, one
// day, so a changed style sheet can take that long to show.
HttpResponse Static(std::string_view body, const char* type) {
    return {200,
            type,
            {{"Cache-Control", "max-age=86400"}, {"X-Content-Type-Options", "nosniff"}},
            std::string(body)};
}

// An empty result from ChartPng counts as failure, with the reason taken from error. The failure
// is told as a page, since no address under /api/ leads here.
HttpResponse Png(const Call& call, const WebPlace& place, const platform::CivilDate& date) {
    std::string error;
    const std::vector<std::uint8_t> png = call.engine.ChartPng(place, date, error);
    if (png.empty()) return ProblemPage({400, "no-chart", error, {}});
    return {
        200, "image/png", {{"Cache-Control", "max-age=3600"}}, std::string(png.begin(), png.end())};
}

}  // namespace

// engine is kept by reference and must outlive the router. today is called outside the lock, so it
// must bear concurrent calls if Handle gets them.
Router::Router(const Engine& engine, std::function<platform::CivilDate()> today,
               RouterOptions options)
    : engine_(engine), today_(std::move(today)), options_(options) {}

std::string Router::LogLine(const platform::HttpRequest& request,
                            const platform::HttpResponse& response, long elapsedMicros) const {
    return LogEscape(request.remote.empty() ? "-" : request.remote, 64) + " \"" +
           LogEscape(request.method, 16) + " " + LogEscape(request.target) + "\" " +
           std::to_string(response.status) + " " + std::to_string(response.body.size()) + " " +
           std::to_string(elapsedMicros) + "us";
}

HttpResponse Router::Handle(const platform::HttpRequest& request) const {
    const Target target = ParseTarget(request.target);
    // A refused target still gets its answer in the form its caller reads.
    const bool api = request.target.rfind("/api/", 0) == 0;
    const Answer answer{api};
    // Checked before target.ok, so a POST to a malformed address is told about its method, not its
    // address.
    if (request.method != "GET" && request.method != "HEAD") {
        HttpResponse r = answer.Fail(405, "bad-method", "only GET and HEAD are answered here");
        r.headers.emplace_back("Allow", "GET, HEAD");
        return r;
    }
    if (!target.ok) return answer.Fail(target.status, "bad-address", target.error);
    // Read once and used for both the memo key and the Call: a request that runs across midnight
    // cannot store one day's page under the next day's key.
    const platform::CivilDate today = today_();
    const Call call{engine_, request, target, today};
    // Feeds pass the memo by, on lookup and on storing alike; both tests below must keep the same
    // condition.
    const bool feed = !target.segments.empty() &&
                      (target.segments[0] == "feed" || target.segments[0] == "feed.ics");
    // The day in the key is what retires yesterday's answers: they stay in the map but are no
    // longer found. The target is taken as sent, so two spellings of one address make two entries,
    // while GET and HEAD share one.
    const std::string key = IsoDay(today) + " " + request.target;
    if (options_.memoEntries > 0 && !feed) {
        const std::lock_guard<std::mutex> lock(memoLock_);
        // The answer is copied out while the lock is still held, as another thread may clear the
        // map right after.
        if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
    }
    HttpResponse response;
    // Runs without the lock, so a slow page does not hold up other requests. Two threads may then
    // make the same answer; emplace keeps the first one stored.
    try {
        response = Dispatch(call);
    } catch (const std::exception&) {
        // A fault of ours, not of the request: said without the details.
        return answer.Fail(500, "internal", "the server could not answer this request");
    }
    // Redirects and refusals are made afresh each time. With the default options the stored bodies
    // stay within 512 times 2 MiB, or 1 GiB.
    if (options_.memoEntries > 0 && !feed && response.status == 200 &&
        response.body.size() <= options_.maxMemoBytes) {
        const std::lock_guard<std::mutex> lock(memoLock_);
        // A full memo is emptied whole instead of dropping single entries, which needs no record
        // of age or use. This is also how entries of past days leave it.
        if (memo_.size() >= options_.memoEntries) memo_.clear();
        memo_.emplace(key, response);
    }
    return response;
}

HttpResponse Router::Dispatch(const Call& call) const {
    const Target& t = call.target;
    const std::vector<std::string>& s = t.segments;
    const bool api = !s.empty() && s[0] == "api";
    const Answer answer{api};
    // Gives the refusal to return, or nothing when the request may go on; the caller has to return
    // it itself, as a lambda cannot leave Dispatch.
    auto refuseUnknown =
        [&](std::initializer_list<std::string_view> names) -> std::optional<HttpResponse> {
        if (const std::string* name = Unknown(t, names))
            return answer.Fail(400, "unknown-parameter",
                               "this address takes no parameter named " + *name);
        return std::nullopt;
    };
    auto day = [&](const std::string& text) { return ParseDay(text, call.today); };
    auto badDate = [&](const std::string& error) { return answer.Fail(400, "bad-date", error); };
    auto days = [&](int fallback, int most) {
        return ParseDayCount(t.Get("days"), fallback, most);
    };
    auto badDays = [&](int most) {
        return answer.Fail(400, "bad-range",
                           "days must be a whole number from 1 to " + std::to_string(most));
    };

    if (s.empty()) {
        if (auto r = refuseUnknown({"search"})) return *r;
        return HomePage(call);
    }
    // Valid only because the empty path was answered above; s[1] and later segments need a size
    // check first.
    const std::string& head = s[0];
    // A parameter on these two fixed addresses makes the test fail, so the request ends in the 404
    // below and not in a 400.
    if (s.size() == 2 && head == "static" && s[1] == "veruda.css" && t.query.empty())
        return Static(StyleSheet(), "text/css; charset=utf-8");
    if (s.size() == 1 && head == "favicon.svg" && t.query.empty())
        return Static(IconSvg(), "image/svg+xml");

    // The query forms.
    if (s.size() == 1 && (head == "day" || head == "week" || head == "chart.png")) {
        if (auto r = refuseUnknown({"place", "lat", "lon", "tz", "date"})) return *r;
        const DateWords date = day(t.Get("date"));
        if (!date.date) return badDate(date.error);
        const PlaceLookup found = QueryPlace(call);
        if (!found.place) return answer.Fail(found.problem);
        if (head == "week") return WeekPage(call, *found.place, *date.date);
        if (head == "chart.png") return Png(call, *found.place, *date.date);
        return DayPage(call, *found.place, *date.date);
    }
    if (s.size() == 1 && head == "month") {
        if (auto r = refuseUnknown({"place", "lat", "lon", "tz", "month"})) return *r;
        const DateWords month = ParseMonth(t.Get("month"), call.today);
        if (!month.date) return badDate(month.error);
        const PlaceLookup found = QueryPlace(call);
        if (!found.place) return answer.Fail(found.problem);
        return MonthPage(call, *found.place, *month.date);
    }
    if (s.size() == 1 && head == "tide") {
        if (auto r = refuseUnknown({"station", "place", "date", "days"})) return *r;
        const DateWords date = day(t.Get("date"));
        if (!date.date) return badDate(date.error);
        const auto count = days(1, kMostPageDays);
        if (!count) return badDays(kMostPageDays);
        // With both given, station is used and place is ignored.
        const PlaceLookup found = QueryPlace(call, t.Has("station") ? "station" : "place");
        if (!found.place) return answer.Fail(found.problem);
        // A place found by name need not have tides, so this is asked before the page is made, for
        // the year of the requested day.
        if (!call.engine.HasTides(*found.place, date.date->year))
            return answer.Fail(NotAStation(call.engine, *found.place, *date.date));
        return TidePage(call, *found.place, *date.date, *count);
    }
    // The fallback 0 lies outside the 1 to 1440 a caller may ask for, so it stays distinct from a
    // requested alarm.
    auto alarm = [&]() { return ParseDayCount(t.Get("alarm"), 0, kMostAlarmMinutes); };
    auto badAlarm = [&]() {
        return answer.Fail(400, "bad-alarm", "alarm must be minutes from 1 to 1440");
    };
    if (s.size() == 1 && head == "feed.ics") {
        if (auto r = refuseUnknown({"place", "lat", "lon", "tz", "alarm"})) return *r;
        const auto minutes = alarm();
        if (!minutes) return badAlarm();
        const PlaceLookup found = QueryPlace(call);
        if (!found.place) return answer.Fail(found.problem);
        return Feed(call, *found.place, *minutes);
    }

    // The stable addresses.
    if (head == "place" && s.size() >= 2 && s.size() <= 4) {
        if (auto r = refuseUnknown({"tz"})) return *r;
        const PlaceLookup found = call.engine.FindPlace(s[1], t.Get("tz"));
        if (!found.place) return answer.Fail(found.problem);
        const WebPlace& place = *found.place;
        // Leads to the dated address under the place's slug, whichever form of the name was asked
        // for.
        if (s.size() == 2) return Redirect(PlacePath(place.slug, IsoDay(call.today)));
        // A full day is tried first, and a month only when nothing follows it: 2027-03 alone gives
        // the month page, 2027-03/week a 400. A good day with an unknown last part matches no
        // return here and falls through to the 404.
        if (const auto date = ParseIsoDay(s[2])) {
            if (s.size() == 3) return DayPage(call, place, *date);
            if (s[3] == "week") return WeekPage(call, place, *date);
            if (s[3] == "chart.png") return Png(call, place, *date);
        } else if (s.size() == 3) {
            const DateWords month = ParseMonth(s[2], call.today);
            if (month.date) return MonthPage(call, place, *month.date);
            return badDate("the day must be YYYY-MM-DD or the month YYYY-MM, of 1901 to 2099");
        } else {
            return badDate("the day must be YYYY-MM-DD, of 1901 to 2099");
        }
    }
    if (head == "station" && s.size() >= 2 && s.size() <= 3) {
        if (auto r = refuseUnknown({"days"})) return *r;
        const auto count = days(3, kMostPageDays);
        if (!count) return badDays(kMostPageDays);
        // Without a day in the path today stands; with one, a failed ParseIsoDay empties the
        // optional and the next test refuses it.
        std::optional<platform::CivilDate> date = call.today;
        if (s.size() == 3) date = ParseIsoDay(s[2]);
        if (!date) return badDate("the day must be YYYY-MM-DD, of 1901 to 2099");
        const PlaceLookup found = call.engine.FindStation(s[1]);
        if (!found.place) return answer.Fail(found.problem);
        if (!call.engine.HasTides(*found.place, date->year))
            return answer.Fail(NotAStation(call.engine, *found.place, *date));
        return TidePage(call, *found.place, *date, *count);
    }
    // More than 4 characters, so that ".ics" alone is not taken for a feed with an empty name.
    // "prattville.ics" has 14: the last 4 are compared and the first 10 go to FindPlace.
    if (head == "feed" && s.size() == 2 && s[1].size() > 4 &&
        s[1].compare(s[1].size() - 4, 4, ".ics") == 0) {
        if (auto r = refuseUnknown({"alarm", "tz"})) return *r;
        const auto minutes = alarm();
        if (!minutes) return badAlarm();
        const PlaceLookup found =
            call.engine.FindPlace(s[1].substr(0, s[1].size() - 4), t.Get("tz"));
        if (!found.place) return answer.Fail(found.problem);
        return Feed(call, *found.place, *minutes);
    }

    // The JSON API.
    if (api && s.size() == 3 && s[1] == "v1") {
        const std::string& what = s[2];
        if (what == "places") {
            if (auto r = refuseUnknown({"search"})) return *r;
            return PlacesApi(call);
        }
        if (what == "times" || what == "tide") {
            if (auto r = refuseUnknown({"place", "station", "lat", "lon", "tz", "date", "days"}))
                return *r;
            const DateWords date = day(t.Get("date"));
            if (!date.date) return badDate(date.error);
            const auto count = days(1, kMostDays);
            if (!count) return badDays(kMostDays);
            const PlaceLookup found = QueryPlace(call, t.Has("station") ? "station" : "place");
            if (!found.place) return answer.Fail(found.problem);
            if (what == "tide") return TideApi(call, *found.place, *date.date, *count);
            return TimesApi(call, *found.place, *date.date, *count);
        }
        if (what == "month") {
            if (auto r = refuseUnknown({"place", "lat", "lon", "tz", "month"})) return *r;
            const DateWords month = ParseMonth(t.Get("month"), call.today);
            if (!month.date) return badDate(month.error);
            const PlaceLookup found = QueryPlace(call);
            if (!found.place) return answer.Fail(found.problem);
            return MonthApi(call, *found.place, *month.date);
        }
    }
    return answer.Fail(404, "no-such-address", "there is nothing at this address");
}

}  // namespace veruda::serve
