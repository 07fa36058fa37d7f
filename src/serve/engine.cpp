/*
 * Finds the place a web request means and produces the documents, curves and chart images for it.
 * The constructor builds the place list and its slugs once, in parallel vectors; the Find methods
 * turn text into a WebPlace or a Problem with suggestions. Documents take the command line's
 * route: Render and Places fill in query words, and Answer resolves them and calls the report
 * layer. Days, the curves and the chart call the computing code directly. Wherever a year matters,
 * the place is first adapted to that year's edition, which decides the tide station used.
 */
#include "serve/engine.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "astro/civil_day.h"
#include "astro/day_events.h"
#include "bgi/framebuffer.h"
#include "chart/render_chart.h"
#include "forecast/ics_writer.h"
#include "forecast/tide_extremes.h"
#include "image/png_writer.h"
#include "places/coordinates.h"
#include "places/current_place.h"
#include "places/gazetteer.h"
#include "places/selection.h"
#include "platform/clock_text.h"
#include "platform/text_codec.h"
#include "report/render.h"
#include "serve/dates.h"
#include "tides/station_tide.h"

namespace veruda::serve {

namespace {

// The cast to unsigned char is needed because tolower is undefined for the negative values a plain
// char can have with bytes above 127.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Entry names are stored in code page 437, so they are converted before they reach a page or a
// slug.
std::string LabelOf(const places::PlaceEntry& entry) {
    return platform::Cp437ToUtf8(places::StripLeadingDot(entry.name));
}

constexpr int kEditionOf1994 = 1994;

Problem MakeProblem(int status, std::string code, std::string message) {
    return {status, std::move(code), std::move(message), {}};
}

// "32.47,-86.46" or "3228,8628": two numbers and one comma; nothing for anything else.
std::optional<std::pair<std::string_view, std::string_view>> CoordinatePair(std::string_view t) {
    // Exactly one comma is required, so a name with two commas goes on to the name search.
    const std::size_t comma = t.find(',');
    if (comma == std::string_view::npos || t.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    // Tests the characters and not the number: "1-2" passes here and is left to ResolvePosition to
    // judge. Letters fail, so "Springfield, IL" is still treated as a name. A part that is empty
    // or all spaces fails too.
    auto numeric = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        if (s.empty()) return false;
        return std::all_of(s.begin(), s.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ' ';
        });
    };
    const std::string_view a = t.substr(0, comma), b = t.substr(comma + 1);
    if (!numeric(a) || !numeric(b)) return std::nullopt;
    // The two parts are views into t, so the caller's string must stay alive while they are used.
    return std::make_pair(a, b);
}

// A NOAA station as a suggestion, linking to its tide page (of date, or of today).
Suggestion StationSuggestion(const tides::NoaaStation& station, const platform::CivilDate* date) {
    const std::string id(station.id);
    // Carries a link of its own, unlike the suggestions for places, where the link is left empty
    // and the slug has to serve.
    return {tides::StationLabel(station), "", id,
            "/station/" + id + (date ? "/" + IsoDay(*date) : "")};
}

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

// Runs of other characters become one dash, written when the next letter or digit arrives, so none
// stands at either end: "St. Mary's" gives "st-mary-s". Bytes outside ASCII count as separators,
// so a name without ASCII letters or digits gives an empty slug.
std::string Slugify(std::string_view text) {
    std::string out;
    bool dash = false;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) && b < 0x80) {
            if (dash && !out.empty()) out += '-';
            dash = false;
            out += static_cast<char>(std::tolower(b));
        } else {
            dash = true;
        }
    }
    return out;
}

Engine::Engine(places::SpecialPlaces special, const ZoneClocks& clocks)
    : special_(std::move(special)), clocks_(clocks) {
    // The order of entries_ is fixed from here on: slugs_[i] belongs to entries_[i], and the
    // lookups depend on that.
    entries_ = places::AllPlaceEntries(places::BuiltinGazetteer(), special_);
    // A place's slug is its name where no other place shares it, else its name and area,
    // else its indices.
    std::unordered_map<std::string, int> nameCount, fullCount;
    std::vector<std::string> names, fulls;
    // All names are counted before any slug is chosen, since whether a name is unique is not known
    // until the last entry has been seen.
    for (const places::PlaceEntry& entry : entries_) {
        names.push_back(Slugify(LabelOf(entry)));
        fulls.push_back(Slugify(LabelOf(entry) + " " + platform::Cp437ToUtf8(entry.areaName)));
        ++nameCount[names.back()];
        ++fullCount[fulls.back()];
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Two places that both slug to "salem" each get the longer form with the area. If those
        // collide too, or are empty, the selection's indices are used.
        if (!names[i].empty() && nameCount[names[i]] == 1)
            slugs_.push_back(names[i]);
        else if (!fulls[i].empty() && fullCount[fulls[i]] == 1)
            slugs_.push_back(fulls[i]);
        else
            slugs_.push_back(places::SelectionText(entries_[i].selection));
    }
}

// Finds the entry by its selection, because the name may be shared. Each call walks the list from
// the start.
std::string Engine::SlugOf(const places::PlaceEntry& entry) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].selection == entry.selection) return slugs_[i];
    return places::SelectionText(entry.selection);
}

WebPlace Engine::PlaceOf(const places::PlaceEntry& entry) const {
    places::Locations locations;
    locations.specialPlaces = special_;
    locations.selection = entry.selection;
    // Fills locations from the selection set above, so it must run before the forecast place is
    // taken from it.
    locations.LoadCurrentPlace();
    WebPlace place;
    place.forecast = places::PlaceOf(locations);
    place.label = LabelOf(entry);
    place.slug = SlugOf(entry);
    place.selection = entry.selection;
    // The word Render later hands to the query layer, which finds the place again from it.
    place.placeWord = places::SelectionText(entry.selection);
    return place;
}

// Sets stationWord and no selection. The first makes the 1994 checks refuse the place, the second
// makes ChartPng refuse it.
WebPlace Engine::StationPlace(const tides::NoaaStation& station) const {
    WebPlace place;
    place.forecast = places::NoaaStationPlace(station);
    place.label = std::string(station.name);
    place.slug = std::string(station.id);
    place.stationWord = place.slug;
    return place;
}

std::vector<Suggestion> Engine::SuggestionsOf(
    const std::vector<places::PlaceEntry>& entries) const {
    std::vector<Suggestion> out;
    for (const places::PlaceEntry& entry : entries)
        out.push_back({LabelOf(entry), platform::Cp437ToUtf8(entry.areaName), SlugOf(entry), {}});
    return out;
}

// Tries the exact readings first: a coordinate pair, a station id, a slug, and then the name
// search. The order matters where a text fits several of them. The time zone is used for
// coordinates alone.
PlaceLookup Engine::FindPlace(std::string_view text, std::string_view timeZone) const {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return {std::nullopt, MakeProblem(400, "no-place", "give a place")};
    if (trimmed.size() > 100)
        return {std::nullopt, MakeProblem(400, "bad-place", "a place name is at most 100 bytes")};
    if (const auto pair = CoordinatePair(trimmed))
        return FindCoordinates(pair->first, pair->second, timeZone);
    if (const tides::NoaaStation* station = tides::StationById(trimmed))
        return {StationPlace(*station), {}};
    // The slugs are in small letters, so folding the text lets "Salem" match the slug "salem".
    const std::string slug = Lower(trimmed);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (slugs_[i] == slug) return {PlaceOf(entries_[i]), {}};
    const places::PlaceResolution found =
        places::ResolvePlace(trimmed, places::BuiltinGazetteer(), special_);
    if (found.ok) {
        // If the selection has no entry, the text goes on to the unknown-place answer at the end.
        const auto entry = places::EntryAt(found.selection, places::BuiltinGazetteer(), special_);
        if (entry) return {PlaceOf(*entry), {}};
    }
    if (found.kind == places::PlaceResolution::Kind::kAmbiguous) {
        std::vector<places::PlaceEntry> same;
        // Compares both the converted label and the stored name, so an entry is found with or
        // without the leading dot and the conversion.
        for (const places::PlaceEntry& entry : entries_)
            if (Lower(LabelOf(entry)) == slug || Lower(entry.name) == slug) same.push_back(entry);
        Problem problem = MakeProblem(400, "ambiguous-place",
                                      "several places are named " + trimmed + "; choose one");
        problem.suggestions = SuggestionsOf(same);
        return {std::nullopt, problem};
    }
    Problem problem = MakeProblem(404, "unknown-place", "no place is named " + trimmed);
    problem.suggestions =
        SuggestionsOf(places::SuggestPlaces(trimmed, places::BuiltinGazetteer(), special_));
    return {std::nullopt, problem};
}

// A station match wins, then an ambiguous station, then a place of that name. The station error is
// given when none of these fits.
PlaceLookup Engine::FindStation(std::string_view text) const {
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return {std::nullopt, MakeProblem(400, "no-station", "give station=ID or NAME")};
    if (trimmed.size() > 100)
        return {std::nullopt, MakeProblem(400, "bad-station", "a station is at most 100 bytes")};
    // Looks by id or name; the error text of this result is reused below when no station is found.
    const tides::StationLookup found = tides::FindStation(trimmed);
    if (found.station) return {StationPlace(*found.station), {}};
    // The command line's message lists the stations; here they come as suggestions.
    std::string message = found.error.substr(0, found.error.find('\n'));
    // The longer ending comes first: "no match; did you mean:" is cut to "no match". With the
    // order reversed, the colon would go and leave "; did you mean" behind.
    for (const std::string_view tail : {"; did you mean:", ":"})
        if (message.size() >= tail.size() &&
            message.compare(message.size() - tail.size(), tail.size(), tail) == 0)
            message.resize(message.size() - tail.size());
    // Passes no date, so the links lead to the station's page for today.
    auto listed = [](const std::vector<const tides::NoaaStation*>& stations) {
        std::vector<Suggestion> out;
        for (const tides::NoaaStation* s : stations) out.push_back(StationSuggestion(*s, nullptr));
        return out;
    };
    if (!found.candidates.empty()) {
        Problem problem = MakeProblem(400, "ambiguous-station", message);
        problem.suggestions = listed(found.candidates);
        return {std::nullopt, problem};
    }
    // The text may name a place that is not a station. An ambiguous place is passed on as well,
    // because its list of choices helps more than an unknown station would.
    PlaceLookup place = FindPlace(trimmed);
    if (place.place || place.problem.code == "ambiguous-place") return place;
    Problem problem = MakeProblem(404, "unknown-station", message);
    problem.suggestions = listed(found.suggestions);
    return {std::nullopt, problem};
}

// ResolvePosition judges the numbers and settles the time zone; a refusal comes back with its own
// message.
PlaceLookup Engine::FindCoordinates(std::string_view latitude, std::string_view longitude,
                                    std::string_view timeZone) const {
    const places::PositionResult at = places::ResolvePosition(
        Trim(latitude), Trim(longitude), Trim(timeZone), places::BuiltinGazetteer());
    if (!at.ok) return {std::nullopt, MakeProblem(400, "bad-coordinates", at.error)};
    WebPlace place;
    place.forecast = places::CoordinatesPlace({at.latitude, at.longitude, at.timeZone});
    place.label = forecast::PlaceLabel(place.forecast);
    // The words are kept as typed, trimmed of spaces, so that Render can have the query layer
    // resolve them again to the same position.
    place.slug = Trim(latitude) + "," + Trim(longitude);
    place.latitudeWord = Trim(latitude);
    place.longitudeWord = Trim(longitude);
    place.timeZoneWord = Trim(timeZone);
    return {place, {}};
}

// Asks for up to 20 suggestions; text without a match is no error here.
std::vector<Suggestion> Engine::Search(std::string_view text) const {
    return SuggestionsOf(
        places::SuggestPlaces(Trim(text), places::BuiltinGazetteer(), special_, 20));
}

// The stations of the program's own place list, not those of NOAA's table, which NoaaStations
// gives.
std::vector<Suggestion> Engine::Stations() const {
    std::vector<places::PlaceEntry> stations;
    for (const places::PlaceEntry& entry : entries_)
        if (places::IsTideStation(entry.selection)) stations.push_back(entry);
    return SuggestionsOf(stations);
}

std::vector<Suggestion> Engine::NoaaStations(const platform::CivilDate& date) const {
    std::vector<Suggestion> out;
    for (const tides::NoaaStation& s : tides::StationTable())
        out.push_back(StationSuggestion(s, &date));
    return out;
}

std::vector<Suggestion> Engine::NearestStations(const WebPlace& place,
                                                const platform::CivilDate& date,
                                                std::size_t count) const {
    // Degrees and minutes in one number: 8628 is 86 + 28/60 = 86.4667. It counts west as positive,
    // so the longitude is negated for the search.
    const auto degrees = [](int v) { return v / 100 + (v % 100) / 60.0; };
    std::vector<Suggestion> out;
    for (const tides::StationDistance& d :
         tides::NearestStations(degrees(place.forecast.coordinates.latitude),
                                -degrees(place.forecast.coordinates.longitude), count))
        out.push_back(StationSuggestion(*d.station, &date));
    return out;
}

places::Place Engine::Edition(const WebPlace& place, int year) const {
    return forecast::ForEdition(place.forecast, year);
}

bool Engine::HasTides(const WebPlace& place, int year) const {
    // NOAA's stations are the current edition's; the 1994 edition has its seven.
    if (!place.stationWord.empty() && year == kEditionOf1994) return false;
    // Asked of the edition's place, because a place may have tides in one edition and none in the
    // other.
    return forecast::HasTide(Edition(place, year));
}

std::vector<Suggestion> Engine::OwnPlaces() const {
    std::vector<places::PlaceEntry> own;
    for (const places::PlaceEntry& entry : entries_)
        if (entry.areaName == places::SpecialPlacesAreaName) own.push_back(entry);
    return SuggestionsOf(own);
}

const platform::LocalTimeConversion& Engine::Clock(const WebPlace& place) const {
    return clocks_.ForZone(place.forecast.coordinates.timeZone);
}

namespace {

// The place as the edition of the days' year predicts it (the current edition's NOAA tides).
template <class Day>
places::Place EditionOf(const WebPlace& place, const std::vector<Day>& days) {
    // The first day's year decides for the whole run. With no days there is no year to go by, so
    // the place is used as it is.
    return days.empty() ? place.forecast
                        : forecast::ForEdition(place.forecast, days.front().date.year);
}

}  // namespace

// A station place is refused for 1994 before anything is computed. The scores come from the same
// store that Answer gives the report layer, so pages and documents share it.
forecast::ForecastResult Engine::Days(const WebPlace& place, const platform::CivilDate& first,
                                      int count) const {
    if (!place.stationWord.empty() && first.year == kEditionOf1994)
        return {false, std::string(kNoaaNotIn1994), {}};
    // The edition follows the first day even when the run passes into another year.
    return scores_.Days(forecast::ForEdition(place.forecast, first.year), first, count);
}

forecast::TideDaysResult Engine::TideDays(const WebPlace& place, const platform::CivilDate& first,
                                          int count) const {
    if (!place.stationWord.empty() && first.year == kEditionOf1994) {
        forecast::TideDaysResult refused;
        refused.error = kNoaaNotIn1994;
        return refused;
    }
    return forecast::ComputeTideDays(forecast::ForEdition(place.forecast, first.year), first, count,
                                     Clock(place));
}

Engine::Document Engine::Render(query::Mode mode, query::Format format, const WebPlace& place,
                                const platform::CivilDate& first, int days,
                                const platform::CivilDate& today) const {
    // The words are those of a command line, so a document from the server passes the same checks
    // as one made there. Words the place does not use stay empty.
    query::Words words;
    words.mode = mode;
    words.format = std::string(query::FormatName(format));
    words.place = place.placeWord;
    words.latitude = place.latitudeWord;
    words.longitude = place.longitudeWord;
    words.timeZone = place.timeZoneWord;
    words.station = place.stationWord;
    // A month is named by month alone, so days is ignored in this branch.
    if (mode == query::Mode::kMonth) {
        words.month = IsoMonth(first);
    } else {
        words.date = IsoDay(first);
        words.days = std::to_string(days);
    }
    return Answer(words, today, "no-forecast");
}

Engine::Document Engine::Places(std::string_view search, const platform::CivilDate& today) const {
    query::Words words;
    words.mode = query::Mode::kPlaces;
    words.format = std::string(query::FormatName(query::Format::kJson));
    words.search = Trim(search);
    return Answer(words, today, "no-match");
}

Engine::Document Engine::Answer(const query::Words& words, const platform::CivilDate& today,
                                const char* failureCode) const {
    // The special places go in with the words, so the resolver knows the same places as this
    // engine.
    const query::Result<query::Query> q = query::ResolveQuery(words, today, {special_});
    // An error in the words is put into a report result, so that it shares one path with the
    // errors of rendering below.
    const query::Result<report::Report> r =
        q ? report::Render(q.value(), words.mode, q.value().format, scores_)
          : query::Result<report::Report>(q.error());
    if (r) return {r.value().bytes, r.value().mediaType, std::nullopt};
    const query::Error& e = r.error();
    // Usage errors, and any kind not named here, become 400.
    const int status = e.kind == query::Error::Kind::kNotFound  ? 404
                       : e.kind == query::Error::Kind::kFailure ? 500
                                                                : 400;
    // The code is the same for every kind of error; the status and the message tell them apart.
    return {"", "", Problem{status, failureCode, e.message, {}}};
}

std::string Engine::TimesIcs(const WebPlace& place, const std::vector<forecast::DayForecast>& days,
                             std::int64_t stamp, std::optional<int> alarmMinutes) const {
    return forecast::TimesIcs(EditionOf(place, days), days, Clock(place), stamp, alarmMinutes);
}

// Gives one point for each step the day is rated on. The list is empty when the day or its curve
// cannot be computed, which callers have to allow for.
std::vector<CurvePoint> Engine::ActivityCurve(const WebPlace& place,
                                              const platform::CivilDate& date) const {
    astro::AstroCaches caches;
    const platform::LocalTimeConversion& clock = Clock(place);
    std::vector<CurvePoint> points;
    const places::Place edition = Edition(place, date.year);
    const std::vector<astro::EditionDay> days =
        astro::ComputeEditionDays(edition.coordinates, date, 1, clock, caches);
    if (days.size() != 1) return points;
    // The curve the day is rated on, from the same events and the same tide (the edition's
    // station: NOAA's within reach in the current edition) as the forecast's.
    const forecast::TideDayRequest tide = forecast::TideRequestOf(edition);
    // A null tide means a place without tides. Otherwise the pointer refers to the local request,
    // which lives until the curve has been computed.
    const std::optional<forecast::DayCurve> curve =
        forecast::ComputeDayCurve(days.front().window, clock, date.year, date.month, date.day,
                                  forecast::HasTide(edition) ? &tide : nullptr);
    if (!curve) return points;
    // The last step is included, and best is indexed by the step's own number and not by its
    // distance from firstStep.
    for (int step = curve->firstStep; step <= curve->lastStep; ++step)
        points.push_back({static_cast<std::int64_t>(curve->StepTime(step)),
                          curve->best[static_cast<std::size_t>(step)]});
    return points;
}

// A height every 360 seconds from local midnight to the next, both ends included. A day of 24
// hours gives 86400 / 360 + 1 = 241 points, one of 23 hours 231.
std::vector<CurvePoint> Engine::TideCurve(const WebPlace& place,
                                          const platform::CivilDate& date) const {
    std::vector<CurvePoint> points;
    const platform::LocalTimeConversion& clock = Clock(place);
    const platform::CivilDate next = platform::AddDays(date, 1);
    // Both ends are converted from local time separately, so a day on which the clocks change gets
    // its true length.
    const std::int64_t start = platform::LocalToUtc(clock, date.year, date.month, date.day);
    const std::int64_t end = platform::LocalToUtc(clock, next.year, next.month, next.day);
    // The current edition's NOAA station where the days' tides come from it, as the high and
    // low waters do; else the chart's station constants.
    const places::Place edition = forecast::ForEdition(place.forecast, date.year);
    if (edition.noaa.station) {
        tides::StationTide tide(*edition.noaa.station);
        for (std::int64_t t = start; t <= end; t += 360)
            points.push_back({t, tide.HeightAt(static_cast<double>(t))});
        return points;
    }
    // A place with neither kind of station has no curve, and the empty list says so.
    if (!place.forecast.station) return points;
    forecast::HarmonicTide tide;
    // The tide must be prepared for the date before any height is asked of it; note the order of
    // month, day and year.
    if (!tide.Prepare(*place.forecast.station, place.forecast.timeDifference, date.month, date.day,
                      date.year, clock))
        return points;
    // heightRatio is in hundredths: a ratio of 90 multiplies each height by 0.9.
    for (std::int64_t t = start; t <= end; t += 360)
        points.push_back(
            {t, tide.HeightAt(static_cast<double>(t)) * place.forecast.heightRatio / 100.0});
    return points;
}

std::vector<std::uint8_t> Engine::ChartPng(const WebPlace& place, const platform::CivilDate& date,
                                           std::string& error) const {
    // Places given by coordinates or by a NOAA station have no selection, which the chart needs to
    // load its place.
    if (!place.selection) {
        error = "the chart is drawn for the places of the lists, not for bare coordinates";
        return {};
    }
    places::Locations locations;
    locations.specialPlaces = special_;
    locations.selection = *place.selection;
    locations.LoadCurrentPlace();
    bgi::Framebuffer image;
    // No chart mode is named, and the screen has 480 lines.
    chart::ChartRequest request{date, std::nullopt, 480};
    // Sets error on every call, to an empty string on success, so the caller need not clear it
    // first.
    error = chart::RenderChartImage(locations, request, Clock(place), image);
    if (!error.empty()) return {};
    std::vector<std::uint8_t> png = image::EncodePng(image);
    if (png.empty()) error = "the PNG encoder failed";
    return png;
}

}  // namespace veruda::serve
