// The command line on any arguments (the input split at NUL bytes): parsing never fails
// other than with a parse error, and what a command would work from (the day, the year, the
// place) is either valid or refused with a message and a documented exit status. The
// commands themselves are not run, so nothing is written anywhere.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "places/selection.h"
#include "platform/civil_calendar.h"
#include "shell/cli.h"

namespace {

using namespace veruda;

void Check(bool condition) {
    if (!condition) std::abort();
}

std::FILE* Null() {
    static std::FILE* null = std::fopen("/dev/null", "w");
    return null;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 16; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const platform::CivilDate today{2026, 11, 23};
    shell::CommandLine cli({Null(), Null(), today});
    shell::AddAllCommands(cli);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.App().parse(reversed);
    } catch (const CLI::ParseError&) {
        return 0;
    }
    const shell::CommandOptions& options = cli.Options();
    shell::CommandContext context{
        options, {Null(), Null(), today, std::nullopt}, today, 0, std::nullopt};
    int year = 0;
    std::string error;
    if (shell::ResolveForecastYear(options, today, year, error))
        Check(year >= 1901 && year <= 2099);
    else
        Check(!error.empty());
    platform::CivilDate day;
    error.clear();
    if (shell::ResolveForecastDay(context, day, error)) {
        Check(day.year >= 1901 && day.year <= 2099 && day.month >= 0 && day.month <= 11);
        Check(day.day >= 1 && day.day <= platform::DaysInMonth(day.year, day.month));
    } else {
        Check(!error.empty());
    }
    places::Locations locations;
    error.clear();
    const int status = shell::ResolveCommandPlace(options, locations, error);
    Check(status >= shell::kExitOk && status <= shell::kExitFailure);
    Check(status == shell::kExitOk || !error.empty());
    return 0;
}
