// The forecast in words: `times` and `month`, and the high and low waters of `tide
// --extremes`. The commands resolve the place and the day as every command does and hand
// them to the forecast library, which computes and formats.
#include <cstdio>

#include "forecast/day_forecast.h"
#include "forecast/forecast_report.h"
#include "forecast/ics_writer.h"
#include "platform/civil_calendar.h"
#include "platform/local_time.h"
#include "platform/zone_local_time.h"
#include "shell/commands.h"

namespace veruda::shell {

namespace {

constexpr int kMostDays = 366;

// DTSTAMP of a calendar file: the start of the day it was made, in UTC.
std::int64_t CalendarStamp(const CommandContext& context) {
    return platform::DaysFromCivil(context.today.year, context.today.month, context.today.day) *
           86400;
}

// The forecast place of the command: a gazetteer place with its tide, or bare coordinates.
int ReadForecastPlace(const CommandContext& context, forecast::ForecastPlace& place) {
    places::Locations locations;
    astro::EventsPlace where;
    bool named = false;
    if (const int status = ReadPlaceOrCoordinates(context, locations, where, named)) return status;
    place = named ? forecast::ForecastPlaceOf(locations)
                  : forecast::ForecastPlace{where.name, where.coordinates};
    return kExitOk;
}

int RunTimes(const CommandContext& context, int days, int alarm) {
    platform::CivilDate day;
    std::string error;
    if (!ResolveForecastDay(context, day, error)) return context.Fail(kExitUsage, error);
    if (alarm >= 0 && context.options.format != "ics")
        return context.Fail(kExitUsage, "--alarm goes with --format ics");
    forecast::ForecastPlace place;
    if (const int status = ReadForecastPlace(context, place)) return status;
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
    if (const int status = ReadForecastPlace(context, place)) return status;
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

void AddTimesCommand(CommandLine& cli) {
    int& days = cli.Store<int>("times.days", 1);
    int& alarm = cli.Store<int>("times.alarm", -1);
    CLI::App* command = cli.AddCommand(
        "times", "solunar times, day rating, best hours, phase and tides of 1 to 366 days",
        [&days, &alarm](CommandContext& context) { return RunTimes(context, days, alarm); });
    cli.AddPlaceOptions(command);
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
    command->add_option("--month", month, "the month YYYY-MM (default: this month)");
    command->add_option("--year", cli.Options().year, "forecast year 1901-2099 or now");
    cli.AddFormatOption(command, {"text", "csv", "json"});
}

}  // namespace veruda::shell
