#include "shell/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "calendar/forecast_date.h"
#include "places/place_report.h"
#include "platform/edit_distance.h"
#include "shell/commands.h"
#include "shell/profile.h"
#include "terminal/command_io.h"
#include "terminal/safe_file.h"

#ifndef VERUDA_VERSION
#define VERUDA_VERSION "unknown"
#endif

namespace veruda::shell {

namespace {

// A profile is a few lines (the profile reader reads no more either).
constexpr std::size_t kMaxCommandProfileBytes = 64 * 1024;

bool ParseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

// The option or command name of app closest to word, when one is close enough to be a typo.
std::string Suggestion(const CLI::App& app, const std::string& word) {
    const std::string bare = word.substr(0, word.find('='));
    std::string best;
    std::size_t bestDistance = 3;
    auto consider = [&](const std::string& name) {
        const std::size_t d = platform::EditDistance(bare, name);
        if (d < bestDistance) bestDistance = d, best = name;
    };
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames()) consider("--" + name);
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        consider(sub->get_name());
    return best;
}

// The innermost command that the parse had reached.
const CLI::App& ParsedCommand(const CLI::App& app) {
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        if (sub->parsed()) return ParsedCommand(*sub);
    return app;
}

}  // namespace

int CommandContext::Write(const std::string& text) const {
    return WriteBytes(text.data(), text.size());
}

int CommandContext::WriteBytes(const void* data, std::size_t size) const {
    errno = 0;
    const bool stored = std::fwrite(data, 1, size, io.out) == size;
    if (std::fflush(io.out) != 0 || !stored || std::ferror(io.out)) {
        const int why = errno;
        std::clearerr(io.out);
        return Fail(kExitFailure, std::string("cannot write the output: ") +
                                      (why ? std::strerror(why) : "write error"));
    }
    return kExitOk;
}

int CommandContext::Fail(int status, const std::string& message) const {
    std::fprintf(io.err, "veruda: %s\n", message.c_str());
    return status;
}

CommandLine::CommandLine(CommandOutput io)
    : io_(io),
      app_(
          "Veruda predicts the best times for fishing and hunting: without a command the\n"
          "interactive program, with one the predictions on standard output.",
          "veruda") {
    app_.set_version_flag("--version", std::string("veruda ") + VERUDA_VERSION);
    app_.add_option("--year", options_.year,
                    "forecast year 1901-2099 or now (default: VERUDA_YEAR, else this year)");
    app_.require_subcommand(0, 1);
    app_.footer(
        "SEL is a place name as the pick lists show it, \"Name, Area\" as places --search\n"
        "prints it, or region,area,place.\n"
        "D is MM-DD, YYYY-MM-DD, today or tomorrow.\n"
        "Exit status: 0 ok, 1 nothing found, 2 usage error, 3 failure.\n"
        "Run 'veruda COMMAND --help' for the options of a command.");
}

CLI::App* CommandLine::AddCommand(const std::string& name, const std::string& description,
                                  CommandAction action) {
    CLI::App* command = app_.add_subcommand(name, description);
    actions_[command] = std::move(action);
    return command;
}

void CommandLine::AddPlaceOptions(CLI::App* command) {
    command->add_option("--place", options_.place, "the place (SEL)");
    command->add_option("--lat", options_.latitude,
                        "latitude: DDMM (3228) or decimal degrees (32.47)");
    command->add_option(
        "--lon", options_.longitude,
        "longitude: DDDMM, west positive (8628), or decimal degrees, west negative (-86.47)");
    command->add_option("--tz", options_.timeZone,
                        "time zone: hours west of Greenwich, 5 to 10 (6 is Central)");
}

void CommandLine::AddDateOptions(CLI::App* command) {
    command->add_option("--date", options_.date, "the forecast day D (default: today)");
    command->add_option("--year", options_.year, "forecast year 1901-2099 or now");
}

void CommandLine::AddFormatOption(CLI::App* command, std::initializer_list<const char*> formats) {
    std::vector<std::string> names(formats.begin(), formats.end());
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : "|") + n;
    command->add_option("--format", options_.format, "output format: " + list)
        ->check(CLI::IsMember(names));
}

int CommandLine::ParseFailure(const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        // --help or --version: the text of the command that was asked about.
        const bool version = dynamic_cast<const CLI::CallForVersion*>(&error) != nullptr;
        const std::string text = version ? error.what() : app_.help();
        std::fputs(text.c_str(), io_.out);
        if (version) std::fputc('\n', io_.out);
        errno = 0;
        if (std::fflush(io_.out) == 0 && !std::ferror(io_.out)) return kExitOk;
        std::fprintf(io_.err, "veruda: cannot write the output: %s\n",
                     errno ? std::strerror(errno) : "write error");
        return kExitFailure;
    }
    const CLI::App& command = ParsedCommand(app_);
    std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && !command.remaining().empty()) {
        const std::string word = command.remaining().front();
        const bool option = word.rfind("-", 0) == 0;
        message = std::string(option              ? "unknown option "
                              : &command == &app_ ? "unknown command "
                                                  : "unexpected argument ") +
                  word;
        if (const std::string near = Suggestion(command, word); !near.empty())
            message += " (did you mean " + near + "?)";
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // CLI11 says "--year: 1 required TEXT missing" for a value left out, and "--date: At
        // Most 1 required but received 2" for an option given twice.
        const std::string option = message.substr(0, message.find(':'));
        if (message.find("At Most") != std::string::npos)
            message = option + " is given more than once; give it once";
        else if (message.find("missing") != std::string::npos)
            message = option + " needs a value";
    }
    std::fprintf(io_.err, "veruda: %s\n", message.c_str());
    std::fprintf(io_.err, "Run 'veruda%s%s --help' for more.\n", &command == &app_ ? "" : " ",
                 &command == &app_ ? "" : command.get_name().c_str());
    return kExitUsage;
}

int CommandLine::Run(const std::vector<std::string>& args) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app_.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return ParseFailure(error);
    }
    const platform::CivilDate today = io_.today ? *io_.today : terminal::SystemToday();
    for (auto& [command, action] : actions_) {
        if (!command->parsed()) continue;
        CommandContext context{options_, io_, today};
        return action(context);
    }
    CommandContext context{options_, io_, today};
    if (!interactive_) return context.Fail(kExitUsage, "no command (try veruda --help)");
    int year = 0;
    std::string error;
    if (!ResolveForecastYear(options_, today, year, error)) return context.Fail(kExitUsage, error);
    return interactive_(year);
}

std::optional<int> ParseYear(const std::string& word, int clockYear) {
    int year = 0;
    if (word == "now")
        year = clockYear;
    else if (word.size() != 4 || !ParseNumber(word, year))
        return std::nullopt;
    if (year < 1901 || year > 2099) return std::nullopt;
    return year;
}

bool ResolveForecastYear(const CommandOptions& options, const platform::CivilDate& today, int& year,
                         std::string& error) {
    std::string word = options.year, source = "--year";
    if (word.empty()) {
        const char* variable = std::getenv("VERUDA_YEAR");
        if (variable != nullptr && *variable != '\0') word = variable, source = "VERUDA_YEAR";
    }
    if (word.empty()) word = "now";
    const auto parsed = ParseYear(word, today.year);
    if (!parsed) {
        error = source + " must be a year from 1901 to 2099, or now (got " + word + ")";
        return false;
    }
    year = *parsed;
    return true;
}

bool ResolveForecastDay(const CommandContext& context, platform::CivilDate& day,
                        std::string& error) {
    const std::string& text = context.options.date;
    int year = 0;
    if (!ResolveForecastYear(context.options, context.today, year, error)) return false;
    int month = 0, dayOfMonth = 0;
    if (text == "today" || text == "tomorrow") {
        month = context.today.month + 1;
        dayOfMonth = context.today.day;
        if (text == "tomorrow") {
            calendar::DateState dates(year);
            dates.AdjustFebruary();
            if (++dayOfMonth > dates.DaysIn(month - 1)) {
                dayOfMonth = 1;
                // The day after 31 December is 1 January of the next year.
                if (++month > 12) {
                    month = 1;
                    if (year < 2099) ++year;
                }
            }
        }
        // 29 February of a leap year asked for in a common year: the last day of February.
        calendar::DateState dates(year);
        dates.AdjustFebruary();
        dayOfMonth = std::min(dayOfMonth, dates.DaysIn(month - 1));
    } else {
        std::string monthDay = text;
        if (text.size() == 10 && text[4] == '-') {
            int dateYear = 0;
            if (!ParseNumber(text.substr(0, 4), dateYear) || dateYear < 1901 || dateYear > 2099) {
                error = "--date " + text + ": the year must be from 1901 to 2099";
                return false;
            }
            if (!context.options.year.empty() && dateYear != year) {
                error = "--date " + text + " and --year " + std::to_string(year) + " disagree";
                return false;
            }
            year = dateYear;
            monthDay = text.substr(5);
        }
        if (monthDay.size() != 5 || monthDay[2] != '-' ||
            !ParseNumber(monthDay.substr(0, 2), month) ||
            !ParseNumber(monthDay.substr(3, 2), dayOfMonth)) {
            error = "--date must be MM-DD, YYYY-MM-DD, today or tomorrow (got " + text + ")";
            return false;
        }
    }
    calendar::DateState dates(year);
    dates.AdjustFebruary();
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > dates.DaysIn(month - 1)) {
        error = "--date " + text + " is not a day of " + std::to_string(year);
        return false;
    }
    day = {year, month - 1, dayOfMonth};
    return true;
}

std::string CommandProfilePath(const CommandOptions& options) {
    std::string word = options.year;
    if (word.empty())
        if (const char* variable = std::getenv("VERUDA_YEAR")) word = variable;
    return ProfilePath(word == "1994" ? 1994 : 0);
}

int ResolveCommandPlace(const CommandOptions& options, places::Locations& locations,
                        std::string& error) {
    const std::string profile = CommandProfilePath(options);
    std::string text, reason;
    const bool saved = terminal::ReadRegularFile(profile, kMaxCommandProfileBytes, text, reason) ==
                       terminal::ReadState::kRead;
    print::PrinterChoice unused;
    ReadProfileText(text, locations, unused);
    if (options.place.empty()) {
        // The place the interactive program saved, when it saved one.
        if (saved) return kExitOk;
        error = "give --place SEL (no place is saved in " + profile + " yet)";
        return kExitUsage;
    }
    const places::PlaceResolution found =
        places::ResolvePlace(options.place, *locations.gazetteer, locations.specialPlaces);
    if (!found.ok) {
        error = found.error;
        // A shared name is a question of how to ask; an unknown one found nothing.
        return found.kind == places::PlaceResolution::Kind::kAmbiguous ? kExitUsage
                                                                       : kExitNothingFound;
    }
    locations.selection = found.selection;
    locations.LoadCurrentPlace();
    return kExitOk;
}

void AddAllCommands(CommandLine& cli) {
    AddEventsCommand(cli);
    AddTideCommand(cli);
    AddPlacesCommand(cli);
    AddChartCommand(cli);
    AddPrintCommand(cli);
    AddTimesCommand(cli);
    AddMonthCommand(cli);
    AddServeCommand(cli);
    AddHelpCommand(cli);
    AddProfileCommand(cli);
}

int RunCommand(const std::vector<std::string>& args, CommandOutput output) {
    CommandLine cli(output);
    AddAllCommands(cli);
    return cli.Run(args);
}

}  // namespace veruda::shell
