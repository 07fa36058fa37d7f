// Whatever the user types, no control character of it reaches the terminal: every command,
// every option of it given a value that would set the window's title, clear the screen and
// start a C1 control sequence, in each way an option can be given, and in VERUDA_YEAR.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"

namespace veruda::shell {
namespace {

namespace fs = std::filesystem;

const std::string kHostile =
    "\x1b]0;PWNED\x07\x1b[2J\xc2\x9b"
    "31m\x9b"
    "2J\x7f\x01";

// Why the text would drive a terminal: not UTF-8, or a control character other than a line
// end or a tab; empty when it would not.
std::string Unsafe(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size())
            return "a byte that is not UTF-8 at " + std::to_string(i);
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return "a byte that is not UTF-8 at " + std::to_string(i);
            code = (code << 6) | (next & 0x3F);
        }
        if ((code < 0x20 && code != '\n' && code != '\t') || (code >= 0x7F && code <= 0x9F))
            return "control character " + std::to_string(code) + " at " + std::to_string(i);
        i += length;
    }
    return {};
}

TEST(TerminalSafeMessages, NoArgumentOfAnyCommandReachesTheTerminalAsAControl) {
    // Files named by the hostile value are made in a directory of the test's own.
    std::string pattern = (fs::temp_directory_path() / "veruda-safe-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    const fs::path home = fs::current_path();
    fs::current_path(dir);

    CommandLine cli;
    AddAllCommands(cli);
    std::vector<std::vector<std::string>> runs = {
        {kHostile}, {"--" + kHostile}, {"--year", kHostile, "events"}, {"--year=" + kHostile}};
    // What a command needs to get as far as the option given (a place, a day, a printer).
    const std::vector<std::string> needs = {"--place", "Prattville", "--date", "06-21"};
    for (const CLI::App* command :
         cli.App().get_subcommands([](const CLI::App*) { return true; })) {
        const std::string name = command->get_name();
        runs.push_back({name, kHostile});
        runs.push_back({name, "--" + kHostile});
        runs.push_back({name, "--place", kHostile});
        for (const CLI::Option* option : command->get_options()) {
            if (option->get_type_size() == 0 || option->get_lnames().empty()) continue;  // flags
            const std::string flag = "--" + option->get_lnames().front();
            runs.push_back({name, flag, kHostile});
            runs.push_back({name, flag + "=" + kHostile});
            if (name == "serve" || name == "help" || name == "profile" || name == "places")
                continue;
            std::vector<std::string> full = {name};
            if (flag != "--place" && flag != "--date")
                full.insert(full.end(), needs.begin(), needs.end());
            if (name == "print" && flag != "--printer")
                full.insert(full.end(), {"--printer", "46"});
            if (name == "print" && flag != "--output")
                full.insert(full.end(), {"--output", "out.prn"});
            full.insert(full.end(), {flag, kHostile});
            runs.push_back(full);
        }
    }
    int checked = 0;
    for (const auto& args : runs) {
        const commandtest::Outcome r = commandtest::Run(args, platform::CivilDate{2026, 5, 21});
        std::string what;
        for (const std::string& a : args) what += a + " ";

        EXPECT_EQ(Unsafe(r.err), "") << what << "\n" << r.err;
        EXPECT_EQ(Unsafe(r.out), "") << what;
        ++checked;
    }
    // The environment's year, for every command that reads it.
    setenv("VERUDA_YEAR", kHostile.c_str(), 1);
    for (const char* name : {"events", "times", "month", "tide", "chart"}) {
        std::vector<std::string> args = {name};
        args.insert(args.end(), needs.begin(), needs.end());
        if (std::string(name) == "month") args = {"month", "--place", "Prattville"};
        const commandtest::Outcome r = commandtest::Run(args, platform::CivilDate{2026, 5, 21});
        EXPECT_EQ(r.status, 2) << name << ": " << r.err;
        EXPECT_NE(r.err.find("VERUDA_YEAR"), std::string::npos) << name;
        EXPECT_EQ(Unsafe(r.err), "") << name << "\n" << r.err;
    }
    unsetenv("VERUDA_YEAR");
    fs::current_path(home);
    fs::remove_all(dir);
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace veruda::shell
