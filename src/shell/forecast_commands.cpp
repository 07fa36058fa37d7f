// The forecast in words: `times` and `month`, and the high and low waters of `tide
// --extremes`. The commands resolve the place and the day as every command does and hand
// them to the forecast library, which computes and formats.
#include <cmath>
#include <cstdio>

#include "forecast/day_forecast.h"
#include "forecast/forecast_report.h"
#include "forecast/ics_writer.h"
#include "platform/civil_calendar.h"
#include "platform/csv.h"
#include "platform/local_time.h"
#include "platform/text_codec.h"
#include "platform/zone_local_time.h"
#include "shell/commands.h"
#include "tides/station_lookup.h"

namespace veruda::shell {

namespace {

constexpr int kMostDays = 366;

// DTSTAMP of a calendar file: the start of the day it was made, in UTC.
std::int64_t CalendarStamp(const CommandContext& context) {
    return platform::DaysFromCivil(context.today.year, context.today.month, context.today.day) *
           86400;
}

constexpr int kEditionOf1994 = 1994;
constexpr std::size_t kNearestListed = 5;

// The NOAA station of --station: kExitOk (none when not given), or the status after the
// message (not found, or several stations fit).
int ReadStation(const CommandContext& context, const tides::NoaaStation*& station) {
    station = nullptr;
    if (context.options.station.empty()) return kExitOk;
    const tides::StationLookup found = tides::FindStation(context.options.station);
    if (found.station == nullptr)
        return context.Fail(found.candidates.empty() ? kExitNothingFound : kExitUsage, found.error);
    station = found.station;
    return kExitOk;
}

bool PlaceGiven(const CommandOptions& options) {
    return !options.place.empty() || !options.latitude.empty() || !options.longitude.empty() ||
           !options.timeZone.empty();
}

// A station as the place itself: its name, position (degrees x 100 + minutes, north and west
// positive) and zone, with its own tides.
forecast::ForecastPlace StationPlace(const tides::NoaaStation& s) {
    const auto degreesMinutes = [](double degrees) {
        const double a = std::fabs(degrees);
        int whole = static_cast<int>(a);
        int minutes = static_cast<int>(std::lround((a - whole) * 60));
        if (minutes == 60) ++whole, minutes = 0;
        return (whole * 100 + minutes) * (degrees < 0 ? -1 : 1);
    };
    int zone = 6;
    for (int hours = 5; hours <= 10; ++hours)
        if (s.zone == platform::ZoneNameForHoursWest(hours)) zone = hours;
    forecast::ForecastPlace place{std::string(s.name),
                                  {degreesMinutes(s.latitude), -degreesMinutes(s.longitude), zone}};
    forecast::UseNoaaStation(place, &s);
    place.noaa.nearest.kilometres = 0;  // the place is the station (its position rounded)
    return place;
}

// The forecast place of the command: a gazetteer place with its tide, or bare coordinates; in
// the current edition with the NOAA station of --station or the one within reach, and the
// station alone when only --station is given.
int ReadForecastPlace(const CommandContext& context, forecast::ForecastPlace& place, int year) {
    const tides::NoaaStation* chosen = nullptr;
    if (!context.options.station.empty() && year == kEditionOf1994)
        return context.Fail(kExitUsage,
                            "--station names a NOAA station of the current edition; the 1994 "
                            "edition has its seven stations (give --place)");
    if (const int status = ReadStation(context, chosen)) return status;
    if (chosen && !PlaceGiven(context.options)) {
        place = StationPlace(*chosen);
        return kExitOk;
    }
    places::Locations locations;
    astro::EventsPlace where;
    bool named = false;
    if (const int status = ReadPlaceOrCoordinates(context, locations, where, named)) return status;
    place = named ? forecast::ForecastPlaceOf(locations)
                  : forecast::ForecastPlace{where.name, where.coordinates};
    if (year != kEditionOf1994) forecast::UseNoaaStation(place, chosen);
    return kExitOk;
}

int RunTimes(const CommandContext& context, int days, int alarm) {
    platform::CivilDate day;
    std::string error;
    if (!ResolveForecastDay(context, day, error)) return context.Fail(kExitUsage, error);
    if (alarm >= 0 && context.options.format != "ics")
        return context.Fail(kExitUsage, "--alarm goes with --format ics");
    forecast::ForecastPlace place;
    if (const int status = ReadForecastPlace(context, place, day.year)) return status;
    const platform::ZoneLocalTime localTime(place.coordinates.timeZone);
    astro::AstroCaches caches;
    const forecast::ForecastResult r =
        forecast::ComputeForecast(place, {day.year, day.month, day.day}, days, localTime, caches);
    if (!r.ok) return context.Fail(kExitUsage, r.error);
    const std::string& format = context.options.format;
    if (format == "ics")
        return context.Write(
            forecast::TimesIcs(place, r.days, localTime, CalendarStamp(context),
                               alarm >= 0 ? std::optional<int>(alarm) : std::nullopt));
    return context.Write(format == "json"  ? forecast::TimesJson(place, r.days, localTime)
                         : format == "csv" ? forecast::TimesCsv(r.days, localTime)
                                           : forecast::TimesText(place, r.days, localTime));
}

// --month YYYY-MM, or the month of --year (or of today) with today's month.
bool ReadMonth(const CommandContext& context, const std::string& text, int& year, int& month,
               std::string& error) {
    if (!ResolveForecastYear(context.options, context.today, year, error)) return false;
    month = context.today.month;
    if (text.empty()) return true;
    int y = 0, m = 0;
    if (text.size() != 7 || text[4] != '-' || std::sscanf(text.c_str(), "%4d-%2d", &y, &m) != 2 ||
        m < 1 || m > 12 || y < 1901 || y > 2099) {
        error = "--month must be YYYY-MM, a month of 1901 to 2099 (got " + text + ")";
        return false;
    }
    if (!context.options.year.empty() && y != year) {
        error = "--month " + text + " and --year " + std::to_string(year) + " disagree";
        return false;
    }
    year = y;
    month = m - 1;
    return true;
}

int RunMonth(const CommandContext& context, const std::string& monthText) {
    int year = 0, month = 0;
    std::string error;
    if (!ReadMonth(context, monthText, year, month, error)) return context.Fail(kExitUsage, error);
    forecast::ForecastPlace place;
    if (const int status = ReadForecastPlace(context, place, year)) return status;
    const platform::ZoneLocalTime localTime(place.coordinates.timeZone);
    astro::AstroCaches caches;
    const forecast::ForecastResult r = forecast::ComputeForecast(
        place, {year, month, 1}, platform::DaysInMonth(year, month), localTime, caches);
    if (!r.ok) return context.Fail(kExitUsage, r.error);
    const std::string& format = context.options.format;
    return context.Write(
        format == "json"  ? forecast::MonthJson(place, year, month, r.days, localTime)
        : format == "csv" ? forecast::MonthCsv(r.days, localTime)
                          : forecast::MonthText(place, year, month, r.days, localTime));
}

}  // namespace

void AddTideExtremesOptions(CLI::App* command, TideOptions& options) {
    command->add_flag("--extremes", options.extremes,
                      "the high and low waters, refined to the minute, instead of the steps");
    command->add_option("--days", options.days, "days of high and low waters, 1 to 366")
        ->check(CLI::Range(1, kMostDays));
    command->add_option("--near", options.near, "the NOAA stations nearest to this place");
    command->add_flag("--list", options.list,
                      "the NOAA stations (nearest first with --near or --lat/--lon)");
    command->add_option("--units", options.units, "heights in ft (the default) or m")
        ->check(CLI::IsMember({"ft", "m"}));
}

int RunTideExtremes(const CommandContext& context, const places::Locations& locations,
                    const platform::CivilDate& first, int days) {
    const forecast::ForecastPlace place = forecast::ForecastPlaceOf(locations);
    const platform::ZoneLocalTime localTime(place.coordinates.timeZone);
    const forecast::TideDaysResult r =
        forecast::ComputeTideDays(place, {first.year, first.month, first.day}, days, localTime);
    if (!r.ok) return context.Fail(kExitFailure, r.error);
    const std::string& format = context.options.format;
    if (format == "ics")
        return context.Write(forecast::TideIcs(place, r.days, localTime, CalendarStamp(context)));
    return context.Write(format == "json"  ? forecast::TideExtremesJson(place, r.days, localTime)
                         : format == "csv" ? forecast::TideExtremesCsv(r.days, localTime)
                                           : forecast::TideExtremesText(place, r.days, localTime));
}

void AddStationOption(CommandLine& cli, CLI::App* command) {
    command->add_option("--station", cli.Options().station,
                        "the NOAA tide station whose tides to show: its id or name");
}

namespace {

std::string StationsText(const std::vector<tides::StationDistance>& stations,
                         const std::string& origin) {
    std::string out = origin.empty() ? "NOAA tide stations, from NOAA CO-OPS\n"
                                     : "NOAA tide stations nearest " + origin + "\n";
    char line[256];
    for (const tides::StationDistance& d : stations) {
        const tides::NoaaStation& s = *d.station;
        const std::string kind = s.Subordinate() ? "from " + std::string(s.reference) : "harmonic";
        std::snprintf(line, sizeof line, "  %-7s  %-60s  %s", std::string(s.id).c_str(),
                      std::string(s.name).c_str(), kind.c_str());
        out += line;
        if (!origin.empty())
            out += std::string(12 - std::min<std::size_t>(12, kind.size()), ' ') + "  " +
                   forecast::Fixed(d.kilometres, 1) + " km";
        out += "\n";
    }
    return out;
}

std::string StationsJson(const std::vector<tides::StationDistance>& stations, bool distances) {
    std::string out = "{\"stations\":[";
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const tides::NoaaStation& s = *stations[k].station;
        if (k) out += ",";
        out += "{\"id\":" + platform::JsonQuoted(s.id) +
               ",\"name\":" + platform::JsonQuoted(s.name) +
               ",\"latitude\":" + forecast::Fixed(s.latitude, 4) +
               ",\"longitude\":" + forecast::Fixed(s.longitude, 4) +
               ",\"zone\":" + platform::JsonQuoted(s.zone) + ",\"kind\":\"" +
               (s.Subordinate() ? "subordinate" : "harmonic") +
               "\",\"reference\":" + (s.Subordinate() ? platform::JsonQuoted(s.reference) : "null");
        if (distances) out += ",\"distanceKm\":" + forecast::Fixed(stations[k].kilometres, 1);
        out += "}";
    }
    return out + "]}\n";
}

std::string StationsCsv(const std::vector<tides::StationDistance>& stations, bool distances) {
    std::vector<std::string> header = {"id",   "name", "latitude", "longitude",
                                       "zone", "kind", "reference"};
    if (distances) header.push_back("distanceKm");
    std::string out = platform::CsvRecord(header);
    for (const tides::StationDistance& d : stations) {
        const tides::NoaaStation& s = *d.station;
        std::vector<std::string> row = {std::string(s.id),
                                        std::string(s.name),
                                        forecast::Fixed(s.latitude, 4),
                                        forecast::Fixed(s.longitude, 4),
                                        std::string(s.zone),
                                        s.Subordinate() ? "subordinate" : "harmonic",
                                        std::string(s.reference)};
        if (distances) row.push_back(forecast::Fixed(d.kilometres, 1));
        out += platform::CsvRecord(row);
    }
    return out;
}

}  // namespace

int RunStationTide(const CommandContext& context, const TideOptions& options, bool& handled) {
    handled = false;
    int year = 0;
    std::string error;
    if (!ResolveForecastYear(context.options, context.today, year, error))
        return context.Fail(kExitUsage, error);
    const CommandOptions& given = context.options;
    const bool coordinates =
        !given.latitude.empty() || !given.longitude.empty() || !given.timeZone.empty();
    const bool noaaAsked =
        !given.station.empty() || !options.near.empty() || options.list || options.units != "ft";
    if (year == kEditionOf1994) {
        handled = noaaAsked || coordinates;
        if (!handled) return kExitOk;
        return context.Fail(kExitUsage,
                            "--station, --near, --list, --units and --lat/--lon are the current "
                            "edition's NOAA stations; the 1994 edition has its seven stations "
                            "(give --place)");
    }
    // Without any of them, the chart's steps of a gazetteer station stay as they were.
    if (!noaaAsked && !options.extremes && !coordinates) return kExitOk;
    handled = true;
    if (!options.near.empty() && !given.place.empty())
        return context.Fail(kExitUsage, "give --near PLACE or --place PLACE, not both");

    // The place the request is about: --near or --place or --lat/--lon; none for a station alone.
    CommandOptions placeOptions = given;
    if (!options.near.empty()) placeOptions.place = options.near;
    placeOptions.station.clear();
    // A position alone needs no zone to find its stations: Central time unless given.
    if (placeOptions.place.empty() && placeOptions.timeZone.empty() &&
        (!placeOptions.latitude.empty() || !placeOptions.longitude.empty()))
        placeOptions.timeZone = "6";
    const CommandContext placeContext{placeOptions, context.io, context.today};
    const bool placeGiven = PlaceGiven(placeOptions);
    forecast::ForecastPlace place;
    if (placeGiven) {
        if (const int status = ReadForecastPlace(placeContext, place, year)) return status;
    }

    const bool listing = options.list || (given.station.empty() && !options.extremes && placeGiven);
    if (listing) {
        std::vector<tides::StationDistance> stations;
        std::string origin;
        if (placeGiven) {
            const auto degrees = [](int v) { return v / 100 + (v % 100) / 60.0; };
            stations = tides::NearestStations(
                degrees(place.coordinates.latitude), -degrees(place.coordinates.longitude),
                options.list ? tides::StationTable().size() : kNearestListed);
            origin = forecast::PlaceLabel(place);
        } else {
            for (const tides::NoaaStation& s : tides::StationTable()) stations.push_back({&s, 0});
        }
        const std::string& format = given.format;
        if (format == "ics") return context.Fail(kExitUsage, "a list of stations has no ics form");
        return context.Write(format == "json"  ? StationsJson(stations, placeGiven)
                             : format == "csv" ? StationsCsv(stations, placeGiven)
                                               : StationsText(stations, origin));
    }

    const tides::NoaaStation* chosen = nullptr;
    if (const int status = ReadStation(context, chosen)) return status;
    if (chosen && !placeGiven) {
        place = StationPlace(*chosen);
    } else if (chosen) {
        forecast::UseNoaaStation(place, chosen);
    } else if (!placeGiven) {
        return context.Fail(kExitUsage, "give --station, --place, --near or --lat/--lon");
    }
    if (place.noaa.station == nullptr)
        return context.Fail(
            kExitUsage, forecast::PlaceLabel(place) + ": " + tides::PlaceStationLine(place.noaa));
    platform::CivilDate day;
    if (!ResolveForecastDay(context, day, error)) return context.Fail(kExitUsage, error);
    const platform::ZoneLocalTime localTime(place.coordinates.timeZone);
    const forecast::TideDaysResult r =
        forecast::ComputeTideDays(place, day, options.days, localTime);
    if (!r.ok) return context.Fail(kExitFailure, r.error);
    const forecast::HeightUnit unit =
        options.units == "m" ? forecast::HeightUnit::kMetres : forecast::HeightUnit::kFeet;
    const std::string& format = given.format;
    if (format == "ics")
        return context.Write(forecast::TideIcs(place, r.days, localTime, CalendarStamp(context)));
    return context.Write(
        format == "json"  ? forecast::TideExtremesJson(place, r.days, localTime, unit)
        : format == "csv" ? forecast::TideExtremesCsv(r.days, localTime, unit, true)
                          : forecast::TideExtremesText(place, r.days, localTime, unit));
}

void AddTimesCommand(CommandLine& cli) {
    int& days = cli.Store<int>("times.days", 1);
    int& alarm = cli.Store<int>("times.alarm", -1);
    CLI::App* command = cli.AddCommand(
        "times", "solunar times, day rating, best hours, phase and tides of 1 to 366 days",
        [&days, &alarm](CommandContext& context) { return RunTimes(context, days, alarm); });
    cli.AddPlaceOptions(command);
    AddStationOption(cli, command);
    cli.AddDateOptions(command);
    cli.AddFormatOption(command, {"text", "csv", "json", "ics"});
    command->add_option("--days", days, "number of days, 1 to 366")
        ->check(CLI::Range(1, kMostDays));
    command
        ->add_option("--alarm", alarm,
                     "with --format ics, a reminder MINUTES before each major period and best time")
        ->check(CLI::Range(0, 1440));
}

void AddMonthCommand(CommandLine& cli) {
    std::string& month = cli.Store<std::string>("month.month");
    CLI::App* command =
        cli.AddCommand("month", "a calendar of day ratings and the Moon's phase",
                       [&month](CommandContext& context) { return RunMonth(context, month); });
    cli.AddPlaceOptions(command);
    AddStationOption(cli, command);
    command->add_option("--month", month, "the month YYYY-MM (default: this month)");
    command->add_option("--year", cli.Options().year, "forecast year 1901-2099 or now");
    cli.AddFormatOption(command, {"text", "csv", "json"});
}

}  // namespace veruda::shell
