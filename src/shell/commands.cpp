/*
 * Registers a group of commands and runs those that need more than RunReport. The pattern is the
 * same throughout: a function adds the command, binds its options to the shared words or to a
 * Store slot, and the action reads them later, once the parse has filled them. Chart and print
 * resolve and render as RunReport does, but then deliver the result to a terminal, a file or a
 * port themselves. Help makes no query and takes its text from the parser.
 */
#include "shell/commands.h"

#include "print/dump_job.h"
#include "print/printer_table.h"
#include "report/render.h"
#include "shell/chart_command.h"
#include "terminal/command_io.h"
#include "terminal/safe_file.h"

namespace veruda::shell {

namespace {

constexpr const char* kBinaryToTerminal =
    "standard output is a terminal: send - to a file or a pipe";

// Kept in a Store slot, because the parser writes into it and the action reads it long after
// AddChartCommand has returned.
struct ChartOptions {
    std::string png;                         // the PNG file, "-" for standard output
    const CLI::Option* pngOption = nullptr;  // tells an empty --png from none
    std::string format;                      // "text", or empty
};

int RunChart(const CommandContext& context, const ChartOptions& options) {
    ChartDestination where;
    // The count decides, not the text: --png '' sets where.png to an empty name for
    // CheckChartDestination to judge, while no --png leaves it unset and the chart goes to the
    // terminal.
    if (options.pngOption != nullptr && options.pngOption->count() > 0) where.png = options.png;
    if (!options.format.empty()) where.format = options.format;
    // Set before the query is resolved, since the query's format decides what Render makes. A
    // given --png decides over --format.
    context.words.format = where.png ? "png" : "text";
    const query::Result<query::Query> q = ResolveCommandQuery(context);
    if (!q) return context.Fail(q.error());
    if (const auto wrong = CheckChartDestination(where)) return context.Fail(kExitUsage, *wrong);
    if (where.png && *where.png == "-" && terminal::IsTerminalStream(context.io.out))
        return context.Fail(kExitUsage, kBinaryToTerminal);
    const auto r = report::Render(q.value(), q.value().mode, q.value().format);
    if (!r) return context.Fail(r.error());
    const report::Report& chart = r.value();
    // Without a file: on the terminal, as a picture or as text.
    if (!where.png)
        return PutChart(chart.picture->image, chart.picture->texts, where, context.io.out,
                        context.io.err);
    if (options.png == "-") return context.WriteBytes(chart.bytes.data(), chart.bytes.size());
    std::string writeError;
    // The rendered bytes are a string, and the writer takes a vector of bytes, hence the copy.
    if (!terminal::WriteWholeFile(options.png,
                                  std::vector<std::uint8_t>(chart.bytes.begin(), chart.bytes.end()),
                                  writeError))
        return context.Fail(kExitFailure, writeError);
    return kExitOk;
}

// The printout delivered to the port or file the user named, as P sends it.
int RunPrint(const CommandContext& context) {
    const std::string& given = context.words.output;
    // The option is required, but '' satisfies that, and EmptyValue passes over --output, so the
    // empty name is caught here.
    if (given.empty()) return context.Fail(kExitUsage, "--output needs a file name");
    if (given == "-" && terminal::IsTerminalStream(context.io.out))
        return context.Fail(kExitUsage, kBinaryToTerminal);
    const query::Result<query::Query> q = ResolveCommandQuery(context);
    if (!q) return context.Fail(q.error());
    const auto r = report::Render(q.value(), q.value().mode, q.value().format);
    if (!r) return context.Fail(r.error());
    const std::string& name = q.value().output;
    const std::string& bytes = r.value().bytes;
    terminal::CommandPrinterPorts ports(context.io.out);
    // A null output means the port or file could not be opened. After that, a Write that takes
    // fewer bytes than asked is a failure and skips Finish. ports is declared first, so it
    // outlives output and can still give the reason.
    const std::unique_ptr<platform::PrinterOutput> output = ports.Create(name);
    if (!output) return context.Fail(kExitFailure, ports.Error());
    // A file is kept only when the whole printout went into it.
    if (output->Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) <
            bytes.size() ||
        !output->Finish()) {
        // A port that fails during the printout knows why; say it with the status.
        const std::string reason = ports.LastFailure();
        // The reason is added after a colon only when the port has one; otherwise the message ends
        // with the status.
        return context.Fail(kExitFailure, "the printout to " + name + " failed (status " +
                                              std::to_string(print::kStatusShortWrite) + ")" +
                                              (reason.empty() ? "" : ": " + reason));
    }
    return kExitOk;
}

void AddChartOptions(CLI::App* command, query::Words& words) {
    command->add_option("--mode", words.chartMode, "display mode 0-3 (default: the place's own)")
        ->check(CLI::Range(0, 3));
    command->add_option("--screen", words.screen, "screen height: 480, 350 or 200")
        ->check(CLI::IsMember({"480", "350", "200"}));
    command->add_option("--station", words.station,
                        "the NOAA tide station whose tides the tide view draws, by its id or name "
                        "(the current edition)");
}

}  // namespace

void AddEventsCommand(CommandLine& cli) {
    CLI::App* command =
        cli.AddCommand("events", "sunrise, sunset, moonrise, moonset and the Moon of four days",
                       query::Mode::kEvents, RunReport);
    cli.AddPlaceOptions(command);
    cli.AddDateOptions(command);
    cli.AddFormatOption(command, {query::Mode::kEvents});
}

void AddTideCommand(CommandLine& cli) {
    // The slot's address stays the same as other stores are added, so the flag and the action can
    // both hold this reference. The action reads it when it runs, after the parse.
    bool& extremes = cli.Store<bool>("tide.extremes", false);
    CLI::App* command = cli.AddCommand(
        "tide",
        "the tide at a coastal station in the chart's 638 steps, or its high and low waters",
        query::Mode::kTideSteps, [&extremes](CommandContext& context) {
            // Run has already set kTideSteps; the change must come before RunReport, which
            // resolves the query from the mode.
            if (extremes) context.words.mode = query::Mode::kTideExtremes;
            return RunReport(context);
        });
    cli.AddPlaceOptions(command);
    cli.AddDateOptions(command);
    // Both modes' names are offered, because the options are set up before it is known whether
    // --extremes will be given.
    cli.AddFormatOption(command, {query::Mode::kTideSteps, query::Mode::kTideExtremes});
    command->add_option("--station", cli.Words().station,
                        "a NOAA tide station, by its id or name (the current edition)");
    command->add_option("--near", cli.Words().near, "the NOAA stations nearest to this place");
    command->add_flag("--list", cli.Words().listStations,
                      "the NOAA stations (nearest first with --near, --place or --lat/--lon)");
    command->add_option("--units", cli.Words().units, "heights in ft (the default) or m");
    command->add_flag("--extremes", extremes,
                      "the high and low waters, refined to the minute, instead of the steps");
    command->add_option("--days", cli.Words().days, "days of high and low waters, 1 to 366")
        ->check(CLI::Range(1, 366));
}

void AddPlacesCommand(CommandLine& cli) {
    CLI::App* command = cli.AddCommand("places", "the places, or those whose names match NAME",
                                       query::Mode::kPlaces, RunReport);
    command->add_option("--search", cli.Words().search,
                        "a name to look for: its words, their beginnings, its sound");
    cli.AddFormatOption(command, {query::Mode::kPlaces});
}

void AddChartCommand(CommandLine& cli) {
    ChartOptions& options = cli.Store<ChartOptions>("chart");
    CLI::App* command = cli.AddCommand(
        "chart", "the prediction chart on this terminal, as text, or as a PNG", query::Mode::kChart,
        [&options](CommandContext& context) { return RunChart(context, options); });
    command->add_option("--place", cli.Words().place, "the place (SEL)");
    cli.AddDateOptions(command);
    AddChartOptions(command, cli.Words());
    // Filled in after the action was made; that works because the action holds options by
    // reference and not as a copy.
    options.pngOption =
        command->add_option("--png", options.png, "the PNG file to write, - for standard output");
    // Goes to options.format and not to words.format, which RunChart sets itself.
    command->add_option("--format", options.format, "text: the chart as text, also for a pipe")
        ->check(CLI::IsMember({"text"}));
}

void AddPrintCommand(CommandLine& cli) {
    CLI::App* command =
        cli.AddCommand("print", "the prediction chart printed as the chart's P key prints it",
                       query::Mode::kPrint, RunPrint);
    command->add_option("--place", cli.Words().place, "the place (SEL)");
    cli.AddDateOptions(command);
    AddChartOptions(command, cli.Words());
    // Range includes both ends, so the upper bound is the count less one: 124 printers give 0 to
    // 123. The help text spells the numbers out and must be kept in step.
    command->add_option("--printer", cli.Words().printer, "printer index 0-123")
        ->required()
        ->check(CLI::Range(0, print::kPrinterCount - 1));
    command
        ->add_option("--output", cli.Words().output,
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
            // The filter brings in all commands; without it CLI11 would list just the parsed one,
            // which is help itself. The name must match exactly.
            for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
                if (sub->get_name() == topic) return context.Write(sub->help("veruda"));
            return context.Fail(kExitUsage, "no command named " + topic);
        });
    command->add_option("command", topic, "a command");
}

}  // namespace veruda::shell
