#include "shell/commands.h"

#include "astro/day_events.h"
#include "astro/events_report.h"
#include "chart/render_chart.h"
#include "image/png_writer.h"
#include "places/coordinates.h"
#include "places/current_place.h"
#include "places/nearest_station.h"
#include "places/place_report.h"
#include "places/place_resolver.h"
#include "platform/local_time.h"
#include "platform/zone_local_time.h"
#include "print/print_chart.h"
#include "print/printer_table.h"
#include "shell/chart_command.h"
#include "shell/chart_printing.h"
#include "shell/profile.h"
#include "terminal/command_io.h"
#include "terminal/safe_file.h"
#include "tides/tide_report.h"

namespace veruda::shell {

namespace {

// The forecast day and the place of a command that needs both.
struct Request {
    platform::CivilDate day;
    places::Locations locations;
};

// The place first: "today" is the place's today.
int ReadRequest(const CommandContext& context, Request& request) {
    std::string error;
    if (const int status = ResolveCommandPlace(context.options, request.locations, error))
        return context.Fail(status, error);
    const CommandContext placed = context.AtPlace(request.locations.currentPlace.timeZone);
    if (!ResolveForecastDay(placed, request.day, error)) return context.Fail(kExitUsage, error);
    return kExitOk;
}

}  // namespace

int ReadPlaceOrCoordinates(const CommandContext& context, places::Locations& locations,
                           astro::EventsPlace& place, bool& named) {
    const CommandOptions& options = context.options;
    std::string error;
    const bool coordinates =
        !options.latitude.empty() || !options.longitude.empty() || !options.timeZone.empty();
    named = !options.place.empty() || !coordinates;
    if (named) {
        if (const int status = ResolveCommandPlace(options, locations, error))
            return context.Fail(status, error);
        const places::CurrentPlace& p = locations.currentPlace;
        place = {places::StripLeadingDot(p.placeName), {p.latitude, p.longitude, p.timeZone}};
        return kExitOk;
    }
    if (options.latitude.empty() || options.longitude.empty() || options.timeZone.empty())
        return context.Fail(kExitUsage, "give --place SEL, or --lat LAT --lon LON --tz N");
    const places::ParsedValue values[] = {
        places::ParseCoordinate(options.latitude, places::Axis::kLatitude),
        places::ParseCoordinate(options.longitude, places::Axis::kLongitude),
        places::ParseTimeZone(options.timeZone)};
    const char* names[] = {"lat", "lon", "tz"};
    const std::string* given[] = {&options.latitude, &options.longitude, &options.timeZone};
    for (int i = 0; i < 3; ++i) {
        if (!values[i].ok)
            return context.Fail(kExitUsage, std::string("--") + names[i] + " " + *given[i] + ": " +
                                                values[i].error);
    }
    place = {"", {values[0].value, values[1].value, values[2].value}};
    return kExitOk;
}

namespace {

int RunEvents(const CommandContext& context) {
    const CommandOptions& options = context.options;
    astro::EventsPlace place;
    places::Locations locations;
    bool named = false;
    if (const int status = ReadPlaceOrCoordinates(context, locations, place, named)) return status;
    platform::CivilDate day;
    std::string error;
    if (!ResolveForecastDay(context.AtPlace(place.coordinates.timeZone), day, error))
        return context.Fail(kExitUsage, error);
    const astro::EventsInputError problem = astro::CheckEventsInput(place.coordinates, day);
    if (problem != astro::EventsInputError::kNone)
        return context.Fail(kExitUsage, astro::DescribeEventsInputError(problem));
    const platform::ZoneLocalTime localTime(place.coordinates.timeZone);
    astro::AstroCaches caches;
    const platform::CivilDate forecast{day.year, day.month, day.day};
    const std::string& format = options.format;
    if (astro::CountsCivilDays(day.year)) {
        const std::vector<astro::CivilDay> days = astro::ComputeCivilDays(
            place.coordinates, astro::AddDays(forecast, -1), 4, localTime, caches);
        if (days.size() != 4) return context.Fail(kExitFailure, "no events for this input");
        return context.Write(
            format == "json"  ? astro::CivilEventsJson(place, forecast, days, localTime)
            : format == "csv" ? astro::CivilEventsCsv(days, localTime)
                              : astro::CivilEventsText(place, forecast, days, localTime));
    }
    const auto events = astro::ComputeDayEvents(place.coordinates, day, localTime, caches);
    if (!events) return context.Fail(kExitFailure, "no events for this input");
    return context.Write(format == "json" ? astro::EventsJson(place, forecast, *events, &localTime)
                         : format == "csv"
                             ? astro::EventsCsv(forecast, *events, &localTime)
                             : astro::EventsText(place, forecast, *events, &localTime));
}

int RunTide(const CommandContext& context, const TideOptions& options) {
    Request request;
    if (const int status = ReadRequest(context, request)) return status;
    const auto format = tides::ParseTideReportFormat(context.options.format);
    if (!options.extremes && (!format || options.days != 1))
        return context.Fail(kExitUsage,
                            std::string(format ? "--days" : "--format ics") + " needs --extremes");
    const places::CurrentPlace& p = request.locations.currentPlace;
    const bool station = places::IsTideStation(p.selection, *request.locations.gazetteer);
    if (!station)
        return context.Fail(kExitUsage, places::NotATideStationMessage(
                                            places::StripLeadingDot(p.placeName), p.latitude,
                                            p.longitude, *request.locations.gazetteer));
    if (options.extremes)
        return RunTideExtremes(context, request.locations, request.day, options.days);
    const tides::TideReportRequest tide{places::StripLeadingDot(p.placeName),
                                        station ? p.tideConstants : nullptr,
                                        p.timeDifference,
                                        p.heightRatio,
                                        request.day.month,
                                        request.day.day,
                                        request.day.year,
                                        p.latitude,
                                        p.longitude,
                                        p.timeZone};
    const platform::ZoneLocalTime localTime(p.timeZone);
    const tides::TideReportResult result = tides::WriteTideReport(tide, *format, localTime);
    if (!result.ok) return context.Fail(station ? kExitFailure : kExitNothingFound, result.error);
    return context.Write(result.text);
}

int RunPlaces(const CommandContext& context, const std::string& search) {
    places::Locations locations;
    if (search.empty()) {
        print::PrinterChoice unused;  // the special places of the profile here, if any
        ReadProfile(CommandProfilePath(context.options), locations, unused);
        return context.Write(places::PlacesReport(*locations.gazetteer, locations.specialPlaces));
    }
    const places::ReportResult result = places::SearchReport(search, *locations.gazetteer);
    if (!result.ok) {
        std::fprintf(context.io.err, "%s\n", result.error.c_str());
        return kExitNothingFound;
    }
    const int status = context.Write(result.text);
    if (!result.note.empty()) std::fprintf(context.io.err, "%s\n", result.note.c_str());
    return status;
}

constexpr const char* kBinaryToTerminal =
    "standard output is a terminal: send - to a file or a pipe";

struct ChartOptions {
    int mode = -1;  // -1: the place's own
    std::string screen = "480";
    std::string png;
    const CLI::Option* pngOption = nullptr;  // tells an empty --png from none
    std::string format;                      // "text", or empty
    int printer = -1;
    std::string output;
};

// The chart of the request drawn into image; an empty text or why not.
std::string DrawRequestedChart(const ChartOptions& options, Request& request,
                               bgi::Framebuffer& image, platform::GraphicsTexts* texts = nullptr) {
    chart::ChartRequest chartRequest{request.day, std::nullopt, std::stoi(options.screen)};
    if (options.mode >= 0) chartRequest.mode = options.mode;
    const platform::ZoneLocalTime localTime(request.locations.currentPlace.timeZone);
    return chart::RenderChartImage(request.locations, chartRequest, localTime, image, texts);
}

int RunChart(const CommandContext& context, const ChartOptions& options) {
    Request request;
    if (const int status = ReadRequest(context, request)) return status;
    ChartDestination where;
    if (options.pngOption != nullptr && options.pngOption->count() > 0) where.png = options.png;
    if (!options.format.empty()) where.format = options.format;
    if (const auto wrong = CheckChartDestination(where)) return context.Fail(kExitUsage, *wrong);
    if (where.png && *where.png == "-" && terminal::IsTerminalStream(context.io.out))
        return context.Fail(kExitUsage, kBinaryToTerminal);
    bgi::Framebuffer image;
    platform::GraphicsTexts texts;
    const std::string error = DrawRequestedChart(options, request, image, &texts);
    if (!error.empty()) return context.Fail(kExitUsage, error);
    // Without a file: on the terminal, as a picture or as text.
    if (!where.png) return PutChart(image, texts, where, context.io.out, context.io.err);
    const std::vector<std::uint8_t> png = image::EncodePng(image);
    if (png.empty()) return context.Fail(kExitFailure, "the PNG encoder failed");
    if (options.png == "-") return context.WriteBytes(png.data(), png.size());
    std::string writeError;
    if (!terminal::WriteWholeFile(options.png, png, writeError))
        return context.Fail(kExitFailure, writeError);
    return kExitOk;
}

int RunPrint(const CommandContext& context, const ChartOptions& options) {
    if (options.output.empty()) return context.Fail(kExitUsage, "--output needs a file name");
    if (options.output == "-" && terminal::IsTerminalStream(context.io.out))
        return context.Fail(kExitUsage, kBinaryToTerminal);
    Request request;
    if (const int status = ReadRequest(context, request)) return status;
    bgi::Framebuffer image;
    const std::string error = DrawRequestedChart(options, request, image);
    if (!error.empty()) return context.Fail(kExitUsage, error);
    terminal::CommandPrinterPorts ports(context.io.out);
    const FramebufferSource source(image);
    const int status = print::PrintScreen(source, options.printer, options.output, ports);
    if (status != 0 || !ports.Error().empty()) {
        if (!ports.Error().empty()) return context.Fail(kExitFailure, ports.Error());
        // A port that fails during the printout knows why; say it with the status.
        const std::string reason = ports.LastFailure();
        return context.Fail(kExitFailure, "the printout to " + options.output + " failed (status " +
                                              std::to_string(status) + ")" +
                                              (reason.empty() ? "" : ": " + reason));
    }
    return kExitOk;
}

void AddChartOptions(CLI::App* command, ChartOptions& options) {
    command->add_option("--mode", options.mode, "display mode 0-3 (default: the place's own)")
        ->check(CLI::Range(0, 3));
    command->add_option("--screen", options.screen, "screen height: 480, 350 or 200")
        ->check(CLI::IsMember({"480", "350", "200"}));
}

}  // namespace

void AddEventsCommand(CommandLine& cli) {
    CLI::App* command =
        cli.AddCommand("events", "sunrise, sunset, moonrise, moonset and the Moon of four days",
                       [](CommandContext& context) { return RunEvents(context); });
    cli.AddPlaceOptions(command);
    cli.AddDateOptions(command);
    cli.AddFormatOption(command, {"text", "csv", "json"});
}

void AddTideCommand(CommandLine& cli) {
    TideOptions& options = cli.Store<TideOptions>("tide");
    CLI::App* command = cli.AddCommand(
        "tide",
        "the tide at a coastal station in the chart's 638 steps, or its high and low waters",
        [&options](CommandContext& context) { return RunTide(context, options); });
    command->add_option("--place", cli.Options().place, "the place (SEL)");
    cli.AddDateOptions(command);
    cli.AddFormatOption(command, {"text", "csv", "json", "ics"});
    AddTideExtremesOptions(command, options);
}

void AddPlacesCommand(CommandLine& cli) {
    std::string& search = cli.Store<std::string>("places.search");
    CLI::App* command =
        cli.AddCommand("places", "the places, or those whose names sound like NAME",
                       [&search](CommandContext& context) { return RunPlaces(context, search); });
    command->add_option("--search", search, "a name to look for by its sound");
}

void AddChartCommand(CommandLine& cli) {
    ChartOptions& options = cli.Store<ChartOptions>("chart");
    CLI::App* command =
        cli.AddCommand("chart", "the prediction chart on this terminal, as text, or as a PNG",
                       [&options](CommandContext& context) { return RunChart(context, options); });
    command->add_option("--place", cli.Options().place, "the place (SEL)");
    cli.AddDateOptions(command);
    AddChartOptions(command, options);
    options.pngOption =
        command->add_option("--png", options.png, "the PNG file to write, - for standard output");
    command->add_option("--format", options.format, "text: the chart as text, also for a pipe")
        ->check(CLI::IsMember({"text"}));
}

void AddPrintCommand(CommandLine& cli) {
    ChartOptions& options = cli.Store<ChartOptions>("print");
    CLI::App* command =
        cli.AddCommand("print", "the prediction chart printed as the chart's P key prints it",
                       [&options](CommandContext& context) { return RunPrint(context, options); });
    command->add_option("--place", cli.Options().place, "the place (SEL)");
    cli.AddDateOptions(command);
    AddChartOptions(command, options);
    command->add_option("--printer", options.printer, "printer index 0-123")
        ->required()
        ->check(CLI::Range(0, print::kPrinterCount - 1));
    command
        ->add_option("--output", options.output,
                     "LPT1-LPT3, COM1-COM4, a file name, or - for standard output")
        ->required();
}

void AddHelpCommand(CommandLine& cli) {
    std::string& topic = cli.Store<std::string>("help.topic");
    CLI::App* command = cli.AddCommand(
        "help", "this text, or the options of COMMAND", [&cli, &topic](CommandContext& context) {
            CLI::App& app = cli.App();
            // app.help() would show the help command's own help.
            if (topic.empty())
                return context.Write(
                    app.get_formatter()->make_help(&app, "veruda", CLI::AppFormatMode::Normal));
            for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
                if (sub->get_name() == topic) return context.Write(sub->help());
            return context.Fail(kExitUsage, "no command named " + topic);
        });
    command->add_option("command", topic, "a command");
}

}  // namespace veruda::shell
