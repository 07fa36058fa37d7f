#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "places/coordinates.h"
#include "places/current_place.h"
#include "places/nearest_station.h"
#include "places/place_resolver.h"
#include "platform/zone_local_time.h"
#include "query/query.h"
#include "tides/station_lookup.h"

namespace veruda::query {

namespace {

constexpr int kFirstYear = 1901, kLastYear = 2099;
constexpr int kMostDays = 366;

bool ParseNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

bool TakesCoordinates(Mode mode) {
    return mode == Mode::kEvents || mode == Mode::kTimes || mode == Mode::kMonth;
}

std::string Lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// "sunday" (or "sun") to "saturday" ("sat"), in lower case: 0 to 6; else nothing.
std::optional<int> WeekdayWord(const std::string& lower) {
    static constexpr std::string_view kNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                  "thursday", "friday", "saturday"};
    for (int d = 0; d < 7; ++d)
        if (lower == kNames[d] || (lower.size() == 3 && kNames[d].substr(0, 3) == lower)) return d;
    return std::nullopt;
}

// "2026-1-2" into its numbers: 1 to 3 parts of digits between hyphens.
std::vector<std::string_view> DateParts(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t hyphen = text.find('-', at);
        parts.push_back(text.substr(at, hyphen - at));
        if (hyphen == std::string_view::npos) return parts;
        at = hyphen + 1;
    }
}

// The day of --date in the year of the date itself, else of the forecast year: MM-DD,
// YYYY-MM-DD (the month and day with one digit or two), today, tomorrow, or a weekday's
// name, the next such day from today on (today itself when it is that day).
Result<platform::CivilDate> ResolveDay(const Words& words, const platform::CivilDate& today) {
    const Result<int> forecastYear = ResolveYear(words, today);
    if (!forecastYear) return forecastYear.error();
    int year = forecastYear.value();
    const std::string& text = words.date;
    // The words in any letter case.
    const std::string word = Lowered(text);
    const std::optional<int> weekday = WeekdayWord(word);
    if (word == "today" || word == "tomorrow" || weekday) {
        // Today's date in the forecast year (29 February of a leap year asked for in a common
        // year: the last day of February), then the days ahead.
        const platform::CivilDate base{
            year, today.month, std::min(today.day, platform::DaysInMonth(year, today.month))};
        int ahead = word == "tomorrow" ? 1 : 0;
        if (weekday)
            ahead = (*weekday - platform::Weekday(base.year, base.month, base.day) + 7) % 7;
        platform::CivilDate day = platform::AddDays(base, ahead);
        // The last year has no next one: its last day stands.
        if (day.year > kLastYear) day = {kLastYear, 11, 31};
        return day;
    }
    const std::vector<std::string_view> parts = DateParts(text);
    const bool withYear = parts.size() == 3;
    int month = 0, dayOfMonth = 0;
    auto shortNumber = [](std::string_view part, int& value) {
        return !part.empty() && part.size() <= 2 && ParseNumber(part, value);
    };
    if ((parts.size() != 2 && !withYear) || (withYear && parts[0].size() != 4) ||
        !shortNumber(parts[withYear ? 1 : 0], month) ||
        !shortNumber(parts[withYear ? 2 : 1], dayOfMonth))
        return UsageError(
            "--date must be MM-DD, YYYY-MM-DD, today, tomorrow or a weekday's name (got " + text +
            ")");
    if (withYear) {
        int dateYear = 0;
        if (!ParseNumber(parts[0], dateYear) || dateYear < kFirstYear || dateYear > kLastYear)
            return UsageError("--date " + text + ": the year must be from 1901 to 2099");
        if (!words.year.empty() && dateYear != year)
            return UsageError("--date " + text + " and --year " + std::to_string(year) +
                              " disagree");
        year = dateYear;
    }
    --month;
    if (month < 0 || month > 11 || dayOfMonth < 1 ||
        dayOfMonth > platform::DaysInMonth(year, month))
        return UsageError("--date " + text + " is not a day of " + std::to_string(year));
    return platform::CivilDate{year, month, dayOfMonth};
}

// --month MM or YYYY-MM (the month with one digit or two), or today's month in the forecast
// year: its first day.
Result<platform::CivilDate> ResolveMonth(const Words& words, const platform::CivilDate& today) {
    const Result<int> year = ResolveYear(words, today);
    if (!year) return year.error();
    const std::string& text = words.month;
    if (text.empty()) return platform::CivilDate{year.value(), today.month, 1};
    const std::vector<std::string_view> parts = DateParts(text);
    const bool withYear = parts.size() == 2;
    int y = year.value(), m = 0;
    const std::string_view monthPart = parts.back();
    if (parts.size() > 2 || monthPart.empty() || monthPart.size() > 2 ||
        !ParseNumber(monthPart, m) || m < 1 || m > 12 ||
        (withYear &&
         (parts[0].size() != 4 || !ParseNumber(parts[0], y) || y < kFirstYear || y > kLastYear)))
        return UsageError("--month must be MM or YYYY-MM, a month of 1901 to 2099 (got " + text +
                          ")");
    if (withYear && !words.year.empty() && y != year.value())
        return UsageError("--month " + text + " and --year " + std::to_string(year.value()) +
                          " disagree");
    return platform::CivilDate{y, m - 1, 1};
}

places::Place PlaceAt(const places::Selection& selection, places::Locations& locations) {
    locations.selection = selection;
    locations.LoadCurrentPlace();
    return places::PlaceOf(locations);
}

// A place of the pick lists by name, "Name, Area" or R,A,P.
Result<places::Place> ResolveNamedPlace(const std::string& text,
                                        const places::SpecialPlaces& special) {
    places::Locations locations;
    locations.specialPlaces = special;
    const places::PlaceResolution found =
        places::ResolvePlace(text, *locations.gazetteer, locations.specialPlaces);
    if (!found.ok) {
        // A shared name is a question of how to ask; an unknown one found nothing.
        const bool shared = found.kind == places::PlaceResolution::Kind::kAmbiguous;
        return Error{shared ? Error::Kind::kUsage : Error::Kind::kNotFound, found.error,
                     shared ? found.candidates : found.suggestions};
    }
    return PlaceAt(found.selection, locations);
}

Result<places::Place> ResolvePlaceWords(const Words& asked, const UserPlaces& user) {
    Words words = asked;
    const bool tide = words.mode == Mode::kTideSteps || words.mode == Mode::kTideExtremes;
    if (tide && !words.near.empty()) words.place = words.near;
    // A position alone needs no zone to find its tide station: Central time unless given.
    if (tide && words.place.empty() && words.timeZone.empty() &&
        (!words.latitude.empty() || !words.longitude.empty()))
        words.timeZone = "6";
    const bool coordinates =
        (TakesCoordinates(words.mode) || tide) &&
        (!words.latitude.empty() || !words.longitude.empty() || !words.timeZone.empty());
    // A name and coordinates together leave the place in doubt.
    if (!words.place.empty() && coordinates)
        return UsageError("give --place or --lat/--lon, not both");
    if (!words.place.empty()) return ResolveNamedPlace(words.place, user.special);
    if (!coordinates) {
        // The place the profile saved, when there is one.
        places::Locations locations;
        locations.specialPlaces = user.special;
        if (user.saved &&
            places::IsValidSelection(*user.saved, *locations.gazetteer, locations.specialPlaces))
            return PlaceAt(*user.saved, locations);
        std::string message = "give --place SEL";
        if (!user.profileName.empty())
            message += " (no place is saved in " + user.profileName + " yet)";
        return UsageError(message);
    }
    if (words.latitude.empty() || words.longitude.empty())
        return UsageError("give --place SEL, or --lat LAT --lon LON [--tz ZONE]");
    const places::PositionResult at = places::ResolvePosition(
        words.latitude, words.longitude, words.timeZone, places::BuiltinGazetteer());
    if (!at.ok) return UsageError(at.error);
    return places::CoordinatesPlace({at.latitude, at.longitude, at.timeZone});
}

// A whole number of the given range, or the message "--name must be ...".
Result<int> Number(const std::string& text, const char* name, int lowest, int highest) {
    int value = 0;
    if (!ParseNumber(text, value) || value < lowest || value > highest)
        return UsageError(std::string(name) + " must be a number from " + std::to_string(lowest) +
                          " to " + std::to_string(highest) + " (got " + text + ")");
    return value;
}

Result<Format> FormatOf(const Words& words) {
    const std::vector<std::string> names = FormatNames(words.mode);
    if (words.format.empty()) return *ParseFormat(names.front());
    const std::optional<Format> format = ParseFormat(words.format);
    if (!format || std::find(names.begin(), names.end(), words.format) == names.end()) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        return UsageError("--format must be one of " + list + " (got " + words.format + ")");
    }
    return *format;
}

// The options of the chart and the printout.
Result<Query> ChartOptions(const Words& words, Query query) {
    if (!words.chartMode.empty()) {
        const Result<int> mode = Number(words.chartMode, "--mode", 0, 3);
        if (!mode) return mode.error();
        query.chartMode = mode.value();
    }
    if (words.screen != "480" && words.screen != "350" && words.screen != "200")
        return UsageError("--screen must be 480, 350 or 200 (got " + words.screen + ")");
    query.screenLines = std::stoi(words.screen);
    if (words.mode == Mode::kPrint) {
        const Result<int> printer = Number(words.printer, "--printer", 0, 123);
        if (!printer) return printer.error();
        query.printer = printer.value();
        if (words.output.empty()) return UsageError("give --output FILE|-|LPTn|COMn");
        query.output = words.output;
        query.format = Format::kPrinter;
    }
    return query;
}

constexpr int kEditionOf1994 = 1994;

// The NOAA station of --station: none when not given; an error when the text fits none
// (not found, with near spellings) or several (usage, with their list).
Result<const tides::NoaaStation*> ChosenStation(const Words& words) {
    if (words.station.empty()) return static_cast<const tides::NoaaStation*>(nullptr);
    const tides::StationLookup found = tides::FindStation(words.station);
    if (found.station) return found.station;
    Error error{
        found.candidates.empty() ? Error::Kind::kNotFound : Error::Kind::kUsage, found.error, {}};
    for (const tides::NoaaStation* s :
         found.candidates.empty() ? found.suggestions : found.candidates)
        error.suggestions.push_back(tides::StationLabel(*s));
    return error;
}

// The words of NOAA's stations (--station, --near, --list, --units): checked, the 1994
// edition refused; true when they gave the place itself (a station alone, a list of every
// station), false when the place is still to be resolved from --place or --lat/--lon.
Result<bool> ResolveStationWords(const Words& words, Query& query) {
    const bool tide = words.mode == Mode::kTideSteps || words.mode == Mode::kTideExtremes;
    const bool asked =
        !words.station.empty() || !words.near.empty() || words.listStations || !words.units.empty();
    if (!asked) return false;
    if (query.year == kEditionOf1994)
        return UsageError(
            "--station, --near, --list and --units are the current edition's NOAA stations; "
            "the 1994 edition has its seven stations (give --place)");
    if (!tide && (!words.near.empty() || words.listStations || !words.units.empty()))
        return UsageError("--near, --list and --units go with tide");
    if (!words.units.empty() && words.units != "ft" && words.units != "m")
        return UsageError("--units must be ft or m (got " + words.units + ")");
    query.metres = words.units == "m";
    if (!words.near.empty() && !words.place.empty())
        return UsageError("give --near PLACE or --place PLACE, not both");
    query.listStations = words.listStations || (!words.near.empty() && words.station.empty());
    query.listAll = words.listStations;
    const bool placeWords = !words.place.empty() || !words.near.empty() ||
                            !words.latitude.empty() || !words.longitude.empty();
    // The chart is drawn for a place of the lists (or the saved one); the station gives its tide.
    const bool chart = words.mode == Mode::kChart || words.mode == Mode::kPrint;
    if (placeWords || chart) return false;
    if (query.listStations) {
        query.hasPlace = false;
        return true;
    }
    const Result<const tides::NoaaStation*> chosen = ChosenStation(words);
    if (!chosen) return chosen.error();
    query.place = places::NoaaStationPlace(*chosen.value());
    return true;
}

}  // namespace

Result<int> ResolveYear(const Words& words, const platform::CivilDate& today) {
    std::string word = words.year, source = "--year";
    if (word.empty() && !words.yearVariable.empty())
        word = words.yearVariable, source = "VERUDA_YEAR";
    if (word.empty()) word = "now";
    int year = 0;
    const bool number =
        word == "now" ? (year = today.year, true) : word.size() == 4 && ParseNumber(word, year);
    if (!number || year < kFirstYear || year > kLastYear)
        return UsageError(source + " must be a year from 1901 to 2099, or now (got " + word + ")");
    return year;
}

Result<Query> ResolveQuery(const Words& words, const platform::CivilDate& today,
                           const UserPlaces& user) {
    return ResolveQuery(words, platform::Now{0, std::nullopt, today}, user);
}

Result<Query> ResolveQuery(const Words& words, const platform::Now& now, const UserPlaces& user) {
    Query query;
    query.mode = words.mode;
    query.today = now.fixedDay ? *now.fixedDay
                  : now.pinned ? now.pinned->date
                               : platform::CivilDate{};
    query.special = user.special;
    // The steps of a tide are no calendar; the high and low waters are.
    if (words.mode == Mode::kTideSteps && words.format == "ics")
        return UsageError("--format ics needs --extremes");
    const Result<Format> format = FormatOf(words);
    if (!format) return format.error();
    query.format = format.value();

    if (words.mode == Mode::kPlaces) {
        query.search = words.search;
        return query;
    }

    // The days and the year as today at the built-in places' clock (Central) has them: the
    // NOAA stations' words need the edition.
    auto resolveDays = [&](const platform::CivilDate& today) -> std::optional<Error> {
        query.today = today;
        const Result<platform::CivilDate> first =
            words.mode == Mode::kMonth ? ResolveMonth(words, today) : ResolveDay(words, today);
        if (!first) return first.error();
        query.first = first.value();
        query.year = query.first.year;
        if (words.mode == Mode::kMonth)
            query.days = platform::DaysInMonth(query.first.year, query.first.month);
        return std::nullopt;
    };
    const platform::CivilDate centralToday = now.TodayOn(platform::ZoneLocalTime(6));
    if (const std::optional<Error> error = resolveDays(centralToday)) return *error;

    const Result<bool> noaa = ResolveStationWords(words, query);
    if (!noaa) return noaa.error();
    if (!noaa.value()) {
        Result<places::Place> place = ResolvePlaceWords(words, user);
        if (!place) return place.error();
        query.place = std::move(place.value());
    }
    // "today" is the place's today, the date its own clock shows.
    if (query.hasPlace) {
        const platform::CivilDate today =
            now.TodayOn(platform::ZoneLocalTime(query.place.coordinates.timeZone));
        if (!(today == centralToday))
            if (const std::optional<Error> error = resolveDays(today)) return *error;
    }

    if (!words.alarm.empty()) {
        if (words.mode != Mode::kTimes || query.format != Format::kIcs)
            return UsageError("--alarm goes with --format ics");
        const Result<int> alarm = Number(words.alarm, "--alarm", 0, 1440);
        if (!alarm) return alarm.error();
        query.alarmMinutes = alarm.value();
    }
    if (!words.days.empty()) {
        const Result<int> days = Number(words.days, "--days", 1, kMostDays);
        if (!days) return days.error();
        query.days = days.value();
    }

    if (query.year != kEditionOf1994) {
        Result<const tides::NoaaStation*> chosen = ChosenStation(words);
        if (!chosen) return chosen.error();
        if (query.place.noaa.nearest.station == nullptr)
            places::UseNoaaStation(query.place, chosen.value());
        // A NOAA station has its high and low waters, not the 1994 chart's steps; a position
        // alone asks for the stations near it.
        const bool tide = words.mode == Mode::kTideSteps || words.mode == Mode::kTideExtremes;
        if (words.mode == Mode::kTideSteps && words.place.empty() && words.station.empty() &&
            (!words.latitude.empty() || !words.longitude.empty()))
            query.listStations = true;
        if (tide && (query.listStations || chosen.value() || !query.place.IsTideStation() ||
                     words.mode == Mode::kTideExtremes)) {
            if (query.format == Format::kIcs && words.mode == Mode::kTideSteps &&
                !query.listStations)
                return UsageError("--format ics needs --extremes");
            query.mode = Mode::kTideExtremes;
            if (query.listStations) return query;
            // A place without a tide is a question without an answer, not a wrong one.
            if (query.place.noaa.station == nullptr)
                return Error{Error::Kind::kNotFound,
                             query.place.name + (query.place.name.empty() ? "" : ": ") +
                                 tides::PlaceStationLine(query.place.noaa),
                             {}};
            return query;
        }
    }

    switch (words.mode) {
        case Mode::kTideSteps:
        case Mode::kTideExtremes: {
            if (words.mode == Mode::kTideSteps && query.days != 1)
                return UsageError("--days needs --extremes");
            if (!query.place.IsTideStation())
                return Error{Error::Kind::kNotFound,
                             places::NotATideStationMessage(
                                 query.place.name, query.place.coordinates.latitude,
                                 query.place.coordinates.longitude, places::BuiltinGazetteer()),
                             {}};
            return query;
        }
        case Mode::kChart:
        case Mode::kPrint:
            return ChartOptions(words, std::move(query));
        default:
            return query;
    }
}

}  // namespace veruda::query
