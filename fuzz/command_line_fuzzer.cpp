// The command line on any arguments (the input split at NUL bytes): parsing never fails
// other than with a parse error, and what a command would work from (the day, the year, the
// place) is either valid or refused with a message. The
// commands themselves are not run, so nothing is written anywhere.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arguments.h"
#include "platform/civil_calendar.h"
#include "query/query.h"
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
    const std::vector<std::string> args = veruda::fuzz::ArgumentsOf(data, size);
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
    // Whatever the words, each mode's query is whole and valid, or refused with a message.
    query::Words words = cli.Words();
    for (const query::Mode mode :
         {query::Mode::kEvents, query::Mode::kTimes, query::Mode::kMonth, query::Mode::kTideSteps,
          query::Mode::kTideExtremes, query::Mode::kPlaces, query::Mode::kChart,
          query::Mode::kPrint}) {
        words.mode = mode;
        const query::Result<query::Query> q = query::ResolveQuery(words, today, {});
        if (!q) {
            Check(!q.error().message.empty());
            continue;
        }
        if (mode == query::Mode::kPlaces) continue;
        const platform::CivilDate& day = q.value().first;
        Check(day.year >= 1901 && day.year <= 2099 && day.month >= 0 && day.month <= 11);
        Check(day.day >= 1 && day.day <= platform::DaysInMonth(day.year, day.month));
        Check(q.value().days >= 1 && q.value().days <= 366);
        // The current edition turns a tide at a NOAA station into its high and low waters.
        const query::Query& r = q.value();
        Check(r.mode != query::Mode::kTideSteps || r.place.IsTideStation());
        Check(r.mode != query::Mode::kTideExtremes || r.listStations || r.place.IsTideStation() ||
              r.place.noaa.station != nullptr);
    }
    return 0;
}
