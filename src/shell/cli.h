#pragma once
// The command line: one CLI11 parser for the interactive program and every command. A
// command turns its words into a query (query::ResolveQuery) and the query's report
// (report::Render) into bytes and an exit status; it computes and formats nothing itself.
//
// A command lives in its own file and registers itself with one function, called from
// AddAllCommands in cli.cpp (one line there):
//
//   void AddTimesCommand(CommandLine& cli) {
//       CLI::App* cmd = cli.AddCommand("times", "sun and moon times of several days",
//                                      query::Mode::kTimes, [](CommandContext& context) {
//           return RunReport(context);  // resolve, render, write; or the error and its status
//       });
//       cli.AddPlaceOptions(cmd);                // --place, --lat, --lon, --tz
//       cli.AddDateOptions(cmd);                 // --date, --year
//       cli.AddFormatOption(cmd, query::Mode::kTimes);
//       cmd->add_option("--days", cli.Words().days, "number of days");
//   }
//
// - query::Words holds what the user typed; a command's action may adjust its words (its
//   mode, its format) before it resolves them. Store<T>(key) gives storage for a command's
//   own options that lives as long as the CommandLine.
// - The action runs after a successful parse and returns the exit status (kExit...).
// - --help works for every command, --version and --year also before the command name, and
//   --opt=value everywhere; parse errors print a message (with a suggestion for an unknown
//   option) and give kExitUsage.
// - Every message for the user goes through CommandContext::Fail (errors) or Note (remarks).
#include <CLI/CLI.hpp>

#include <any>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/pinned_now.h"
#include "query/query.h"

namespace veruda::shell {

// Exit statuses of the program and its commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNothingFound = 1;  // a valid question without an answer
inline constexpr int kExitUsage = 2;         // the command line is wrong
inline constexpr int kExitFailure = 3;       // the work failed: a file, a device, the output

struct CommandOutput {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    // Today's date for "today", "tomorrow" and the default year at every place; when unset,
    // VERUDA_TODAY's day, else the place's today at the machine's instant.
    std::optional<platform::CivilDate> today;
    // The machine's instant (seconds since 1970) when set; the system clock otherwise.
    std::optional<std::int64_t> now;
};

// The one way an error reaches the user: "veruda: message" and a line end on err, with
// every control character of the message shown instead of sent (platform::TerminalSafe),
// since messages quote what the user typed.
void PrintError(std::FILE* err, const std::string& message);

struct CommandContext {
    query::Words& words;
    CommandOutput io;
    platform::CivilDate today;  // the places' (or the pinned) date: the default year
    std::int64_t machineNow = 0;
    std::optional<platform::PinnedNow> pinned;  // VERUDA_TODAY

    // Writes the whole text to the output and flushes it: kExitOk, or kExitFailure with a
    // message when the output cannot take it (a full disk, a closed pipe).
    int Write(const std::string& text) const;
    int WriteBytes(const void* data, std::size_t size) const;
    // "veruda: message" on the error stream (PrintError); returns status. Every error of the
    // command line is said here.
    int Fail(int status, const std::string& message) const;
    // The error of a query or a report, with the exit status of its kind.
    int Fail(const query::Error& error) const;
    // A remark beside the output, on the error stream, made as safe as the errors.
    void Note(const std::string& message) const;
};

// The exit status of an error's kind: usage 2, nothing found 1, failure 3.
int ExitStatusOf(query::Error::Kind kind);

// The profile the commands read: as the interactive program of the same edition finds it
// (shell/profile.h ProfilePath).
std::string CommandProfilePath(const query::Words& words);

// The words of the context resolved into a query, with the user's special places and saved
// place from the profile.
query::Result<query::Query> ResolveCommandQuery(const CommandContext& context);

// What most commands do: resolve, render, write the document (and its note).
int RunReport(const CommandContext& context);

using CommandAction = std::function<int(CommandContext&)>;

class CommandLine {
  public:
    explicit CommandLine(CommandOutput io = {});
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    CLI::App& App() { return app_; }
    query::Words& Words() { return words_; }

    // A command of the mode: its words start as the mode's.
    CLI::App* AddCommand(const std::string& name, const std::string& description, query::Mode mode,
                         CommandAction action);
    // A command that asks for no report (help, profile, serve).
    CLI::App* AddCommand(const std::string& name, const std::string& description,
                         CommandAction action);
    void AddPlaceOptions(CLI::App* command);
    void AddDateOptions(CLI::App* command);
    // --format with the names the modes offer (the first mode's first is the default).
    void AddFormatOption(CLI::App* command, std::initializer_list<query::Mode> modes);

    // Storage for a command's own option, made on first use and kept by the command line.
    template <class T>
    T& Store(const std::string& key, T initial = T{}) {
        auto& slot = stores_[key];
        if (!slot) slot = std::make_shared<std::any>(std::move(initial));
        return std::any_cast<T&>(*slot);
    }

    // Runs without a command: given the forecast year (--year, VERUDA_YEAR, the clock).
    void SetInteractive(std::function<int(int year)> interactive) {
        interactive_ = std::move(interactive);
    }

    // Parses args (without the program name) and runs the chosen command; the exit status.
    int Run(const std::vector<std::string>& args);

  private:
    int ParseFailure(const CLI::ParseError& error);

    CommandOutput io_;
    CLI::App app_;
    query::Words words_;
    std::map<std::string, std::shared_ptr<std::any>> stores_;
    std::map<const CLI::App*, std::pair<std::optional<query::Mode>, CommandAction>> actions_;
    std::function<int(int)> interactive_;
};

// Every command of the program, registered with cli.
void AddAllCommands(CommandLine& cli);

// Parses args with every command and runs it; without a command it is a usage error.
int RunCommand(const std::vector<std::string>& args, CommandOutput output = {});

}  // namespace veruda::shell
