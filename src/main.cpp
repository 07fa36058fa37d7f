// Veruda: the entry point. Without arguments the interactive program runs on the terminal;
// sub-commands print predictions without taking over the screen.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "calendar/chart_time.h"
#include "chart/chart_errors.h"
#include "platform/terminal_text.h"
#include "platform/video_memory.h"
#include "shell/cli.h"
#include "shell/profile.h"
#include "shell/shell.h"
#include "shell/terminal_mouse.h"
#include "terminal/terminal.h"

namespace {

// The shell's closing message names the profile's path, which the environment chose.
void PutMessage(const std::string& message) {
    std::fputs(veruda::platform::TerminalSafe(message).c_str(), stderr);
}

int RunInteractive(int year) {
    using namespace veruda;
    terminal::InstallQuitSignals();
    platform::VideoMemory video;
    terminal::Terminal terminal(video);
    std::string error;
    if (!terminal.Start(error)) {
        // The message names TERM, which comes from outside.
        std::fprintf(stderr, "%s\n", veruda::platform::TerminalSafe(error).c_str());
        return 2;
    }
    shell::TerminalMouse mouse(terminal);
    int screenLines = 480;
    if (const char* lines = std::getenv("VERUDA_SCREEN")) {
        const std::string word = lines;
        if (word == "350" || word == "200" || word == "480") screenLines = std::stoi(word);
    }
    // The user's profile directory is made on the first run; where it cannot be, start-up
    // finds that no profile can be created there and says so.
    const std::string profile = shell::ProfilePath(year);
    shell::PrepareProfileDirectory(profile);
    shell::Devices devices{video, terminal, terminal, terminal, &mouse, profile, year};
    devices.display = &terminal;
    devices.screenLines = screenLines;
    shell::Shell shell(devices);
    mouse.SetHandler(&shell.MouseState());
    int status = 0;
    try {
        status = shell.Run();
    } catch (const terminal::QuitRequested&) {
        status = shell.LeaveEarly();
    } catch (const chart::GraphicsFailure& failure) {
        // Graphics could not start: the program ends at once, as it always has.
        shell.LeaveEarly();
        terminal.Stop();
        std::fputs(failure.message.c_str(), stdout);
        PutMessage(shell.ErrorMessage());
        return failure.exitStatus;
    } catch (...) {
        terminal.Stop();
        throw;
    }
    terminal.Stop();
    if (!shell.ConsoleMessage().empty()) std::fputs(shell.ConsoleMessage().c_str(), stdout);
    PutMessage(shell.ErrorMessage());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    veruda::terminal::UseCharacterLocale();
    veruda::terminal::IgnoreFileSizeSignal();
    try {
        veruda::shell::CommandLine cli;
        veruda::shell::AddAllCommands(cli);
        cli.SetInteractive(RunInteractive);
        return cli.Run(args);
    } catch (const std::exception& e) {
        veruda::shell::PrintError(stderr, e.what());
        return veruda::shell::kExitFailure;
    }
}
