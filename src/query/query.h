#pragma once
// The query layer: a request as a front end received it (the words of a command line, the
// parameters of a URL) resolved into a Query, which report::Render turns into a Report.
//
//   query::Words words;                       // as typed: --place, --date, --format ...
//   words.mode = query::Mode::kTimes;
//   words.place = "Prattville";
//   const query::Result<query::Query> q = query::ResolveQuery(words, today, specialPlaces);
//   if (!q) { /* q.error(): its kind, message and suggestions */ }
//   const auto report = report::Render(q.value(), q.value().mode, q.value().format);
//
// Resolving is pure: no streams, no environment, no current directory, no exit codes. The
// front end hands over what it read itself (today's date, VERUDA_YEAR, the user's special
// places) and maps an Error's kind to its own answer (an exit status, an HTTP status).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "places/place.h"
#include "places/special_places.h"
#include "platform/civil_calendar.h"
#include "platform/pinned_now.h"

namespace veruda::query {

// What a request asks for.
enum class Mode { kEvents, kTimes, kMonth, kTideSteps, kTideExtremes, kPlaces, kChart, kPrint };

// The one format enum: how a report is written. kPrinter is the chosen printer's own bytes.
enum class Format { kText, kCsv, kJson, kIcs, kPng, kPrinter };

// "text", "csv", "json", "ics", "png", "printer"; nothing for any other word.
std::optional<Format> ParseFormat(std::string_view word);
std::string_view FormatName(Format format);
// The formats a mode can be written in (the first is its default), as a front end offers
// them by name: the chart's PNG is asked for by a file rather than by a format name, and the
// printout by a printer.
std::vector<std::string> FormatNames(Mode mode);

// Why a request has no report.
struct Error {
    enum class Kind {
        kUsage,     // the request is wrong: a missing or malformed value, a shared name
        kNotFound,  // a valid question without an answer: an unknown place, no search hit
        kFailure,   // the work failed
    };
    Kind kind = Kind::kUsage;
    std::string message;                   // the whole message, in English
    std::vector<std::string> suggestions;  // what the user may have meant, best first
};

// A value or the Error that stands in its place.
template <class T>
class Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : value_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(value_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(value_); }
    T& value() { return std::get<T>(value_); }
    const Error& error() const { return std::get<Error>(value_); }

  private:
    std::variant<T, Error> value_;
};

inline Error UsageError(std::string message) {
    return {Error::Kind::kUsage, std::move(message), {}};
}
inline Error FailureError(std::string message) {
    return {Error::Kind::kFailure, std::move(message), {}};
}

// The request as typed. Empty means not given. A front end fills what it received.
struct Words {
    Mode mode = Mode::kEvents;
    std::string place;                          // a name, "Name, Area" or R,A,P
    std::string latitude, longitude, timeZone;  // coordinates instead of a place
    std::string year;                           // 1901-2099 or "now"
    std::string yearVariable;                   // VERUDA_YEAR as the front end found it
    std::string date = "today";                 // MM-DD, YYYY-MM-DD, today, tomorrow
    std::string month;                          // YYYY-MM (month)
    std::string days;                           // the number of days (times, tide extremes)
    std::string alarm;           // times as ICS: the minutes of a reminder before each major period
    std::string format;          // empty: the mode's first
    std::string search;          // places: a name to look for by its sound
    std::string chartMode;       // chart, print: display mode 0-3; empty for the place's own
    std::string screen = "480";  // chart, print: 480, 350 or 200 lines
    std::string printer;         // print: printer index
    std::string output;          // print: port or file
    // The current edition's NOAA stations: the station whose tides to show (its id or name);
    // tide: the stations nearest a place, the list of stations, the units of the heights.
    std::string station;
    std::string near;
    bool listStations = false;
    std::string units;  // "ft" (empty) or "m"
};

struct Query {
    Mode mode = Mode::kEvents;
    Format format = Format::kText;
    places::Place place;              // every mode but kPlaces
    platform::CivilDate first;        // the first day (month: its first)
    int days = 1;                     // the days from first on
    int year = 0;                     // the forecast year (the edition): 1901-2099
    platform::CivilDate today;        // the day the request was made (a calendar's stamp)
    places::SpecialPlaces special;    // the user's special places (the places list)
    std::string search;               // kPlaces: the name searched for; empty for the whole list
    std::optional<int> alarmMinutes;  // kTimes as ICS: a reminder that long before
    std::optional<int> chartMode;     // kChart, kPrint: none for the one the chart opens in
    int screenLines = 480;
    int printer = -1;    // kPrint: the printer table entry
    std::string output;  // kPrint: where the printout goes (delivered by the front end)
    // kTideExtremes: list the NOAA stations (nearest the place first when hasPlace) instead
    // of the turns; heights in metres.
    bool listStations = false;
    bool listAll = false;  // --list: every station, not the nearest five
    bool hasPlace = true;
    bool metres = false;
};

// What the front end knows of its user: the special places, and the place their profile saved
// (the place of a request that names none).
struct UserPlaces {
    UserPlaces(places::SpecialPlaces specialPlaces = {}) : special(std::move(specialPlaces)) {}
    places::SpecialPlaces special;
    std::optional<places::Selection> saved;  // none: no profile was read
    std::string profileName;                 // where the profile would be, for the message
};

// The forecast year of words: --year, else VERUDA_YEAR, else today's year.
Result<int> ResolveYear(const Words& words, const platform::CivilDate& today);

// The whole request: its place (a gazetteer name, "Name, Area", R,A,P, a special place, a
// tide station, or coordinates with their zone; else the place the user's profile saved), its
// days, its year and its options, each checked. today is the front end's today.
Result<Query> ResolveQuery(const Words& words, const platform::CivilDate& today,
                           const UserPlaces& user);
// The same with "now" as the front end read it: today is the place's today, the day
// VERUDA_TODAY pins or the date the place's clock shows at the machine's instant.
Result<Query> ResolveQuery(const Words& words, const platform::Now& now, const UserPlaces& user);

}  // namespace veruda::query
