#pragma once
// The command line: one CLI11 parser for the interactive program and every command.
//
// A command lives in its own file and registers itself with one function, called from
// AddAllCommands in cli.cpp (one line there):
//
//   void AddTimesCommand(CommandLine& cli) {
//       CLI::App* cmd = cli.AddCommand("times", "sun and moon times of several days",
//                                      [&cli](CommandContext& context) {
//           places::Locations locations;
//           platform::CivilDate day;
//           std::string error;
//           if (int status = ResolveCommandPlace(context.options, locations, error))
//               return context.Fail(status, error);
//           if (!ResolveForecastDay(context, day, error)) return context.Fail(kExitUsage, error);
//           const int days = cli.Store<int>("days");           // the command's own option
//           // The place's own clock, whatever TZ says; its ToLocal gives zone and UTC offset.
//           const platform::ZoneLocalTime localTime(locations.currentPlace.timeZone);
//           ...
//           return context.Write(text);          // 0, or 3 with a message when writing fails
//       });
//       cli.AddPlaceOptions(cmd);                // --place, --lat, --lon, --tz
//       cli.AddDateOptions(cmd);                 // --date, --year
//       cli.AddFormatOption(cmd, {"text", "csv", "json", "ics"});
//       cmd->add_option("--days", cli.Store<int>("days", 1), "number of days");
//   }
//
// - CommandOptions holds the options every command shares; Store<T>(key) gives storage for a
//   command's own options that lives as long as the CommandLine.
// - The action runs after a successful parse and returns the exit status (kExit...).
// - --help works for every command, --version and --year also before the command name, and
//   --opt=value everywhere; parse errors print a message (with a suggestion for an unknown
//   option) and give kExitUsage.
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

#include "places/current_place.h"
#include "platform/devices.h"
#include "platform/pinned_now.h"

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

// The options every command may take, as typed (each command adds the ones it reads).
struct CommandOptions {
    std::string place;
    std::string latitude, longitude, timeZone;
    std::string year;  // --year as typed; empty: VERUDA_YEAR, else the clock's year
    std::string date = "today";
    std::string format = "text";
};

struct CommandContext {
    const CommandOptions& options;
    CommandOutput io;
    platform::CivilDate today;  // the machine's (or the pinned) date: the default year
    std::int64_t machineNow = 0;
    std::optional<platform::PinnedNow> pinned;  // VERUDA_TODAY

    // Today at a place of time zone N hours west: the date its own clock shows now.
    platform::CivilDate TodayAt(int timeZone) const;
    // The same context with today read at that place, for "today", "tomorrow" and --month.
    CommandContext AtPlace(int timeZone) const;

    // Writes the whole text to the output and flushes it: kExitOk, or kExitFailure with a
    // message when the output cannot take it (a full disk, a closed pipe).
    int Write(const std::string& text) const;
    int WriteBytes(const void* data, std::size_t size) const;
    // "veruda: message" on the error stream; returns status.
    int Fail(int status, const std::string& message) const;
};

using CommandAction = std::function<int(CommandContext&)>;

class CommandLine {
  public:
    explicit CommandLine(CommandOutput io = {});
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    CLI::App& App() { return app_; }
    CommandOptions& Options() { return options_; }

    CLI::App* AddCommand(const std::string& name, const std::string& description,
                         CommandAction action);
    void AddPlaceOptions(CLI::App* command);
    void AddDateOptions(CLI::App* command);
    void AddFormatOption(CLI::App* command, std::initializer_list<const char*> formats);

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
    CommandOptions options_;
    std::map<std::string, std::shared_ptr<std::any>> stores_;
    std::map<const CLI::App*, CommandAction> actions_;
    std::function<int(int)> interactive_;
};

// Every command of the program, registered with cli.
void AddAllCommands(CommandLine& cli);

// Parses args with every command and runs it; without a command it is a usage error.
int RunCommand(const std::vector<std::string>& args, CommandOutput output = {});

// The year of "--year" or VERUDA_YEAR: "now" is the clock's year; nothing for a word that is
// not a year of 1901-2099.
std::optional<int> ParseYear(const std::string& word, int clockYear);

// The day of --date (MM-DD, YYYY-MM-DD, today, tomorrow) in the year of the date itself,
// --year, VERUDA_YEAR or the clock, in that order. False with a message.
bool ResolveForecastDay(const CommandContext& context, platform::CivilDate& day,
                        std::string& error);
// The forecast year alone (--year, VERUDA_YEAR, the clock).
bool ResolveForecastYear(const CommandOptions& options, const platform::CivilDate& today, int& year,
                         std::string& error);

// The profile the commands read: as the interactive program of the same edition finds it
// (shell/profile.h ProfilePath).
std::string CommandProfilePath(const CommandOptions& options);

// The place of --place into locations, with the user's special places from the profile;
// without --place the place the profile saved: kExitOk, or an exit status with a message.
int ResolveCommandPlace(const CommandOptions& options, places::Locations& locations,
                        std::string& error);

}  // namespace veruda::shell
