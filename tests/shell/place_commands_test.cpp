// How the commands take the place they are given: names, "Name, Area", coordinates, and
// the refusals that tell the user what to type instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/commands.h"

namespace veruda::shell {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) s.append(buffer, n);
    std::fclose(f);
    return s;
}

Outcome Command(std::vector<std::string> args) {
    setenv("TZ", "America/Chicago", 1);
    CommandOutput io{std::tmpfile(), std::tmpfile()};
    const int status = RunCommand(args, io);
    return {status, ReadAll(io.out), ReadAll(io.err)};
}

Outcome Events(const std::string& place) {
    return Command({"events", "--place", place, "--date", "06-21", "--format", "csv"});
}

TEST(PlaceCommands, SharedAndUnknownNamesAreRefusedWithWhatToTypeInstead) {
    const Outcome shared = Events("Maplewood");
    EXPECT_EQ(shared.status, 2);
    EXPECT_TRUE(shared.out.empty());
    EXPECT_NE(shared.err.find("\n  Maplewood, Jefferson L-M  3332 8633  "), std::string::npos)
        << shared.err;
    EXPECT_NE(shared.err.find("\n  Maplewood, Madison M-N  3442 8645  "), std::string::npos);

    const Outcome misspelt = Events("Prattvile");
    EXPECT_EQ(misspelt.status, 2);
    EXPECT_TRUE(misspelt.out.empty());
    EXPECT_NE(misspelt.err.find("did you mean:\n  Prattville, Autauga O-W  3228 8628"),
              std::string::npos)
        << misspelt.err;

    for (const char* name :
         {"Maplewood, Jefferson L-M", "Birmingham", "Montgomery", "Huntsville"}) {
        const Outcome r = Events(name);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_FALSE(r.out.empty()) << name;
    }
}

}  // namespace
}  // namespace veruda::shell
