#include "shell/commands.h"

#include <cstdlib>
#include <ctime>
#include <map>

#include "astro/day_events.h"
#include "astro/events_report.h"
#include "calendar/forecast_date.h"
#include "chart/render_chart.h"
#include "image/png_writer.h"
#include "places/coordinates.h"
#include "places/current_place.h"
#include "places/nearest_station.h"
#include "places/place_report.h"
#include "places/place_resolver.h"
#include "platform/local_time.h"
#include "print/print_chart.h"
#include "print/printer_table.h"
#include "shell/chart_printing.h"
#include "shell/profile.h"
#include "terminal/device_printer_ports.h"
#include "tides/tide_report.h"

namespace veruda::shell {

namespace {

int ClockYear() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

// "--name value" pairs after the sub-command's name.
struct Options {
    std::map<std::string, std::string> values;
    std::string error;

    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const {
        const auto it = values.find(name);
        return it == values.end() ? fallback : it->second;
    }
};

Options ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& known) {
    Options options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool isKnown = false;
        for (const std::string& k : known) isKnown = isKnown || a == "--" + k;
        if (!isKnown) {
            options.error = "unknown option: " + a;
            return options;
        }
        if (i + 1 >= args.size()) {
            options.error = a + " needs a value";
            return options;
        }
        options.values[a.substr(2)] = args[++i];
    }
    return options;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') negative = text[0] == '-', i = 1;
    if (i >= text.size()) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

// The common frame of a prediction: year, date, place.
struct Request {
    int year = calendar::kDefaultForecastYear;
    int month = 0, day = 1;
    places::Locations locations;
    std::string error;
};

bool ReadYear(const Options& options, Request& request) {
    if (!options.Has("year")) return true;
    const auto year = ParseYear(options.Get("year"), ClockYear());
    if (!year) {
        request.error = "--year must be a year from 1901 to 2099, or now";
        return false;
    }
    request.year = *year;
    return true;
}

bool ReadDate(const Options& options, Request& request) {
    const std::string text = options.Get("date");
    int month = 0, day = 0;
    if (text.size() != 5 || text[2] != '-' || !ParseInt(text.substr(0, 2), month) ||
        !ParseInt(text.substr(3, 2), day)) {
        request.error = "--date must be MM-DD, for example 06-21";
        return false;
    }
    calendar::DateState dates(request.year);
    dates.AdjustFebruary();
    if (month < 1 || month > 12 || day < 1 || day > dates.DaysIn(month - 1)) {
        request.error = "--date " + text + " is not a day of " + std::to_string(request.year);
        return false;
    }
    request.month = month - 1;
    request.day = day;
    return true;
}

bool ReadPlace(const Options& options, Request& request) {
    // The user's own places come from the profile in the current directory, when there is one.
    print::PrinterChoice unused;
    ReadProfile(kProfileName, request.locations, unused);
    const places::PlaceResolution found = places::ResolvePlace(
        options.Get("place"), *request.locations.gazetteer, request.locations.specialPlaces);
    if (!found.ok) {
        request.error = found.error;
        return false;
    }
    request.locations.selection = found.selection;
    request.locations.LoadCurrentPlace();
    return true;
}

int Fail(const CommandOutput& io, const std::string& message) {
    std::fprintf(io.err, "veruda: %s\n", message.c_str());
    return 2;
}

int RunEvents(const std::vector<std::string>& args, const CommandOutput& io) {
    const Options options =
        ParseOptions(args, {"place", "lat", "lon", "tz", "date", "format", "year"});
    if (!options.error.empty()) return Fail(io, options.error);
    Request request;
    if (!ReadYear(options, request) || !ReadDate(options, request)) return Fail(io, request.error);
    astro::EventsPlace place;
    if (options.Has("place")) {
        if (!ReadPlace(options, request)) return Fail(io, request.error);
        const places::CurrentPlace& p = request.locations.currentPlace;
        place = {places::StripLeadingDot(p.placeName), {p.latitude, p.longitude, p.timeZone}};
    } else {
        if (!options.Has("lat") || !options.Has("lon") || !options.Has("tz"))
            return Fail(io, "give --place SEL, or --lat LAT --lon LON --tz N");
        const places::ParsedValue values[] = {
            places::ParseCoordinate(options.Get("lat"), places::Axis::kLatitude),
            places::ParseCoordinate(options.Get("lon"), places::Axis::kLongitude),
            places::ParseTimeZone(options.Get("tz"))};
        const char* names[] = {"lat", "lon", "tz"};
        for (int i = 0; i < 3; ++i) {
            if (!values[i].ok)
                return Fail(io, std::string("--") + names[i] + " " + options.Get(names[i]) + ": " +
                                    values[i].error);
        }
        place = {"", {values[0].value, values[1].value, values[2].value}};
    }
    const std::string format = options.Get("format", "text");
    if (format != "text" && format != "csv" && format != "json")
        return Fail(io, "--format must be text, csv or json");
    const astro::EventsInputError problem =
        astro::CheckEventsInput(place.coordinates, request.month, request.day, request.year);
    if (problem != astro::EventsInputError::kNone)
        return Fail(io, astro::DescribeEventsInputError(problem));
    platform::SystemLocalTime localTime;
    astro::AstroCaches caches;
    const auto events = astro::ComputeDayEvents(place.coordinates, request.month, request.day,
                                                localTime, caches, {}, request.year);
    if (!events) return Fail(io, "no events for this input");
    const astro::CivilDate forecast{request.year, request.month, request.day};
    const std::string text = format == "json"  ? astro::EventsJson(place, forecast, *events)
                             : format == "csv" ? astro::EventsCsv(forecast, *events)
                                               : astro::EventsText(place, forecast, *events);
    std::fputs(text.c_str(), io.out);
    return 0;
}

int RunTide(const std::vector<std::string>& args, const CommandOutput& io) {
    const Options options = ParseOptions(args, {"place", "date", "format", "year"});
    if (!options.error.empty()) return Fail(io, options.error);
    Request request;
    if (!ReadYear(options, request) || !ReadDate(options, request) || !ReadPlace(options, request))
        return Fail(io, request.error);
    const auto format = tides::ParseTideReportFormat(options.Get("format", "text"));
    if (!format) return Fail(io, "--format must be text, csv or json");
    const places::CurrentPlace& p = request.locations.currentPlace;
    const bool station = places::IsTideStation(p.selection, *request.locations.gazetteer);
    if (!station)
        return Fail(io,
                    places::NotATideStationMessage(places::StripLeadingDot(p.placeName), p.latitude,
                                                   p.longitude, *request.locations.gazetteer));
    const tides::TideReportRequest tide{places::StripLeadingDot(p.placeName),
                                        station ? p.tideConstants : nullptr,
                                        p.timeDifference,
                                        p.heightRatio,
                                        request.month,
                                        request.day,
                                        request.year};
    platform::SystemLocalTime localTime;
    const tides::TideReportResult result = tides::WriteTideReport(tide, *format, localTime);
    if (!result.ok) return Fail(io, result.error);
    std::fputs(result.text.c_str(), io.out);
    return 0;
}

int RunPlaces(const std::vector<std::string>& args, const CommandOutput& io) {
    const Options options = ParseOptions(args, {"search"});
    if (!options.error.empty()) return Fail(io, options.error);
    places::Locations locations;
    if (!options.Has("search")) {
        print::PrinterChoice unused;  // the special places of the profile here, if any
        ReadProfile(kProfileName, locations, unused);
        std::fputs(places::PlacesReport(*locations.gazetteer, locations.specialPlaces).c_str(),
                   io.out);
        return 0;
    }
    const places::ReportResult result =
        places::SearchReport(options.Get("search"), *locations.gazetteer);
    if (!result.ok) {
        std::fprintf(io.err, "%s\n", result.error.c_str());
        return 1;
    }
    std::fputs(result.text.c_str(), io.out);
    if (!result.note.empty()) std::fprintf(io.err, "%s\n", result.note.c_str());
    return 0;
}

bool ReadScreen(const Options& options, int& lines, std::string& error) {
    const std::string word = options.Get("screen", "480");
    if (word != "480" && word != "350" && word != "200") {
        error = "--screen must be 480, 350 or 200";
        return false;
    }
    lines = std::stoi(word);
    return true;
}

// The chart of the request drawn into image; an empty text or why not.
std::string DrawRequestedChart(const Options& options, Request& request, bgi::Framebuffer& image) {
    chart::ChartRequest chartRequest{request.month, request.day, request.year, std::nullopt, 480};
    if (options.Has("mode")) {
        int mode = 0;
        if (!ParseInt(options.Get("mode"), mode) || mode < 0 || mode > 3)
            return "--mode must be 0, 1, 2 or 3";
        chartRequest.mode = mode;
    }
    std::string error;
    if (!ReadScreen(options, chartRequest.screenLines, error)) return error;
    platform::SystemLocalTime localTime;
    return chart::RenderChartImage(request.locations, chartRequest, localTime, image);
}

int RunChart(const std::vector<std::string>& args, const CommandOutput& io) {
    const Options options = ParseOptions(args, {"place", "date", "mode", "screen", "png", "year"});
    if (!options.error.empty()) return Fail(io, options.error);
    Request request;
    if (!ReadYear(options, request) || !ReadDate(options, request) || !ReadPlace(options, request))
        return Fail(io, request.error);
    if (!options.Has("png")) return Fail(io, "give --png FILE");
    bgi::Framebuffer image;
    const std::string error = DrawRequestedChart(options, request, image);
    if (!error.empty()) return Fail(io, error);
    std::string writeError;
    if (!image::WritePng(image, options.Get("png"), &writeError)) return Fail(io, writeError);
    return 0;
}

int RunPrint(const std::vector<std::string>& args, const CommandOutput& io) {
    const Options options =
        ParseOptions(args, {"place", "date", "mode", "screen", "printer", "output", "year"});
    if (!options.error.empty()) return Fail(io, options.error);
    Request request;
    if (!ReadYear(options, request) || !ReadDate(options, request) || !ReadPlace(options, request))
        return Fail(io, request.error);
    int printer = -1;
    if (!ParseInt(options.Get("printer"), printer) || printer < 0 ||
        printer >= print::kPrinterCount)
        return Fail(io, "--printer must be a printer index from 0 to 123");
    if (!options.Has("output")) return Fail(io, "give --output NAME (LPT1-3, COM1-4 or FMMDD.DAT)");
    bgi::Framebuffer image;
    const std::string error = DrawRequestedChart(options, request, image);
    if (!error.empty()) return Fail(io, error);
    terminal::DevicePrinterPorts ports;
    const FramebufferSource source(image);
    const int status = print::PrintScreen(source, printer, options.Get("output"), ports);
    if (status != 0) {
        char text[96];
        std::snprintf(text, sizeof text, "the printout to %s failed (status %d)",
                      options.Get("output").c_str(), status);
        return Fail(io, text);
    }
    return 0;
}

}  // namespace

const char* Usage() {
    return "usage: veruda [--year YYYY|now]          the interactive program\n"
           "       veruda events --place SEL | --lat LAT --lon LON --tz N --date MM-DD\n"
           "                     [--format text|csv|json]\n"
           "       veruda tide   --place SEL --date MM-DD [--format text|csv|json]\n"
           "       veruda places [--search NAME]\n"
           "       veruda chart  --place SEL --date MM-DD [--mode 0-3] [--screen 480|350|200]\n"
           "                     --png FILE\n"
           "       veruda print  --place SEL --date MM-DD --printer 0-123 --output NAME\n"
           "                     [--mode 0-3] [--screen 480|350|200]\n"
           "Every command takes --year YYYY (1901-2099, or now; 1994 when not given).\n"
           "SEL is a place name as the pick lists show it, \"Name, Area\" as the search\n"
           "lists print it, or region,area,place. LAT and LON are DDMM (3228 8628, west\n"
           "positive) or decimal degrees (32.4739 -86.4597, west negative); N is hours\n"
           "west of Greenwich, 5 to 10 (6 is Central).\n";
}

std::optional<int> ParseYear(const std::string& word, int clockYear) {
    int year = 0;
    if (word == "now")
        year = clockYear;
    else if (word.size() != 4 || !ParseInt(word, year))
        return std::nullopt;
    if (year < 1901 || year > 2099) return std::nullopt;
    return year;
}

bool IsSubCommand(const std::vector<std::string>& args) {
    return !args.empty() && !args[0].empty() && args[0][0] != '-';
}

int RunCommand(const std::vector<std::string>& args, CommandOutput output) {
    if (std::getenv("TZ") == nullptr) setenv("TZ", "America/Chicago", 1);
    if (args.empty()) return Fail(output, "no command");
    const std::string& name = args[0];
    if (name == "events") return RunEvents(args, output);
    if (name == "tide") return RunTide(args, output);
    if (name == "places") return RunPlaces(args, output);
    if (name == "chart") return RunChart(args, output);
    if (name == "help") {
        std::fputs(Usage(), output.out);
        return 0;
    }
    if (name == "print") return RunPrint(args, output);
    return Fail(output,
                "unknown command: " + name + " (commands: events, tide, places, chart, print)");
}

}  // namespace veruda::shell
