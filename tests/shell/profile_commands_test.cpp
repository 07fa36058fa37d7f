// The commands and the user's profile: the saved place without --place, the special places
// from any directory, and `veruda profile`; binary output refused on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/command_runner.h"

namespace veruda::shell {
namespace {

namespace fs = std::filesystem;
using commandtest::Outcome;

// A user whose profile (in the configuration directory) saved Billingsley and one special
// place, and a current directory without a profile.
struct UserProfile : ::testing::Test {
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
        std::string pattern = (fs::temp_directory_path() / "veruda-user-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "config/veruda");
        fs::create_directories(root / "elsewhere");
        // The first line holds the place's letters, the printer, the port and then the recorded
        // place, 32 deg 40 min by 86 deg 43 min. The special places follow below their heading.
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        std::ofstream(root / "config/veruda/userpro.fil")
            << "A A D  46 LPT1        LAT    LON  TimeZone 3240 8643 Billingsley\n"
               "........NAME........ ##,## ###,## ##\n"
               "Kowaliga Bay         32,44  85,57  6\n";
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        // Copied at once, because the pointer from getenv may no longer be valid after setenv.
        savedXdg = xdg ? xdg : "";
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        home = fs::current_path();
        // A profile in the current directory would be taken first, so the commands run from a
        // directory that has none.
        fs::current_path(root / "elsewhere");
    }
    void TearDown() override {
        // Step out of the tree before it is removed, so that the process does not stay in a
        // deleted directory.
        fs::current_path(home);
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        fs::remove_all(root);
    }
    static Outcome Command(const std::vector<std::string>& args) {
        return commandtest::Run(args, platform::CivilDate{2026, 5, 21});
    }
    fs::path root, home;
    std::string savedXdg;
};

TEST_F(UserProfile, CommandsTakeTheSavedPlaceAndKnowTheSpecialPlacesFromAnyDirectory) {
    const Outcome saved = Command({"times", "--date", "06-21"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // rfind with position 0 can match only at the very start, so this tests that the output begins
    // with the name.
    EXPECT_EQ(saved.out.rfind("Billingsley", 0), 0u) << saved.out;
    const Outcome special = Command({"times", "--place", "Kowaliga Bay", "--date", "06-21"});
    ASSERT_EQ(special.status, 0) << special.err;
    EXPECT_EQ(special.out.rfind("Kowaliga Bay", 0), 0u) << special.out;
    const Outcome profile = Command({"profile"});
    EXPECT_EQ(profile.status, 0);
    EXPECT_EQ(profile.out, (root / "config/veruda/userpro.fil").string() + "\n");
    EXPECT_EQ(profile.err, "");
    // The 1994 edition keeps to the current directory, which has no profile.
    const Outcome old = Command({"--year", "1994", "times", "--date", "06-21"});
    EXPECT_EQ(old.status, 2);
    EXPECT_NE(old.err.find("give --place SEL (no place is saved in userpro.fil yet)"),
              std::string::npos)
        << old.err;
    // Here --year follows the command, and above it comes first: both orders are accepted. The
    // path goes to standard output and the remark to standard error, so a script can use the path
    // as it is.
    const Outcome oldProfile = Command({"profile", "--year", "1994"});
    EXPECT_EQ(oldProfile.out, (root / "elsewhere/userpro.fil").string() + "\n");
    EXPECT_NE(oldProfile.err.find("no profile there yet"), std::string::npos);
}

TEST(BinaryOutput, IsRefusedOnATerminal) {
    // A pseudo-terminal takes the place of the user's screen. O_NOCTTY keeps it from becoming the
    // controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    // The other end cannot be opened until grantpt and unlockpt have been called.
    ASSERT_EQ(unlockpt(master), 0);
    const std::vector<std::vector<std::string>> commands = {
        {"chart", "--place", "Prattville", "--date", "06-21", "--png", "-"},
        {"print", "--place", "Prattville", "--date", "06-21", "--printer", "46", "--output", "-"}};
    for (const auto& args : commands) {
        CommandOutput io;
        io.out = std::fopen(ptsname(master), "w");
        ASSERT_NE(io.out, nullptr);
        io.err = std::tmpfile();
        EXPECT_EQ(RunCommand(args, io), 2) << args[0];
        // Closing flushes whatever the command left in the stream's buffer, so stray bytes would
        // be there for the read below to find.
        std::fclose(io.out);
        EXPECT_NE(commandtest::ReadAll(io.err).find("standard output is a terminal"),
                  std::string::npos)
            << args[0];
        char byte;
        // Without this the read would wait when nothing was written. No data and a closed far end
        // both give 0 or less.
        fcntl(master, F_SETFL, O_NONBLOCK);
        EXPECT_LE(read(master, &byte, 1), 0) << args[0] << ": bytes reached the terminal";
    }
    close(master);
}

}  // namespace
}  // namespace veruda::shell
