// The forecast in words: `times` and `month`. The query layer resolves the place and the
// days, the format layer computes and writes.
#include "shell/commands.h"

namespace veruda::shell {

void AddTimesCommand(CommandLine& cli) {
    CLI::App* command = cli.AddCommand(
        "times", "solunar times, day rating, best hours, phase and tides of 1 to 366 days",
        query::Mode::kTimes, RunReport);
    cli.AddPlaceOptions(command);
    command->add_option("--station", cli.Words().station,
                        "the NOAA tide station whose tides to show, by its id or name");
    cli.AddDateOptions(command);
    cli.AddFormatOption(command, {query::Mode::kTimes});
    command->add_option("--days", cli.Words().days, "number of days, 1 to 366")
        ->check(CLI::Range(1, 366));
    command
        ->add_option("--alarm", cli.Words().alarm,
                     "with --format ics, a reminder MINUTES before each major period and best time")
        ->check(CLI::Range(0, 1440));
}

void AddMonthCommand(CommandLine& cli) {
    CLI::App* command = cli.AddCommand("month", "a calendar of day ratings and the Moon's phase",
                                       query::Mode::kMonth, RunReport);
    cli.AddPlaceOptions(command);
    command->add_option("--station", cli.Words().station,
                        "the NOAA tide station whose tides to show, by its id or name");
    command->add_option("--month", cli.Words().month,
                        "the month MM or YYYY-MM (default: this month)");
    command->add_option("--year", cli.Words().year, "forecast year 1901-2099 or now");
    cli.AddFormatOption(command, {query::Mode::kMonth});
}

}  // namespace veruda::shell
