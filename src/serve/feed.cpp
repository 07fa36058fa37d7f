/*
 * Answers a calendar request in two stages: it builds the validators from cheap values and
 * compares them with the request's headers, and only when they differ does it run the forecast
 * engine. The forecasts are gathered in blocks into one vector, which a single TimesIcs call turns
 * into the calendar text. One midnight value, todayStart, goes into the tag, the Last-Modified
 * date and the calendar, so the three move together when the day changes.
 */
#include "serve/feed.h"

#include <algorithm>
#include <cstdio>

#include "platform/civil_calendar.h"
#include "platform/local_time.h"
#include "serve/dates.h"

#ifndef VERUDA_VERSION
#define VERUDA_VERSION "unknown"
#endif

namespace veruda::serve {

namespace {

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // hash of such text would depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Whether an If-None-Match list holds the tag (or "*").
bool Matches(const std::string& list, const std::string& tag) {
    if (list.find('*') != std::string::npos) return true;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string one = list.substr(start, end - start);
        while (!one.empty() && one.front() == ' ') one.erase(0, 1);
        while (!one.empty() && one.back() == ' ') one.pop_back();
        // If-None-Match compares weakly, so W/"5" and "5" count as the same tag.
        if (one.rfind("W/", 0) == 0) one.erase(0, 2);
        if (one == tag) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string HttpDate(std::int64_t t) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const platform::LocalDateTime u = platform::UtcDateTime(t);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[u.weekday], u.day,
                  kMonths[u.month], u.year, u.hour, u.minute, u.second);
    return text;
}

platform::HttpResponse Feed(const Call& call, const WebPlace& place, int alarmMinutes) {
    // Midnight UTC of the date in call.today, not midnight on the place's clock: 14 March 2027 is
    // day 20891, giving 1804982400.
    const std::int64_t todayStart =
        platform::DaysFromCivil(call.today.year, call.today.month, call.today.day) * 86400;
    std::string tag = "\"";
    tag += std::to_string(Fnv1a(std::string(VERUDA_VERSION) + "|" + place.slug + "|" +
                                std::to_string(todayStart) + "|" + std::to_string(alarmMinutes)));
    tag += '"';
    const std::string modified = HttpDate(todayStart);
    platform::HttpHeaders headers = {
        {"ETag", tag}, {"Last-Modified", modified}, {"Cache-Control", "max-age=3600"}};
    const std::string ifNoneMatch = call.Header("If-None-Match");
    // The date counts only when If-None-Match is absent or empty, and it is compared as text: a
    // client has to send back the exact Last-Modified string.
    const bool unchanged = !ifNoneMatch.empty() ? Matches(ifNoneMatch, tag)
                                                : call.Header("If-Modified-Since") == modified;
    if (unchanged) return {304, "", headers, ""};

    // 373 days, within the years the program predicts: more than one computation takes.
    const auto dayNumber = [](const platform::CivilDate& d) {
        return platform::DaysFromCivil(d.year, d.month, d.day);
    };
    platform::CivilDate first = platform::AddDays(call.today, -kFeedDaysBack);
    platform::CivilDate last = platform::AddDays(call.today, kFeedDaysAhead);
    // With today at 3 January 1901 the start moves from 27 December 1900 to 1 January, leaving 368
    // days.
    if (first.year < 1901) first = {1901, 0, 1};
    if (last.year > 2099) last = {2099, 11, 31};
    std::vector<forecast::DayForecast> days;
    // first advances by the same count that left loses, so the blocks neither overlap nor leave a
    // gap. One failed block gives up the whole feed.
    for (std::int64_t left = dayNumber(last) - dayNumber(first) + 1; left > 0;) {
        const int count = static_cast<int>(std::min<std::int64_t>(left, kMostDays));
        forecast::ForecastResult r = call.engine.Days(place, first, count);
        if (!r.ok) return ProblemPage({400, "no-forecast", r.error, {}});
        for (forecast::DayForecast& d : r.days) days.push_back(std::move(d));
        first = platform::AddDays(first, count);
        left -= count;
    }
    // Zero or a negative number of minutes means no alarm.
    std::string calendar =
        call.engine.TimesIcs(place, days, todayStart,
                             alarmMinutes > 0 ? std::optional<int>(alarmMinutes) : std::nullopt);
    headers.emplace_back("Content-Disposition",
                         "inline; filename=\"veruda-" + Slugify(place.slug) + ".ics\"");
    return {200, "text/calendar; charset=utf-8", headers, std::move(calendar)};
}

}  // namespace veruda::serve
