// The commands run end to end on any arguments (the input split at NUL bytes), with standard
// output and error in memory: every run ends with an exit status of the program's four, and
// nothing it says on standard error would drive a terminal (a control character or a byte
// that is not UTF-8). Files and ports are never written: --png and --output are turned to
// standard output, and `serve`, which would wait for requests, is not run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arguments.h"
#include "platform/civil_calendar.h"
#include "platform/terminal_text.h"
#include "shell/cli.h"

namespace {

using namespace veruda;

void Check(bool condition) {
    if (!condition) std::abort();
}

// The bytes a stream in memory was given; the stream is closed.
std::string Drain(std::FILE* stream, char*& buffer, std::size_t& size) {
    std::fclose(stream);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

// An argument that names a file or a port, turned to standard output.
bool NamesAFile(const std::string& word) {
    return word == "--png" || word == "--output";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No user's profile is read, wherever the harness runs.
    setenv("XDG_CONFIG_HOME", "/nonexistent/veruda-fuzz", 1);
    unsetenv("VERUDA_YEAR");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = veruda::fuzz::ArgumentsOf(data, size);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "serve") return 0;
        if (NamesAFile(args[i]) && i + 1 < args.size()) args[i + 1] = "-";
        for (const char* option : {"--png=", "--output="})
            if (args[i].rfind(option, 0) == 0) args[i] = std::string(option) + "-";
    }
    char *outBuffer = nullptr, *errBuffer = nullptr;
    std::size_t outSize = 0, errSize = 0;
    shell::CommandOutput io;
    io.out = open_memstream(&outBuffer, &outSize);
    io.err = open_memstream(&errBuffer, &errSize);
    io.today = platform::CivilDate{2026, 11, 23};
    Check(io.out != nullptr && io.err != nullptr);
    const int status = shell::RunCommand(args, io);
    Drain(io.out, outBuffer, outSize);
    const std::string err = Drain(io.err, errBuffer, errSize);
    Check(status >= 0 && status <= 3);
    Check(platform::TerminalSafe(err) == err);
    return 0;
}
