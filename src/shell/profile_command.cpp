// `veruda profile`: the file the program keeps the user's place, printer and special places
// in, as the interactive program of the same edition finds it.
#include <filesystem>

#include "shell/commands.h"
#include "shell/profile.h"

namespace veruda::shell {

void AddProfileCommand(CommandLine& cli) {
    CLI::App* command = cli.AddCommand(
        "profile", "the profile file: the saved place, printer and special places",
        [](CommandContext& context) {
            const std::string path = CommandProfilePath(context.words);
            std::error_code error;
            const std::filesystem::path shown = std::filesystem::absolute(path, error);
            const int status = context.Write((error ? path : shown.string()) + "\n");
            if (status == kExitOk && !std::filesystem::exists(shown, error))
                context.Fail(kExitOk,
                             "no profile there yet; the program writes it when you leave it "
                             "after a change");
            return status;
        });
    command->add_option("--year", cli.Words().year, "the edition: 1994 or the current one");
}

}  // namespace veruda::shell
