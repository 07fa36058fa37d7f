#pragma once
// The web front end's one door to the predictions: a place from the words of a request, the
// days of a place, and the documents `--format json` writes, through the same functions the
// command line calls. The pages and the API ask only this.
//
//   Engine engine(special, clocks);
//   PlaceLookup found = engine.FindPlace("Prattville");
//   if (!found.place) return ProblemResponse(found.problem);
//   forecast::ForecastResult r = engine.Days(*found.place, {2027, 2, 14}, 1);
//
// Thread-safe. The scores a day's stars are ranked against (the days of its season, the
// year's best) are kept per place, for the last few places asked about, behind a lock of
// their own; everything else works on caches of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forecast/day_forecast.h"
#include "forecast/day_rating.h"
#include "forecast/forecast_report.h"
#include "forecast/kept_scores.h"
#include "forecast/season_rating.h"
#include "places/place_resolver.h"
#include "places/special_places.h"
#include "platform/local_time.h"
#include "query/query.h"
#include "tides/station_lookup.h"

namespace veruda::serve {

// The civil clock of each time zone the places use, made once and shared by the threads.
class ZoneClocks {
  public:
    virtual ~ZoneClocks() = default;
    virtual const platform::LocalTimeConversion& ForZone(int hoursWest) const = 0;
};

// A place as the pages show and link it.
struct WebPlace {
    std::string label;  // UTF-8, for display (escape it)
    std::string slug;   // the path segment that names it again: "prattville", "32.47,-86.46"
    places::Place forecast;
    std::optional<places::Selection> selection;  // none for bare coordinates
    // The place as the query layer takes it: "R,A,P", the coordinates as given, or a NOAA
    // station's id (the place is the station itself; its slug is the id).
    std::string placeWord, latitudeWord, longitudeWord, timeZoneWord, stationWord;
};

struct Suggestion {
    std::string name;  // UTF-8: "Prattville"
    std::string area;  // "Autauga"; empty for a NOAA station (its name says where it is)
    std::string slug;
    std::string path;  // where it links; empty for the place's own page
    std::string Label() const { return area.empty() ? name : name + ", " + area; }
};

// Why a request gets no answer: the HTTP status, a code for scripts, words for people, and
// places to try instead.
struct Problem {
    int status = 400;
    std::string code;  // "bad-date", "unknown-place", ...
    std::string message;
    std::vector<Suggestion> suggestions;
};

struct PlaceLookup {
    std::optional<WebPlace> place;
    Problem problem;  // when there is no place
};

// One point of a curve: the instant and the value.
struct CurvePoint {
    std::int64_t time = 0;
    double value = 0.0;
};

class Engine {
  public:
    Engine(places::SpecialPlaces special, const ZoneClocks& clocks);

    // A slug, a name, "Name, Area", "R,A,P", a NOAA station's id or "LAT,LON" (decimal or
    // DDMM, as --lat and --lon take them); timeZone as --tz takes it, for coordinates only
    // (empty: the zone of the nearest place, as the command line has it).
    PlaceLookup FindPlace(std::string_view text, std::string_view timeZone = "") const;
    // A NOAA station by its id or its name as `tide --station` takes it (a name several
    // stations fit: 400 with all of them); else a place as FindPlace finds it (the 1994
    // edition's stations, the places with a station near); else 404 with the stations
    // whose names come nearest.
    PlaceLookup FindStation(std::string_view text) const;
    // --lat, --lon and --tz.
    PlaceLookup FindCoordinates(std::string_view latitude, std::string_view longitude,
                                std::string_view timeZone) const;
    // The name search's places for text, best first, as the command line suggests them.
    std::vector<Suggestion> Search(std::string_view text) const;
    // The 1994 edition's tide stations.
    std::vector<Suggestion> Stations() const;
    // The current edition's NOAA stations, each linking to its tide page for date: all of
    // them, or the `count` nearest the place.
    std::vector<Suggestion> NoaaStations(const platform::CivilDate& date) const;
    std::vector<Suggestion> NearestStations(const WebPlace& place, const platform::CivilDate& date,
                                            std::size_t count) const;

    // The place as the edition of year predicts it: in the current edition with its NOAA
    // station (within 20 km) and the nearest station; in 1994 with its own constants only.
    places::Place Edition(const WebPlace& place, int year) const;
    // Whether the place has tides in the edition of year.
    bool HasTides(const WebPlace& place, int year) const;
    // The user's special places.
    std::vector<Suggestion> OwnPlaces() const;

    const platform::LocalTimeConversion& Clock(const WebPlace& place) const;
    forecast::ForecastResult Days(const WebPlace& place, const platform::CivilDate& first,
                                  int count) const;
    forecast::TideDaysResult TideDays(const WebPlace& place, const platform::CivilDate& first,
                                      int count) const;

    // The document the command of mode writes in format (`times`, `month`, `tide
    // --extremes`), through the query layer as the command line asks it: the place, the first
    // day (a month's first for kMonth), the days. A problem when the query layer refuses.
    struct Document {
        std::string bytes;
        std::string mediaType;
        std::optional<Problem> problem;
    };
    Document Render(query::Mode mode, query::Format format, const WebPlace& place,
                    const platform::CivilDate& first, int days,
                    const platform::CivilDate& today) const;
    // `places --format json`: the places the name search finds for search, else every place
    // (the user's special places too).
    Document Places(std::string_view search, const platform::CivilDate& today) const;
    // The calendar of `times --format ics` (the feed spans more days than one query takes).
    std::string TimesIcs(const WebPlace& place, const std::vector<forecast::DayForecast>& days,
                         std::int64_t stamp, std::optional<int> alarmMinutes) const;

    // The chart's smoothed activity curve over the day on the Best scale, one point a step.
    std::vector<CurvePoint> ActivityCurve(const WebPlace& place,
                                          const platform::CivilDate& date) const;
    // The tide at the place in feet over the day, every six minutes; empty inland.
    std::vector<CurvePoint> TideCurve(const WebPlace& place, const platform::CivilDate& date) const;
    // The chart as `veruda chart --png` draws it; empty with error when it cannot be drawn.
    std::vector<std::uint8_t> ChartPng(const WebPlace& place, const platform::CivilDate& date,
                                       std::string& error) const;

  private:
    // The report words ask for, through the query layer; failureCode names its refusals.
    Document Answer(const query::Words& words, const platform::CivilDate& today,
                    const char* failureCode) const;
    WebPlace PlaceOf(const places::PlaceEntry& entry) const;
    WebPlace StationPlace(const tides::NoaaStation& station) const;
    std::string SlugOf(const places::PlaceEntry& entry) const;
    std::vector<Suggestion> SuggestionsOf(const std::vector<places::PlaceEntry>& entries) const;

    places::SpecialPlaces special_;
    const ZoneClocks& clocks_;
    // The season scores of the last places asked about, for the pages and the API alike.
    mutable forecast::KeptScores scores_{16, 4};
    std::vector<places::PlaceEntry> entries_;
    std::vector<std::string> slugs_;  // one per entry
};

// Why a NOAA station has no days in 1994.
inline constexpr std::string_view kNoaaNotIn1994 =
    "NOAA's stations are the current edition's; the 1994 edition has its seven stations";

// "mobile-mobile-river": lower-case letters and digits, each other run as one "-".
std::string Slugify(std::string_view text);

}  // namespace veruda::serve
