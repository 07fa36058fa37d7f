/*
 * Renders the home, day, week, month and tide pages. The four pages about a place ask call.engine
 * for their data first and turn a failed result into a 400 problem page; after that they append
 * fragments to one body string in reading order and pass it through PageHtml to HtmlResponse. The
 * small helpers at the top return finished HTML or clock text, which is appended without further
 * escaping, so escaping happens once, where plain text enters the markup. Nothing is kept between
 * requests; the only shared data are the constant name tables.
 */
#include "serve/pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "forecast/day_rating.h"
#include "forecast/day_reasons.h"
#include "forecast/forecast_report.h"
#include "forecast/moon_phase_name.h"
#include "forecast/season_rating.h"
#include "platform/civil_calendar.h"
#include "platform/clock_text.h"
#include "serve/dates.h"
#include "serve/escape.h"
#include "serve/html.h"
#include "tides/station_lookup.h"

namespace veruda::serve {

namespace {

// Indexed by CivilDate::month, which counts from 0: January is 0 and December 11.
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
// Indexed by platform::Weekday, where Sunday is 0; WeekPage relies on the same numbering to step
// back to Sunday.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
// The header row of the month table. Its Sunday-first order has to agree with the count of blank
// cells MonthPage puts before the 1st.
constexpr const char* kShortWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string Number(double value, int decimals) {
    char text[32];
    // The precision comes from the argument, so 1.5 with two decimals gives 1.50. The decimal mark
    // follows the C locale in force; the SVG coordinates built with this need a point, since a
    // comma there separates x from y.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes plain text for both arguments. Passing HTML that is already escaped would escape it twice,
// turning &amp; into &amp;amp;.
std::string Link(const std::string& href, std::string_view text) {
    return "<a href=\"" + HtmlEscape(href) + "\">" + HtmlEscape(text) + "</a>";
}

// An event may be missing on a given day, as moonrise is about once a month, and then a dash
// stands in its place.
std::string Time(const platform::LocalTimeConversion& clock, const forecast::OptionalInstant& t) {
    return t ? platform::ClockMinute(clock, *t) : "—";
}

std::string Times(const platform::LocalTimeConversion& clock,
                  const std::vector<platform::Instant>& ts) {
    // The Moon passes overhead about 24 hours 50 minutes apart, so a day can have no such time at
    // all.
    if (ts.empty()) return "—";
    std::string out;
    for (const platform::Instant t : ts)
        out += (out.empty() ? "" : ", ") + platform::ClockMinute(clock, t);
    return out;
}

std::string Span(const platform::LocalTimeConversion& clock, platform::Instant a,
                 platform::Instant b) {
    return platform::ClockMinute(clock, a) + "–" + platform::ClockMinute(clock, b);
}

// One row: a heading and a cell with an id the browser test reads.
std::string Row(std::string_view heading, std::string_view id, std::string_view html) {
    // Only the heading is escaped. The id and the cell's html go in as they are, so a caller
    // passing plain text has to escape it first, as DayPage does with the twilight line.
    return "<tr><th>" + HtmlEscape(heading) + "</th><td id=\"" + std::string(id) + "\">" +
           std::string(html) + "</td></tr>\n";
}

// Gives, for example, "Sunday 2027-03-14".
std::string DayTitle(const platform::CivilDate& date) {
    return std::string(kWeekdays[platform::Weekday(date.year, date.month, date.day)]) + " " +
           IsoDay(date);
}

std::string MonthTitle(const platform::CivilDate& date) {
    return std::string(kMonthNames[date.month]) + " " + std::to_string(date.year);
}

// Tells whether the day offset days away can be linked to. Checking the year is enough because the
// limits are whole years: from 1 January 1901 an offset of -1 lands in 1900 and is refused.
bool InRange(const platform::CivilDate& date, int offset) {
    const int year = platform::AddDays(date, offset).year;
    return year >= 1901 && year <= 2099;
}

std::string Stars(int stars) {
    return "<span class=\"stars\" title=\"" + std::to_string(stars) + " of 4 stars\">" +
           forecast::StarText(stars) + "</span>";
}

// The slug may be a place's slug or, from StationLine, a NOAA station's id. The result is encoded
// for a URL but not yet escaped for HTML, which is left to the caller.
std::string StationPath(std::string_view slug, const platform::CivilDate& date) {
    return "/station/" + PercentEncode(slug) + "/" + IsoDay(date);
}

std::string PlaceNav(const Engine& engine, const WebPlace& place, const platform::CivilDate& date,
                     bool dayLinks) {
    // WeekPage passes dayLinks as false and so gets no previous and next day. The two links also
    // vanish singly at the ends of the range, so the row does not lead to a day outside it.
    std::string nav = "<nav class=\"steps\">";
    if (dayLinks && InRange(date, -1)) {
        const platform::CivilDate before = platform::AddDays(date, -1);
        nav += "<a rel=\"prev\" id=\"previous-day\" href=\"" +
               HtmlEscape(PlacePath(place.slug, IsoDay(before))) + "\">← " + IsoDay(before) +
               "</a>";
    }
    if (dayLinks && InRange(date, 1)) {
        const platform::CivilDate after = platform::AddDays(date, 1);
        nav += "<a rel=\"next\" id=\"next-day\" href=\"" +
               HtmlEscape(PlacePath(place.slug, IsoDay(after))) + "\">" + IsoDay(after) + " →</a>";
    }
    nav += "<a id=\"day-link\" href=\"" + HtmlEscape(PlacePath(place.slug, IsoDay(date))) +
           "\">Day</a>";
    nav += "<a id=\"week-link\" href=\"" +
           HtmlEscape(PlacePath(place.slug, IsoDay(date) + "/week")) + "\">Week</a>";
    nav += "<a id=\"month-link\" href=\"" + HtmlEscape(PlacePath(place.slug, IsoMonth(date))) +
           "\">" + MonthTitle(date) + "</a>";
    // Asked for the year of the date, because the answer can differ between years.
    if (engine.HasTides(place, date.year))
        nav += "<a id=\"tide-link\" href=\"" + HtmlEscape(StationPath(place.slug, date)) +
               "\">Tides</a>";
    // The ampersand is already written as an entity here: only the slug goes through HtmlEscape,
    // not the whole address.
    nav += "<a href=\"/api/v1/times?place=" + HtmlEscape(PercentEncode(place.slug)) +
           "&amp;date=" + IsoDay(date) + "\">JSON</a>";
    nav += "<a href=\"/feed/" + HtmlEscape(PercentEncode(place.slug)) +
           ".ics\">Calendar feed</a></nav>\n";
    return nav;
}

// The fallback text serves DayPage, which also comes here when the engine reports success but
// returns no day, a case where error may be empty.
platform::HttpResponse ComputeFailure(const std::string& error) {
    return ProblemPage(
        {400, "no-forecast", error.empty() ? "no prediction for this day" : error, {}});
}

std::string TideTable(const platform::LocalTimeConversion& clock,
                      const std::vector<forecast::TideExtreme>& extremes, const std::string& id) {
    // With no extremes there is no table, and so no element with this id on the page.
    if (extremes.empty()) return "<p>No high or low water this day.</p>\n";
    std::string html =
        "<table id=\"" + id + "\"><tr><th>Time</th><th>Water</th><th>Height</th></tr>\n";
    for (const forecast::TideExtreme& e : extremes)
        html += "<tr><td>" + platform::ClockMinute(clock, e.time) + "</td><td>" +
                (e.high ? "high" : "low") + "</td><td>" + Number(e.heightFeet, 2) +
                " ft</td></tr>\n";
    return html + "</table>\n";
}

// The station line as the command line writes it, the station's name a link to its tides.
std::string StationLine(const tides::PlaceStation& noaa, const platform::CivilDate& date) {
    const std::string line = tides::PlaceStationLine(noaa);
    // One of the two station pointers must be set, since the result is dereferenced. DatumNote
    // calls this only with noaa.station set, and DayPage only after testing nearest.station.
    const tides::NoaaStation* station = noaa.station ? noaa.station : noaa.nearest.station;
    const std::string label = tides::StationLabel(*station);
    // The search runs on the plain text, before escaping: a label with an ampersand would change
    // length when escaped, and the offsets used to cut the line would no longer fit.
    const std::size_t at = line.find(label);
    // If the line does not contain the label word for word, the text is shown whole without a
    // link.
    if (at == std::string::npos) return HtmlEscape(line);
    return HtmlEscape(line.substr(0, at)) + Link(StationPath(station->id, date), label) +
           HtmlEscape(line.substr(at + label.size()));
}

// Where the heights come from and what they stand above.
std::string DatumNote(const WebPlace& place, const places::Place& edition,
                      const platform::CivilDate& date) {
    if (edition.noaa.station) {
        // A subordinate station's heights stand on its reference station's datum.
        std::string datum(tides::ReferenceOf(*edition.noaa.station).datum);
        // The reference station's empty datum and the spelled-out name both end up as the form
        // with the abbreviation; any other datum is shown under its own name.
        if (datum.empty() || datum == "Mean Lower Low Water") datum = "Mean Lower Low Water (MLLW)";
        return "<p class=\"muted\" id=\"datum\">" + StationLine(edition.noaa, date) +
               ". Heights in feet above " + HtmlEscape(datum) +
               "; times on the place's clock.</p>\n";
    }
    // With no NOAA station of its own, the note names the place itself and a different height
    // zero.
    return "<p class=\"muted\" id=\"datum\">Station: " + HtmlEscape(place.label) +
           ". Heights in feet above the chart's height zero at the place (the station's height "
           "ratio applied); times on the place's clock.</p>\n";
}

// Gives the vertical limits for a tide curve. The points must not be empty, because front() is
// read at once; both callers test for that.
std::pair<double, double> TideRange(const std::vector<CurvePoint>& points) {
    double low = points.front().value, high = low;
    for (const CurvePoint& p : points) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    // A tenth of the swing is added above and below: heights from -0.5 to 4.5 give limits of -1
    // and 5. The floor of 0.1 keeps a flat curve from yielding equal limits: a steady 2.0 gives
    // 1.9 to 2.1.
    const double pad = std::max(0.1, (high - low) * 0.1);
    return {low - pad, high + pad};
}

}  // namespace

// Draws one curve over the time from start to end and the values from low to high. Elements are
// written back to front, since SVG paints in document order: bands, hour lines, scale, then the
// curve on top. The title is escaped here, but curveClass and the kind of a band are not, so they
// must be plain class names.
std::string CurveSvg(const std::vector<CurvePoint>& points, std::int64_t start, std::int64_t end,
                     double low, double high, const platform::LocalTimeConversion& clock,
                     const char* curveClass, const std::string& title,
                     const std::vector<Band>& bands) {
    // The margins leave a plot 678 wide (720 - 34 - 8) and 152 high (180 - 8 - 20). The viewBox
    // below repeats 720 and 180 as text and must change along with these.
    constexpr double kWidth = 720, kHeight = 180, kLeft = 34, kRight = 8, kTop = 8, kBottom = 20;
    const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
    // Both divisors are kept above zero, so an empty stretch of time or equal limits cannot divide
    // by zero.
    const double span = std::max<double>(1.0, static_cast<double>(end - start));
    const double range = high > low ? high - low : 1.0;
    // Halfway through the day falls at 34 + 0.5 * 678 = 373. Times outside the day are pinned to
    // the left or right edge.
    auto x = [&](platform::Instant t) {
        return kLeft + std::clamp((t - static_cast<double>(start)) / span, 0.0, 1.0) * plotWidth;
    };
    // SVG counts y downwards, so the value is subtracted from high: high lands at 8 and low at
    // 160.
    auto y = [&](double v) { return kTop + std::clamp((high - v) / range, 0.0, 1.0) * plotHeight; };
    std::string svg = "<svg class=\"curve\" viewBox=\"0 0 720 180\" role=\"img\" aria-label=\"" +
                      HtmlEscape(title) + "\"><title>" + HtmlEscape(title) + "</title>\n";
    // Both ends are clamped to the day, so a period running from 23:00 the evening before to 01:00
    // is drawn from the left edge and about 28 units wide on a 24-hour day. One wholly outside the
    // day comes out with no width.
    for (const Band& band : bands)
        svg += "<rect class=\"" + std::string(band.kind) + "\" x=\"" + Number(x(band.start), 1) +
               "\" y=\"" + Number(kTop, 1) + "\" width=\"" +
               Number(std::max(0.0, x(band.end) - x(band.start)), 1) + "\" height=\"" +
               Number(plotHeight, 1) + "\"/>\n";
    // The clock's hours every three hours, found on the clock itself (a day of 23 or 25 hours
    // keeps its marks at the hours the clock shows).
    const platform::LocalDateTime first = clock.ToLocal(start);
    // Hour 24 becomes hour 0 of the following date through the division and the remainder, yet
    // keeps the label 24. On a 23-hour day whose clock jumps before noon, the mark for 12 stands
    // at 11/23 of the width, near 358 instead of 373.
    for (int hour = 0; hour <= 24; hour += 3) {
        const platform::CivilDate date =
            platform::AddDays({first.year, first.month, first.day}, hour / 24);
        const std::int64_t t =
            platform::LocalToUtc(clock, date.year, date.month, date.day, hour % 24, 0);
        // Strictly later than end, so that the closing midnight, which equals end for a whole day,
        // still gets its mark.
        if (t < start || t > end) continue;
        const std::string px = Number(x(t), 1);
        svg += "<line class=\"axis\" x1=\"" + px + "\" x2=\"" + px + "\" y1=\"" + Number(kTop, 1) +
               "\" y2=\"" + Number(kTop + plotHeight, 1) + "\"/><text x=\"" + px + "\" y=\"" +
               Number(kHeight - 6, 1) + "\" text-anchor=\"middle\">" + (hour < 10 ? "0" : "") +
               std::to_string(hour) + "</text>\n";
    }
    // The text's y is its baseline, so the upper label is lowered by 10, from 8 to 18, to stay
    // inside the picture. A range below 10, usual for tides in feet, gets one decimal; an activity
    // scale of 0 to 100 gets none.
    for (const double v : {low, high})
        svg += "<text x=\"2\" y=\"" + Number(y(v) + (v == high ? 10 : 0), 1) + "\">" +
               Number(v, range < 10 ? 1 : 0) + "</text>\n";
    svg += "<line class=\"axis\" x1=\"" + Number(kLeft, 1) + "\" x2=\"" +
           Number(kLeft + plotWidth, 1) + "\" y1=\"" + Number(y(low), 1) + "\" y2=\"" +
           Number(y(low), 1) + "\"/>\n";
    // No points leave an empty list, which draws nothing; the space after the last pair is allowed
    // in SVG.
    svg += "<polyline class=\"" + std::string(curveClass) + "\" points=\"";
    for (const CurvePoint& p : points)
        svg += Number(x(p.time), 1) + "," + Number(y(p.value), 1) + " ";
    svg += "\"/>\n</svg>\n";
    return svg;
}

platform::HttpResponse HomePage(const Call& call) {
    const std::string search = call.target.Get("search");
    // The second form sends its query back to this same page, where it arrives as search and is
    // put back into the field. Without it the results section is left out.
    std::string body = "<h1>Best times for fishing and hunting</h1>\n" + PlaceForm() +
                       "<form class=\"picker\" action=\"/\" method=\"get\">\n<label>Search a name "
                       "<input name=\"search\" maxlength=\"100\" value=\"" +
                       HtmlEscape(search) +
                       "\"></label>\n<button type=\"submit\">Search</button>\n</form>\n";
    if (!search.empty()) {
        const std::vector<Suggestion> found = call.engine.Search(search);
        body += "<h2>Places like “" + HtmlEscape(search) + "”</h2>\n";
        if (found.empty()) body += "<p>No place sounds like that.</p>\n";
        // The list element is written even when nothing was found, so its id is present after any
        // search.
        body += "<ul class=\"places\" id=\"search-results\">\n";
        for (const Suggestion& s : found)
            body += "<li>" + Link(PlacePath(s.slug, IsoDay(call.today)), s.Label()) + "</li>\n";
        body += "</ul>\n";
    }
    body += "<h2>Tide stations</h2>\n<ul class=\"places\">\n";
    for (const Suggestion& s : call.engine.Stations())
        body += "<li>" + Link(PlacePath(s.slug, IsoDay(call.today)), s.Label()) + "</li>\n";
    body += "</ul>\n";
    // The date is passed along, so the list and the count in its summary are those for today.
    const std::vector<Suggestion> noaa = call.engine.NoaaStations(call.today);
    body += "<details id=\"noaa-stations\"><summary>NOAA tide stations (" +
            std::to_string(noaa.size()) + ")</summary>\n<ul class=\"places\">\n";
    // These links come from LinkOf, unlike the other lists on the page, which open today's page
    // through PlacePath.
    for (const Suggestion& s : noaa) body += "<li>" + Link(LinkOf(s), s.Label()) + "</li>\n";
    body += "</ul></details>\n";
    const std::vector<Suggestion> own = call.engine.OwnPlaces();
    // The heading appears only when there is something to list under it.
    if (!own.empty()) {
        body += "<h2>Your own places</h2>\n<ul class=\"places\" id=\"own-places\">\n";
        for (const Suggestion& s : own)
            body += "<li>" + Link(PlacePath(s.slug, IsoDay(call.today)), s.Label()) + "</li>\n";
        body += "</ul>\n";
    }
    body +=
        "<p class=\"muted\">Addresses: /place/NAME/YYYY-MM-DD, /place/NAME/YYYY-MM, "
        "/day?place=&amp;date=, /month?place=&amp;month=, /tide?station=&amp;date=, "
        "/feed/NAME.ics, /api/v1/times?place=&amp;date=&amp;days=.</p>\n";
    return HtmlResponse(200, PageHtml("Veruda", body));
}

platform::HttpResponse DayPage(const Call& call, const WebPlace& place,
                               const platform::CivilDate& date) {
    const forecast::ForecastResult r = call.engine.Days(place, date, 1);
    // The second test guards front() below, which must not be called on an empty vector.
    if (!r.ok || r.days.empty()) return ComputeFailure(r.error);
    // A reference into r, which therefore has to stay alive until the page is built.
    const forecast::DayForecast& d = r.days.front();
    const platform::LocalTimeConversion& clock = call.engine.Clock(place);

    std::string body = "<h1 id=\"place\">" + HtmlEscape(place.label) + "</h1>\n";
    body += "<p class=\"muted\"><span id=\"date\">" + DayTitle(date) + "</span> · " +
            HtmlEscape(forecast::DayZoneLabel(clock, d)) + "</p>\n";
    // The last argument asks for the links to the previous and next day.
    body += PlaceNav(call.engine, place, date, true);
    // The score has no top of 100 that a day could reach: the words and the share of the
    // year's best day (the rating line) say how good it is.
    body += "<div class=\"card\" id=\"rating\">" + Stars(d.stars) + " <span id=\"level\">" +
            HtmlEscape(forecast::LevelText(d.rating)) + "</span>, score <span id=\"score\">" +
            Number(d.score, 1) + "</span> · " + HtmlEscape(forecast::PhaseName(d.phase)) + ", " +
            Number(d.illuminated, 1) + " % lit · Moon nearness " + Number(d.moonNearness, 2);
    body += "<br><span class=\"muted\" id=\"rating-line\">" + HtmlEscape(forecast::RatingLine(d)) +
            "</span>";
    if (!d.reasons.empty()) {
        body += "\n<ul id=\"reasons\">";
        for (const forecast::Reason& reason : d.reasons)
            body += "<li>" + HtmlEscape(reason.text) + "</li>";
        body += "</ul>";
    }
    body += "</div>\n";

    body += "<h2>Best times</h2>\n<table id=\"best\">\n";
    // An empty table would show nothing under its heading, so one row with a dash takes its place.
    if (d.best.empty()) body += "<tr><td>—</td></tr>\n";
    for (const forecast::BestWindow& w : d.best)
        body += "<tr><th>" + platform::ClockMinute(clock, w.peak) + "</th><td>peak " +
                Number(w.score, 0) + "</td><td>" + Span(clock, w.start, w.end) + "</td></tr>\n";
    body += "</table>\n";

    // The separator goes in only once the string has content, and a string still empty after the
    // loop becomes a dash in the row.
    std::string majors, minors;
    for (const forecast::Period& p : d.majors)
        majors += (majors.empty() ? "" : ", ") + Span(clock, p.start, p.end);
    for (const forecast::Period& p : d.minors)
        minors += (minors.empty() ? "" : ", ") + Span(clock, p.start, p.end);
    body += "<h2>Solunar periods</h2>\n<table>\n" +
            Row("Major periods", "majors", majors.empty() ? "—" : majors) +
            Row("Minor periods", "minors", minors.empty() ? "—" : minors) + "</table>\n";

    // Absent when the day has no length to give, which is shown as a dash. Otherwise the minutes
    // are split: 754 becomes 12 h 34 min.
    const auto length = d.DayLengthMinutes();
    body +=
        "<h2>Sun and Moon</h2>\n<table>\n" + Row("Sunrise", "sunrise", Time(clock, d.sunrise)) +
        Row("Sunset", "sunset", Time(clock, d.sunset)) +
        Row("Day length", "day-length",
            length ? std::to_string(*length / 60) + " h " + std::to_string(*length % 60) + " min"
                   : "—") +
        Row("Shooting light", "shooting-light",
            d.shootingStart && d.shootingEnd ? Span(clock, *d.shootingStart, *d.shootingEnd)
                                             : "—") +
        Row("Twilight", "twilight", HtmlEscape(forecast::TwilightLine(clock, d))) +
        Row("Moonrise", "moonrise", Time(clock, d.moonrise)) +
        Row("Moonset", "moonset", Time(clock, d.moonset)) +
        Row("Moon overhead", "moon-overhead", Times(clock, d.moonOverhead)) +
        Row("Moon underfoot", "moon-underfoot", Times(clock, d.moonUnderfoot)) +
        Row("Phase", "phase",
            HtmlEscape(forecast::PhaseName(d.phase)) + ", " + Number(d.illuminated, 1) +
                " % illuminated (Moon % " + Number(d.moonPercent, 1) + ")") +
        "</table>\n";

    // The kinds double as CSS classes in the style sheet. Minors are added last and so paint over
    // majors where the two overlap.
    std::vector<Band> bands;
    for (const forecast::Period& p : d.majors) bands.push_back({p.start, p.end, "major"});
    for (const forecast::Period& p : d.minors) bands.push_back({p.start, p.end, "minor"});
    const std::vector<CurvePoint> activity = call.engine.ActivityCurve(place, date);
    // The scale reaches at least 100, so quiet days can be compared by eye. A higher peak is
    // rounded up to the next 50: 130 gives ceil(2.6) * 50 = 150.
    double top = 100;
    for (const CurvePoint& p : activity) top = std::max(top, p.value);
    body +=
        "<h2>Activity</h2>\n<p class=\"muted\">The chart's curve on its Best scale; majors "
        "and minors shaded.</p>\n" +
        CurveSvg(activity, d.dayStart, d.dayEnd, 0, std::ceil(top / 50) * 50, clock, "activity",
                 "Activity curve of " + IsoDay(date), bands);

    // There are three outcomes: a day with a tide station gets the note, the table and, if there
    // are points, the curve; a place that merely has a nearest NOAA station gets the line naming
    // it; otherwise there is no tide section.
    const places::Place edition = call.engine.Edition(place, date.year);
    if (d.tideStation) {
        body += "<h2>Tides</h2>\n" + DatumNote(place, edition, date) +
                TideTable(clock, d.tides, "tides");
        const std::vector<CurvePoint> tide = call.engine.TideCurve(place, date);
        // TideRange needs at least one point, so the curve is left out when there are none while
        // the table stays.
        if (!tide.empty()) {
            const auto [low, high] = TideRange(tide);
            body += CurveSvg(tide, d.dayStart, d.dayEnd, low, high, clock, "tide",
                             "Tide of " + IsoDay(date) + " in feet");
        }
    } else if (edition.noaa.nearest.station) {
        body += "<h2>Tides</h2>\n<p class=\"muted\" id=\"datum\">" +
                StationLine(edition.noaa, date) + ".</p>\n";
    }
    // Only a place with a selection gets the image, which the browser fetches in a request of its
    // own. The fixed width and height hold its space until it arrives.
    if (place.selection) {
        body +=
            "<h2>Chart</h2>\n<img class=\"chart\" id=\"chart\" width=\"640\" height=\"480\" "
            "alt=\"The prediction chart of the day\" src=\"" +
            HtmlEscape(PlacePath(place.slug, IsoDay(date) + "/chart.png")) + "\">\n";
    }
    return HtmlResponse(200, PageHtml(place.label + ", " + IsoDay(date), body));
}

platform::HttpResponse WeekPage(const Call& call, const WebPlace& place,
                                const platform::CivilDate& date) {
    // Steps back by the weekday's number: Wednesday 17 March 2027 is 3, giving Sunday the 14th.
    platform::CivilDate sunday =
        platform::AddDays(date, -platform::Weekday(date.year, date.month, date.day));
    // 1 January 1901 was a Tuesday, so its Sunday lies in 1900; the table then begins on 1 January
    // itself.
    if (sunday.year < 1901) sunday = {1901, 0, 1};
    // Shortened at the far end of the range: the week of Sunday 27 December 2099 holds five days,
    // up to the 31st.
    int count = 7;
    while (count > 1 && platform::AddDays(sunday, count - 1).year > 2099) --count;
    const forecast::ForecastResult r = call.engine.Days(place, sunday, count);
    if (!r.ok) return ComputeFailure(r.error);
    const platform::LocalTimeConversion& clock = call.engine.Clock(place);
    // The links are given the requested date rather than the Sunday, so Day and Month lead back to
    // where the reader came from.
    std::string body = "<h1>" + HtmlEscape(place.label) + "</h1>\n<p class=\"muted\">The week of " +
                       IsoDay(sunday) + "</p>\n" + PlaceNav(call.engine, place, date, false);
    body +=
        "<table id=\"week\"><tr><th>Day</th><th>Rating</th><th>Sun</th><th>Major "
        "periods</th></tr>\n";
    for (const forecast::DayForecast& d : r.days) {
        std::string majors;
        for (const forecast::Period& p : d.majors)
            majors += (majors.empty() ? "" : ", ") + Span(clock, p.start, p.end);
        body += "<tr><td>" + Link(PlacePath(place.slug, IsoDay(d.date)), DayTitle(d.date)) +
                "</td><td>" + Stars(d.stars) + " " + Number(d.score, 1) + "</td><td>" +
                Time(clock, d.sunrise) + "–" + Time(clock, d.sunset) + "</td><td>" +
                (majors.empty() ? "—" : majors) + "</td></tr>\n";
    }
    body += "</table>\n";
    return HtmlResponse(200, PageHtml(place.label + ", week of " + IsoDay(sunday), body));
}

platform::HttpResponse MonthPage(const Call& call, const WebPlace& place,
                                 const platform::CivilDate& date) {
    // The day of the date is ignored, so any day of a month yields the same page.
    const platform::CivilDate first{date.year, date.month, 1};
    const int days = platform::DaysInMonth(date.year, date.month);
    const forecast::ForecastResult r = call.engine.Days(place, first, days);
    if (!r.ok) return ComputeFailure(r.error);
    std::string body = "<h1>" + HtmlEscape(place.label) +
                       "</h1>\n<p class=\"muted\" id=\"month\">" + MonthTitle(first) +
                       ": day ratings and the Moon's phase</p>\n";
    body += "<nav class=\"steps\">";
    if (first.year > 1901 || first.month > 0) {
        // The day before the 1st always lies in the previous month, whatever its length: from 1
        // March 2027 it is 28 February, which IsoMonth cuts to the month. Only January 1901 has no
        // such link.
        const platform::CivilDate before = platform::AddDays(first, -1);
        body += "<a rel=\"prev\" href=\"" + HtmlEscape(PlacePath(place.slug, IsoMonth(before))) +
                "\">← " + MonthTitle(before) + "</a>";
    }
    if (first.year < 2099 || first.month < 11) {
        // Adding the length of this month to its 1st gives the 1st of the next, with the change of
        // year taken care of.
        const platform::CivilDate after = platform::AddDays(first, days);
        body += "<a rel=\"next\" href=\"" + HtmlEscape(PlacePath(place.slug, IsoMonth(after))) +
                "\">" + MonthTitle(after) + " →</a>";
    }
    body += "<a href=\"/api/v1/month?place=" + HtmlEscape(PercentEncode(place.slug)) +
            "&amp;month=" + IsoMonth(first) + "\">JSON</a></nav>\n";
    body += "<table class=\"month\" id=\"calendar\"><tr>";
    for (const char* name : kShortWeekdays) body += std::string("<th>") + name + "</th>";
    body += "</tr>\n<tr>";
    // The weekday of the 1st is also the number of blank cells before it: March 2027 begins on a
    // Monday, so there is one.
    const int lead = platform::Weekday(first.year, first.month, 1);
    for (int i = 0; i < lead; ++i) body += "<td></td>";
    int column = lead;
    for (const forecast::DayForecast& d : r.days) {
        // A new row is opened only when another day is waiting, so a month that ends on a Saturday
        // leaves no empty row behind it.
        if (column == 7) {
            body += "</tr>\n<tr>";
            column = 0;
        }
        // Both the phase's name and its one-character mark are written; the style sheet shows the
        // name on wide screens and the mark on narrow ones. The title keeps the full name
        // available on the mark.
        body += "<td><a href=\"" + HtmlEscape(PlacePath(place.slug, IsoDay(d.date))) +
                "\" data-date=\"" + IsoDay(d.date) + "\"><span class=\"day\">" +
                std::to_string(d.date.day) + "</span><br>" + Stars(d.stars) +
                "<br><span class=\"phase\">" + HtmlEscape(forecast::PhaseName(d.phase)) +
                "</span><span class=\"mark\" title=\"" + HtmlEscape(forecast::PhaseName(d.phase)) +
                "\">" + std::string(1, forecast::PhaseMark(d.phase)) + "</span></a></td>";
        ++column;
    }
    // Fills the last week to seven cells: March 2027 uses 1 + 31 = 32, four into the fifth row, so
    // three blanks follow.
    for (; column < 7; ++column) body += "<td></td>";
    body += "</tr>\n</table>\n";
    return HtmlResponse(200, PageHtml(place.label + ", " + MonthTitle(first), body));
}

platform::HttpResponse TidePage(const Call& call, const WebPlace& place,
                                const platform::CivilDate& date, int days) {
    const forecast::TideDaysResult r = call.engine.TideDays(place, date, days);
    if (!r.ok) return ComputeFailure(r.error);
    const platform::LocalTimeConversion& clock = call.engine.Clock(place);
    // The note is made once, from the first day's date and year, and stands for all the days
    // listed below it.
    std::string body = "<h1>Tides at " + HtmlEscape(place.label) + "</h1>\n" +
                       DatumNote(place, call.engine.Edition(place, date.year), date);
    body += "<nav class=\"steps\">";
    // These links move by one day, not by the number of days shown, and carry no day count; the
    // JSON link does.
    if (InRange(date, -1))
        body += "<a rel=\"prev\" href=\"/station/" + HtmlEscape(PercentEncode(place.slug)) + "/" +
                IsoDay(platform::AddDays(date, -1)) + "\">← earlier</a>";
    if (InRange(date, 1))
        body += "<a rel=\"next\" href=\"/station/" + HtmlEscape(PercentEncode(place.slug)) + "/" +
                IsoDay(platform::AddDays(date, 1)) + "\">later →</a>";
    body += "<a href=\"" + HtmlEscape(PlacePath(place.slug, IsoDay(date))) + "\">The day</a>";
    body += "<a href=\"/api/v1/tide?station=" + HtmlEscape(PercentEncode(place.slug)) +
            "&amp;date=" + IsoDay(date) + "&amp;days=" + std::to_string(days) +
            "\">JSON</a></nav>\n";
    for (std::size_t i = 0; i < r.days.size(); ++i) {
        const forecast::TideDay& day = r.days[i];
        // The date is part of the id because several tables can share the page, and ids must be
        // unique.
        body += "<h2>" + DayTitle(day.date) + "</h2>\n" +
                TideTable(clock, day.extremes, "tides-" + IsoDay(day.date));
        // Only the first day gets a curve; the days after it have their tables alone.
        if (i == 0) {
            const std::vector<CurvePoint> tide = call.engine.TideCurve(place, day.date);
            if (!tide.empty()) {
                const auto [low, high] = TideRange(tide);
                // The right edge is the next midnight on the place's clock, not the start plus
                // 86400 seconds, so a day of 23 or 25 hours fills the width exactly.
                const platform::CivilDate next = platform::AddDays(day.date, 1);
                body += CurveSvg(
                    tide, platform::LocalToUtc(clock, day.date.year, day.date.month, day.date.day),
                    platform::LocalToUtc(clock, next.year, next.month, next.day), low, high, clock,
                    "tide", "Tide of " + IsoDay(day.date) + " in feet");
            }
        }
    }
    return HtmlResponse(200, PageHtml("Tides at " + place.label, body));
}

}  // namespace veruda::serve
