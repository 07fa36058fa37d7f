/*
 * Parses the words after veruda, collects them in one shared query::Words and runs the action
 * registered for the command that was named. The order matters: commands register first, then Run
 * parses, refuses empty values, reads VERUDA_TODAY and VERUDA_YEAR, sets the command's mode and
 * calls its action with a CommandContext. For a plain report that action is RunReport, which
 * resolves words and profile into a query, renders it and writes the bytes. What comes back along
 * the whole path is an exit status.
 */
#include "shell/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/edit_distance.h"
#include "platform/terminal_text.h"
#include "platform/zone_local_time.h"
#include "report/render.h"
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

// The option or command name of app closest to word, when one is close enough to be a typo.
std::string Suggestion(const CLI::App& app, const std::string& word) {
    // Only the part before '=' is compared, so --dat=05-01 is judged as --dat. That is one edit
    // from --date and two from --days, so --date wins.
    const std::string bare = word.substr(0, word.find('='));
    std::string best;
    // Starting at 3 with a strict comparison accepts distances 0 to 2. A tie keeps the name seen
    // first, and options are seen before commands. With nothing that close the result is empty and
    // ParseFailure leaves the hint out.
    std::size_t bestDistance = 3;
    auto consider = [&](const std::string& name) {
        const std::size_t d = platform::EditDistance(bare, name);
        if (d < bestDistance) bestDistance = d, best = name;
    };
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames()) consider("--" + name);
    // The filter that accepts everything is needed: without one CLI11 lists just the subcommands
    // that were parsed.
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

// The first option of the parsed commands given an empty value ("--place ''"), which the
// request would otherwise take as not given. --png and --output say what to give themselves.
const CLI::Option* EmptyValue(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_expected_min() == 0 || option->count() == 0) continue;
        if (option->check_lname("png") || option->check_lname("output")) continue;
        for (const std::string& value : option->results())
            if (value.empty()) return option;
    }
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        if (sub->parsed())
            if (const CLI::Option* option = EmptyValue(*sub)) return option;
    return nullptr;
}

}  // namespace

int CommandContext::Write(const std::string& text) const {
    return WriteBytes(text.data(), text.size());
}

int CommandContext::WriteBytes(const void* data, std::size_t size) const {
    // Cleared first, so that a nonzero errno after the flush comes from this write and not from an
    // earlier call.
    errno = 0;
    // With an item size of 1 fwrite returns a number of bytes, so a short write shows as a smaller
    // number. An empty text gives 0 == 0 and counts as stored.
    const bool stored = std::fwrite(data, 1, size, io.out) == size;
    if (std::fflush(io.out) != 0 || !stored || std::ferror(io.out)) {
        const int why = errno;
        // A stream's error mark stays set until it is cleared; left alone it would make the next
        // write fail here too.
        std::clearerr(io.out);
        return Fail(kExitFailure, std::string("cannot write the output: ") +
                                      (why ? std::strerror(why) : "write error"));
    }
    return kExitOk;
}

void PrintError(std::FILE* err, const std::string& message) {
    std::fprintf(err, "veruda: %s\n", platform::TerminalSafe(message).c_str());
}

int CommandContext::Fail(int status, const std::string& message) const {
    PrintError(io.err, message);
    return status;
}

int CommandContext::Fail(const query::Error& error) const {
    return Fail(ExitStatusOf(error.kind), error.message);
}

void CommandContext::Note(const std::string& message) const {
    std::fprintf(io.err, "%s\n", platform::TerminalSafe(message).c_str());
}

int ExitStatusOf(query::Error::Kind kind) {
    switch (kind) {
        case query::Error::Kind::kUsage:
            return kExitUsage;
        case query::Error::Kind::kNotFound:
            return kExitNothingFound;
        case query::Error::Kind::kFailure:
            return kExitFailure;
    }
    return kExitFailure;
}

std::string CommandProfilePath(const query::Words& words) {
    // --year comes before VERUDA_YEAR: with --year 2024 and VERUDA_YEAR=1994 the word is 2024 and
    // ProfilePath gets 0. The comparison is of text, so just the exact word 1994 passes 1994 on.
    const std::string& word = words.year.empty() ? words.yearVariable : words.year;
    return ProfilePath(word == "1994" ? 1994 : 0);
}

query::Result<query::Query> ResolveCommandQuery(const CommandContext& context) {
    const query::Words& words = context.words;
    query::UserPlaces user;
    if (words.mode != query::Mode::kPlaces || words.search.empty()) {
        // The special places and the saved place of the profile, when there is one.
        user.profileName = CommandProfilePath(words);
        std::string text, reason;
        const bool saved = terminal::ReadRegularFile(user.profileName, kMaxCommandProfileBytes,
                                                     text, reason) == terminal::ReadState::kRead;
        places::Locations locations;
        print::PrinterChoice unused;
        ReadProfileText(text, locations, unused);
        // The special places are taken whether or not the file was read, but the selection only
        // after a read: a Locations that no file filled holds no choice of the user's.
        user.special = locations.specialPlaces;
        if (saved) user.saved = locations.selection;
    }
    // Passes io.today, which stays unset unless the caller fixed it, and not context.today: that
    // one is worked out on the Central clock, and a place in another zone needs its own today.
    return query::ResolveQuery(
        words, platform::Now{context.machineNow, context.pinned, context.io.today}, user);
}

int RunReport(const CommandContext& context) {
    const query::Result<query::Query> q = ResolveCommandQuery(context);
    if (!q) return context.Fail(q.error());
    const query::Result<report::Report> r =
        report::Render(q.value(), q.value().mode, q.value().format);
    if (!r) return context.Fail(r.error());
    // The note follows the document on the error stream, so a piped document holds no remark. It
    // is shown even when the write failed, and the status stays that of the write.
    const int status = context.Write(r.value().bytes);
    if (!r.value().note.empty()) context.Note(r.value().note);
    return status;
}

CommandLine::CommandLine(CommandOutput io)
    : io_(io),
      app_(
          "Veruda predicts the best times for fishing and hunting: without a command the\n"
          "interactive program, with one the predictions on standard output.",
          "veruda") {
    app_.set_version_flag("--version", std::string("veruda ") + VERUDA_VERSION);
    // Bound to the same words_.year as the --year that commands add, so the year may stand before
    // or after the command name.
    app_.add_option("--year", words_.year,
                    "forecast year 1901-2099 or now (default: VERUDA_YEAR, else this year)");
    app_.require_subcommand(0, 1);
    app_.footer(
        "SEL is a place name as the pick lists show it, \"Name, Area\" as places --search\n"
        "prints it, or region,area,place.\n"
        "D is MM-DD, YYYY-MM-DD (or YYYY-M-D), today, tomorrow or a weekday (the next one).\n"
        "Exit status: 0 ok, 1 nothing found, 2 usage error, 3 failure.\n"
        "Run 'veruda COMMAND --help' for the options of a command.");
}

CLI::App* CommandLine::AddCommand(const std::string& name, const std::string& description,
                                  query::Mode mode, CommandAction action) {
    CLI::App* command = app_.add_subcommand(name, description);
    // Keyed by the address of the subcommand, which app_ owns and keeps in place. The mode is only
    // stored here; Run puts it into words_ when this command was the one parsed.
    actions_[command] = {mode, std::move(action)};
    return command;
}

CLI::App* CommandLine::AddCommand(const std::string& name, const std::string& description,
                                  CommandAction action) {
    CLI::App* command = app_.add_subcommand(name, description);
    actions_[command] = {std::nullopt, std::move(action)};
    return command;
}

void CommandLine::AddPlaceOptions(CLI::App* command) {
    command->add_option("--place", words_.place, "the place (SEL)");
    command->add_option("--lat", words_.latitude,
                        "latitude: decimal degrees (32.47), with a letter (32.47N, 32\u00B028'N) "
                        "or DDMM (3228)");
    command->add_option("--lon", words_.longitude,
                        "longitude: decimal degrees, west negative (-86.47), with a letter "
                        "(86.47W, 86\u00B028'W) or DDDMM, west positive (8628)");
    command->add_option("--tz", words_.timeZone,
                        "time zone: hours west of Greenwich, 5 to 10 (6 is Central), or "
                        "America/Chicago and the like; near Alabama the nearest place's");
}

void CommandLine::AddDateOptions(CLI::App* command) {
    command->add_option("--date", words_.date, "the forecast day D (default: today)");
    command->add_option("--year", words_.year, "forecast year 1901-2099 or now");
}

void CommandLine::AddFormatOption(CLI::App* command, std::initializer_list<query::Mode> modes) {
    // A vector with a linear search, not a set, because order counts: the first mode's names lead.
    // Lists of text, csv and of text, ics would give text|csv|ics. The check accepts a name of any
    // listed mode, so whether it suits the mode that runs is not decided here.
    std::vector<std::string> names;
    for (const query::Mode mode : modes)
        for (const std::string& name : query::FormatNames(mode))
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : "|") + n;
    command->add_option("--format", words_.format, "output format: " + list)
        ->check(CLI::IsMember(names));
}

int CommandLine::ParseFailure(const CLI::ParseError& error) {
    // CLI11 reports --help and --version by throwing too, with the success code, so they must be
    // sorted out before the real errors.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        // --help or --version: the text of the command that was asked about.
        const bool version = dynamic_cast<const CLI::CallForVersion*>(&error) != nullptr;
        // app_.help() passes on to the parsed subcommand, so veruda times --help gives the help of
        // times. For the version, what() is the text itself, without a line end.
        const std::string text = version ? error.what() : app_.help();
        std::fputs(text.c_str(), io_.out);
        if (version) std::fputc('\n', io_.out);
        errno = 0;
        if (std::fflush(io_.out) == 0 && !std::ferror(io_.out)) return kExitOk;
        PrintError(io_.err, std::string("cannot write the output: ") +
                                (errno ? std::strerror(errno) : "write error"));
        return kExitFailure;
    }
    const CLI::App& command = ParsedCommand(app_);
    std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && !command.remaining().empty()) {
        const std::string word = command.remaining().front();
        const bool option = word.rfind("-", 0) == 0;
        // A leading dash makes it an option. Otherwise the level decides: veruda tmies stops at
        // the top and says unknown command tmies, while a stray word after a parsed command is an
        // unexpected argument.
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
    PrintError(io_.err, message);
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
    if (const CLI::Option* empty = EmptyValue(app_)) {
        PrintError(io_.err, empty->get_name(false, true) + " needs a value");
        return kExitUsage;
    }
    std::optional<platform::PinnedNow> pinned;
    // An empty VERUDA_TODAY counts as unset, but one that cannot be read ends the run instead of
    // falling back to the clock.
    if (const char* text = std::getenv("VERUDA_TODAY"); text != nullptr && *text != '\0') {
        pinned = platform::ParsePinnedNow(text);
        if (!pinned) {
            CommandContext context{words_, io_, {}, 0, std::nullopt};
            return context.Fail(kExitUsage, std::string("VERUDA_TODAY must be ") +
                                                platform::kPinnedNowForm +
                                                ", a day of 1901 to 2099");
        }
    }
    const std::int64_t machineNow = io_.now ? *io_.now : terminal::SystemNow();
    // Today on the built-in places' clock (Central), not the machine's date in its own zone:
    // the default year turns with Alabama's New Year.
    const platform::CivilDate today =
        io_.today ? *io_.today : platform::TodayOn(platform::ZoneLocalTime(6), machineNow, pinned);
    if (const char* variable = std::getenv("VERUDA_YEAR")) words_.yearVariable = variable;
    // The map is ordered by address, which does not matter here: require_subcommand lets at most
    // one command be parsed.
    for (auto& [command, entry] : actions_) {
        if (!command->parsed()) continue;
        if (entry.first) words_.mode = *entry.first;
        // The context refers to words_ itself, so an action's changes stay in this CommandLine;
        // Run does not reset them.
        CommandContext context{words_, io_, today, machineNow, pinned};
        return entry.second(context);
    }
    CommandContext context{words_, io_, today, machineNow, pinned};
    // Without a handler from SetInteractive, as in RunCommand, a missing command is a usage error.
    if (!interactive_) return context.Fail(kExitUsage, "no command (try veruda --help)");
    const query::Result<int> year = query::ResolveYear(words_, today);
    if (!year) return context.Fail(year.error());
    return interactive_(year.value());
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
