#pragma once
// The commands: predictions printed without taking over the screen, through the same code
// as the interactive program. Each registers itself with the command line (shell/cli.h).
//
//   veruda events --place SEL | --lat LAT --lon LON --tz N  [--date D] [--format F]
//   veruda tide   --place SEL [--date D] [--format text|csv|json]
//   veruda tide   --place SEL [--date D] --extremes [--days N] [--format text|csv|json|ics]
//   veruda times  --place SEL | --lat LAT --lon LON --tz N  [--date D] [--days N]
//                 [--format text|csv|json|ics]
//   veruda month  --place SEL | --lat LAT --lon LON --tz N  [--month YYYY-MM]
//                 [--format text|csv|json]
//   veruda places [--search NAME]
//   veruda chart  --place SEL [--date D] [--mode N] [--screen 480|350|200]
//                 [--png FILE|- | --format text]   (neither: on this terminal)
//   veruda print  --place SEL [--date D] --printer INDEX --output FILE|-|LPTn|COMn
//   veruda serve  [--bind ADDR] [--port N]
//   veruda help   [COMMAND]
//   veruda profile [--year Y]
#include "shell/cli.h"

namespace veruda::shell {

void AddEventsCommand(CommandLine& cli);
void AddTideCommand(CommandLine& cli);
void AddPlacesCommand(CommandLine& cli);
void AddChartCommand(CommandLine& cli);
void AddPrintCommand(CommandLine& cli);
void AddHelpCommand(CommandLine& cli);
// `veruda profile`: which profile file the program reads and writes (profile_command.cpp).
void AddProfileCommand(CommandLine& cli);
// The forecast in words (forecast_commands.cpp).
void AddTimesCommand(CommandLine& cli);
void AddMonthCommand(CommandLine& cli);
// The web front end (serve_command.cpp).
void AddServeCommand(CommandLine& cli);

}  // namespace veruda::shell
