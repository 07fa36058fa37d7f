#pragma once
// Runs the command line as the program does, with standard output and error caught in
// temporary files, for the tests of the commands.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "shell/cli.h"

namespace veruda::shell::commandtest {

struct Outcome {
    int status;
    std::string out, err;
};

// Everything the file holds, from its start; the file is closed.
inline std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) s.append(buffer, n);
    std::fclose(f);
    return s;
}

// today: the date "today" means (the machine's when not given).
inline Outcome Run(const std::vector<std::string>& args,
                   std::optional<platform::CivilDate> today = std::nullopt) {
    CommandOutput io;
    io.out = std::tmpfile();
    io.err = std::tmpfile();
    io.today = today;
    const int status = RunCommand(args, io);
    return {status, ReadAll(io.out), ReadAll(io.err)};
}

// The 1994 edition on the built-in places' clock, for the tests of its numbers.
inline Outcome Run1994(const std::vector<std::string>& args) {
    setenv("TZ", "America/Chicago", 1);
    setenv("VERUDA_YEAR", "1994", 1);
    return Run(args);
}

}  // namespace veruda::shell::commandtest
