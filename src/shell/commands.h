#pragma once
// The sub-commands: predictions printed without taking over the screen, through the same
// code as the interactive program.
//
//   veruda events --place SEL | --lat LAT --lon LON --tz N  --date MM-DD [--format F]
//   veruda tide   --place SEL --date MM-DD [--format text|csv|json]
//   veruda places [--search NAME]
//   veruda chart  --place SEL --date MM-DD [--mode N] [--screen 480|350|200] --png FILE
//   veruda print  --place SEL --date MM-DD --printer INDEX --output NAME [--screen ...]
//
// Every sub-command also takes --year YYYY (1901-2099, or "now"; default 1994).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace veruda::shell {

struct CommandOutput {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// True when the arguments name a sub-command (the first one does not begin with "-").
bool IsSubCommand(const std::vector<std::string>& args);

// Runs the sub-command; the exit status.
int RunCommand(const std::vector<std::string>& args, CommandOutput output = {});

// The text of "veruda help" and "--help".
const char* Usage();

// The year of "--year" or VERUDA_YEAR: "now" is the clock's year; nothing for a word that is
// not a year of 1901-2099.
std::optional<int> ParseYear(const std::string& word, int clockYear);

}  // namespace veruda::shell
