/*
 * Checks the text form of a saved profile, the replacement of its file on disk, and what a shell
 * does when that file is missing, damaged or cannot be replaced. The text tests pass strings to
 * ReadProfileText through Read and examine the Loaded result without touching the disk. The disk
 * tests take a fresh directory from TempDir, prepare the file, call WriteProfile or run a whole
 * Shell on scripted devices, then compare contents with Slurp or names with Listing. Process-wide
 * settings, such as the file size limit, are restored before the results are judged.
 */
#include "shell/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "shell/shell.h"
#include "support/scripted_devices.h"

namespace veruda::shell {
namespace {

// Starts out default-constructed, so a value the reader refuses shows up as the default: the cases
// below expect printer 46, port LPT1 and selection {0, 0, 0}.
struct Loaded {
    places::Locations locations;
    print::PrinterChoice printer;
};

Loaded Read(std::string_view text) {
    Loaded l;
    ReadProfileText(text, l.locations, l.printer);
    return l;
}

// mkdtemp writes the chosen name over the six X characters in place, which is why the pattern is a
// mutable string passed with data(). The directory is created by the call, and the caller has to
// remove it.
std::string TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veruda-profile-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    return dir ? dir : ".";
}

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The three letters are the selection counted from A: {13, 0, 5} becomes N A F. Coordinates are
// degrees times 100 plus minutes, so latitude 3051 is written as 30,51. Only the selection is set
// here, yet the first line must carry the position and name of the selected place, and reading
// must restore currentPlace.
TEST(Profile, WrittenLayoutForTheMobileRiverStation) {
    Loaded l;
    l.locations.selection = {13, 0, 5};
    l.locations.specialPlaces.Add({"Fish Camp", 3051, 8813, 6});
    l.locations.specialPlaces.Add({"Deep Hole", 3100, 8702, 6});
    const std::string text = ProfileText(l.locations, l.printer);
    EXPECT_EQ(text,
              "N A F  46 LPT1        LAT    LON  TimeZone 3041 8802 Mobile, Mobile River\n"
              "........NAME........ ##,## ###,## ##\n"
              "Fish Camp            30,51  88,13  6\n"
              "Deep Hole            31,00  87,02  6\n");
    const Loaded back = Read(text);
    EXPECT_EQ(back.locations.selection, (places::Selection{13, 0, 5}));
    EXPECT_EQ(back.locations.currentPlace.placeName, "Mobile, Mobile River");
    ASSERT_EQ(back.locations.specialPlaces.Count(), 2);
    EXPECT_EQ(back.locations.specialPlaces.At(1)->name, "Deep Hole");
    EXPECT_EQ(back.locations.specialPlaces.At(1)->longitude, 8702);
    EXPECT_EQ(back.printer.printerIndex, 46);
    EXPECT_EQ(back.printer.portName, "LPT1");
}

// A bad field falls back alone and leaves its neighbours in force: with printer 124 and COM1, the
// printer becomes 46 while COM1 stays. The printer range is 0 to 123. Selections are checked
// against the places that were really kept: N B E means {13, 1, 4}, but with one special place
// index 4 does not exist, so the place returns to 0.
TEST(Profile, ValuesAreValidatedOneByOne) {
    const std::string heading = "........NAME........ ##,## ###,## ##\n";
    struct Case {
        const char* name;
        std::string text;
        int printer;
        std::string port;
        int places;
        places::Selection selection;
    } cases[] = {
        {"printer 124 falls back", "A A A 124 COM1\n", 46, "COM1", 0, {0, 0, 0}},
        {"printer 123 stays", "A A A 123 F0315.DAT\n", 123, "F0315.DAT", 0, {0, 0, 0}},
        {"negative printer", "A A A -3 LPT3\n", 46, "LPT3", 0, {0, 0, 0}},
        {"lower-case port", "A A A  10 lpt2\n", 10, "LPT1", 0, {0, 0, 0}},
        {"a port that is a path", "A A A  10 F/etc/pas\n", 10, "LPT1", 0, {0, 0, 0}},
        {"LPT4 is not a port", "A A A  10 LPT4\n", 10, "LPT1", 0, {0, 0, 0}},
        {"north of the state dropped, on the border kept",
         "A A A  46 LPT1\n" + heading + "North                35,30  86,00  6\n" +
             "Border               35,00  86,00  6\n",
         46,
         "LPT1",
         1,
         {0, 0, 0}},
        {"time zone outside 5..10 dropped",
         "A A A  46 LPT1\n" + heading + "Far                  32,00  86,00 11\n" +
             "Near                 32,00  86,00 10\n",
         46,
         "LPT1",
         1,
         {0, 0, 0}},
        {"lines off the layout dropped",
         "A A A  46 LPT1\n" + heading + "short\n" + "Bad Numbers          3x,00  86,00  6\n" +
             "Bad minutes          32,61  86,00  6\n" + std::string(5000, 'z') + "\n",
         46,
         "LPT1",
         0,
         {0, 0, 0}},
        {"special entry with no places resets area and place",
         "A U C  46 LPT1\n",
         46,
         "LPT1",
         0,
         {0, 0, 0}},
        {"place beyond the special list resets the place",
         "N B E  46 LPT1\n" + heading + "One                  32,00  86,00  6\n",
         46,
         "LPT1",
         1,
         {13, 1, 0}},
        {"missing second line", "N A C  46 LPT1\n", 46, "LPT1", 0, {13, 0, 2}},
        {"empty file", "", 46, "LPT1", 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Read builds a new Loaded for each case, so nothing kept from one text can hide a failure
        // in the next.
        const Loaded l = Read(c.text);
        EXPECT_EQ(l.printer.printerIndex, c.printer) << c.name;
        EXPECT_EQ(l.printer.portName, c.port) << c.name;
        EXPECT_EQ(l.locations.specialPlaces.Count(), c.places) << c.name;
        EXPECT_EQ(l.locations.selection, c.selection) << c.name;
    }
    // The count of 1 in the table does not tell which of the two places survived, so the border
    // line is read alone and its latitude compared: 35,00 must arrive as 3500, the largest value
    // the table expects to be kept.
    const Loaded border =
        Read("A A A  46 LPT1\n" + heading + "Border               35,00  86,00  6\n");
    EXPECT_EQ(border.locations.specialPlaces.At(0)->latitude, 3500);
}

// Thirty well-formed lines go in and 21 places come out, numbered 0 to 20. Checking the name at
// index 20 shows that the first ones are kept and the surplus at the end is dropped.
TEST(Profile, TheTwentySecondPlaceAndLaterAreIgnored) {
    std::string text = "A A A  46 LPT1\n........NAME........ ##,## ###,## ##\n";
    for (int i = 0; i < 30; ++i) {
        char line[64];
        // The widths must match the heading or the lines would be dropped for their layout instead
        // of their number. "Place " and the 14-wide number fill the 20 name columns, then come 5
        // columns of latitude, 6 of longitude and 2 of time zone, with single spaces between.
        std::snprintf(line, sizeof line, "Place %-14d %2d,%02d %3d,%02d %2d\n", i, 32, i, 86, 0, 6);
        text += line;
    }
    const Loaded l = Read(text);
    EXPECT_EQ(l.locations.specialPlaces.Count(), 21);
    EXPECT_EQ(l.locations.specialPlaces.At(20)->name, "Place 20");
}

// The promise tested is about the state and not about which values are recovered: whatever the
// bytes, the selection must be valid for the places kept, the printer within 0 to 123, the port an
// accepted name and the places inside the state box.
TEST(Profile, DamagedFilesNeverCrashAndGiveUsableState) {
    // A fixed seed makes mt19937 give the same texts on each run, so a round number printed by a
    // failure can be reproduced.
    std::mt19937 random(1994);
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 400, '\0');
        for (char& c : text) {
            // Purely random bytes would seldom resemble a profile. About 10% become line breaks,
            // 20% spaces, 20% digits and 5% commas, and the remaining 45% can be any byte,
            // including NUL.
            const unsigned r = random() % 100;
            c = r < 10   ? '\n'
                : r < 30 ? ' '
                : r < 50 ? static_cast<char>('0' + random() % 10)
                : r < 55 ? ','
                         : static_cast<char>(random() % 256);
        }
        // Every third text gets a proper selection in front, so that damage in the later fields is
        // also tried behind a good start.
        if (round % 3 == 0) text = "N A F " + text;
        const Loaded l = Read(text);
        ASSERT_TRUE(places::IsValidSelection(l.locations.selection, places::BuiltinGazetteer(),
                                             l.locations.specialPlaces))
            << round;
        ASSERT_GE(l.printer.printerIndex, 0);
        ASSERT_LT(l.printer.printerIndex, 124);
        ASSERT_TRUE(IsAcceptedPortName(l.printer.portName)) << l.printer.portName;
        for (const places::PlaceRecord& p : l.locations.specialPlaces.InUse())
            ASSERT_TRUE(places::InStateBox(p.latitude, p.longitude));
    }
}

// The new text must take the place of the old content, not follow it or overwrite part of it;
// comparing the whole file with ProfileText would show any remnant.
TEST(Profile, WritingReplacesTheFileWhole) {
    const std::string dir = TempDir();
    const std::string path = dir + "/userpro.fil";
    {
        std::ofstream old(path);
        old << "old content\n";
    }
    Loaded l;
    l.printer.portName = "COM2";
    l.printer.printerIndex = 123;
    ASSERT_TRUE(CanCreateProfile(path));
    ASSERT_TRUE(WriteProfile(path, l.locations, l.printer));
    EXPECT_EQ(Slurp(path), ProfileText(l.locations, l.printer));
    Loaded back;
    ReadProfile(path, back.locations, back.printer);
    EXPECT_EQ(back.printer.portName, "COM2");
    EXPECT_EQ(back.printer.printerIndex, 123);
    // Nothing else is left in the directory.
    EXPECT_EQ(std::system(("test $(ls -A " + dir + " | wc -l) -eq 1").c_str()), 0);
    std::system(("rm -rf " + dir).c_str());
}

TEST(Profile, ADirectoryWhereNothingCanBeCreatedStopsTheProgramBeforeTheMenu) {
    // A directory that does not exist: even root cannot create a file there.
    const std::string dir = TempDir();
    const std::string path = dir + "/missing/userpro.fil";
    platform::VideoMemory video;
    platform::ScriptedKeyboard keyboard;  // no keys: the menu must not run
    platform::CountingSpeaker speaker;
    platform::FixedClock clock;
    Shell shell({video, keyboard, speaker, clock, nullptr, path, 1994});
    EXPECT_NE(shell.Run(), 0);
    EXPECT_EQ(shell.ConsoleMessage(), "Sorry, couldn't create a file named \"USERPRO.FIL\"!\n");
    // The console gets a fixed sentence, while the error text carries the full path and the
    // system's reason. The two are compared separately because they are separate outputs of the
    // shell.
    EXPECT_EQ(shell.ErrorMessage(), "veruda: no new file can be created beside " + path +
                                        ": No such file or directory.\n");
    EXPECT_EQ(keyboard.waits, 0);
    std::system(("rm -rf " + dir).c_str());
}

// The stored first line lacks the position and name that ProfileText adds for N A F. A needless
// rewrite would therefore change the bytes, which makes the final comparison able to detect one.
TEST(Profile, ARunReadsTheProfileAndAnIdleOneLeavesItAsItWas) {
    const std::string dir = TempDir();
    const std::string path = dir + "/userpro.fil";
    {
        std::ofstream f(path);
        f << "N A F  12 COM3        LAT    LON  TimeZone \n"
             "........NAME........ ##,## ###,## ##\n"
             "Fish Camp            30,51  88,13  6\n";
    }
    platform::VideoMemory video;
    platform::ScriptedKeyboard keyboard;
    keyboard.Type("H");
    platform::CountingSpeaker speaker;
    platform::FixedClock clock;
    Shell shell({video, keyboard, speaker, clock, nullptr, path, 1994});
    EXPECT_EQ(shell.Run(), 0);
    EXPECT_EQ(shell.Printer().portName, "COM3");
    EXPECT_EQ(shell.ErrorMessage(), "");
    EXPECT_EQ(Slurp(path),
              "N A F  12 COM3        LAT    LON  TimeZone \n"
              "........NAME........ ##,## ###,## ##\n"
              "Fish Camp            30,51  88,13  6\n");
    std::system(("rm -rf " + dir).c_str());
}

// The names in the directory, sorted.
std::string Listing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives names in no particular order, so they are sorted to make the result
    // comparable. Each name is followed by a space, the last one too, hence the trailing space in
    // the expected strings.
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& n : names) all += n + " ";
    return all;
}

// Runs a shell from start to finish inside the constructor and keeps what it left behind. The
// devices are members, so they are ready before the constructor body and can still be examined
// afterwards, as with keyboard.waits. The shell itself is local, so its status and messages are
// copied out before it goes.
struct ShellRun {
    explicit ShellRun(const std::string& path, const char* keys = "H") {
        keyboard.Type(keys);
        Shell shell({video, keyboard, speaker, clock, nullptr, path, 1994});
        status = shell.Run();
        console = shell.ConsoleMessage();
        error = shell.ErrorMessage();
    }
    platform::VideoMemory video;
    platform::ScriptedKeyboard keyboard;
    platform::CountingSpeaker speaker;
    platform::FixedClock clock;
    int status = 0;
    std::string console, error;
};

constexpr const char* kSorry = "Sorry, couldn't create a file named \"USERPRO.FIL\"!\n";

// A leading # or - must be treated as part of the name, both when the profile is read and when the
// pick list is built. "Plain" is the ordinary name to compare with. Fish Camp goes in first so
// that the tested place has index 1, since a selection that was reset would show index 0.
TEST(Profile, SpecialPlacesNamedWithAListMarkAreKeptAndStaySelected) {
    for (const char* name : {"#1 Hole", "-Point Clear", "Plain"}) {
        Loaded l;
        l.locations.specialPlaces.Add({"Fish Camp", 3051, 8813, 6});
        l.locations.specialPlaces.Add({name, 3100, 8702, 6});
        l.locations.selection = {13, 1, 1};  // Coastal Area, its special entry, the second place
        ASSERT_TRUE(places::IsValidSelection(l.locations.selection, places::BuiltinGazetteer(),
                                             l.locations.specialPlaces));
        const Loaded back = Read(ProfileText(l.locations, l.printer));
        ASSERT_EQ(back.locations.specialPlaces.Count(), 2) << name;
        EXPECT_EQ(back.locations.specialPlaces.At(1)->name, name);
        EXPECT_EQ(back.locations.selection, (places::Selection{13, 1, 1})) << name;
        EXPECT_EQ(back.locations.currentPlace.placeName, name);
        // The pick list shows the same entry as choosable.
        const places::PlaceList list =
            places::ListOf(13, 1, places::BuiltinGazetteer(), back.locations.specialPlaces);
        EXPECT_TRUE(places::IsChoosableEntry(list.EntryText(1))) << name;
    }
}

TEST(Profile, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const std::string dir = TempDir();
    const std::string path = dir + "/userpro.fil";
    const std::string old = "A A A 123 COM2        LAT    LON  TimeZone \n";
    {
        std::ofstream f(path);
        f << old;
    }
    Loaded l;
    // A file size limit: with SIGXFSZ ignored the write fails as an error.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // With a limit of 0 a file can still be created, but writing the first byte to it fails. Only
    // the soft limit is lowered: the hard one stays, so an unprivileged process can raise the soft
    // limit again afterwards. The old profile has to be written before this point.
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string failure;
    const bool written = WriteProfile(path, l.locations, l.printer, &failure);
    const ShellRun run(path, "FaaH");  // another printer and port, then leaving
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(written);
    EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
    EXPECT_NE(run.status, 0);
    // The startup check passes, because creating a file is still possible, so the sentence about
    // failing to create it must not appear. The failure comes on leaving, when the changed
    // settings are written.
    EXPECT_EQ(run.console, "");
    EXPECT_NE(run.error.find(path), std::string::npos) << run.error;
    EXPECT_NE(run.error.find("File too large"), std::string::npos) << run.error;
    EXPECT_NE(run.error.find("old profile was kept"), std::string::npos) << run.error;
    EXPECT_EQ(Slurp(path), old);
    EXPECT_EQ(Listing(dir), "userpro.fil ");
    std::filesystem::remove_all(dir);
}

TEST(Profile, WhatCannotBeReplacedStopsTheProgramBeforeTheMenuAndStaysAsItWas) {
    const std::string dir = TempDir();
    const std::string path = dir + "/userpro.fil";
    struct Case {
        const char* name;
        // Puts the obstacle at the given path. The lambdas capture nothing, so they convert to a
        // plain function pointer.
        void (*make)(const std::string&);
        const char* reason;
    } cases[] = {
        {"a directory", [](const std::string& p) { mkdir(p.c_str(), 0755); }, "is a directory"},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, "not a regular file"},
        {"no write permission",
         [](const std::string& p) {
             std::ofstream(p) << "N A F  12 COM3\n";
             chmod(p.c_str(), 0444);
         },
         "cannot be written"},
        {"no read permission",
         [](const std::string& p) {
             std::ofstream(p) << "N A F  12 COM3\n";
             chmod(p.c_str(), 0);
         },
         "cannot be read"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case made, whether a directory or a file. On the first pass
        // there is nothing to remove, which is not an error.
        std::filesystem::remove_all(path);
        c.make(path);
        // Permissions do not hold root back.
        if (geteuid() == 0 && std::string(c.reason).find("cannot be") == 0) continue;
        // lstat looks at the entry without opening it, so it does not block on the FIFO. The inode
        // would reveal a replacement under the same name, the mode a change of permissions or
        // type, and the time a write.
        struct stat before {};
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        const ShellRun run(path);
        EXPECT_NE(run.status, 0) << c.name;
        EXPECT_EQ(run.console, kSorry) << c.name;
        EXPECT_NE(run.error.find(c.reason), std::string::npos) << c.name << ": " << run.error;
        EXPECT_EQ(run.keyboard.waits, 0) << c.name;
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_mtime, before.st_mtime) << c.name;
        EXPECT_EQ(Listing(dir), "userpro.fil ") << c.name;
        // The commands read it the same way: defaults, at once.
        Loaded l;
        ReadProfile(path, l.locations, l.printer);
        EXPECT_EQ(l.printer.portName, "LPT1") << c.name;
    }
    std::filesystem::remove_all(dir);
}

TEST(Profile, StaleTemporaryFilesOfACrashedRunAreRemovedAtStartup) {
    const std::string dir = TempDir();
    const std::string path = dir + "/userpro.fil";
    // Creates a file in the directory and, if asked, moves its times far into the past. The write
    // comes first because it would set the modification time anew.
    const auto make = [&](const std::string& name, bool old) {
        const std::string file = dir + "/" + name;
        std::ofstream(file) << "A A A";
        if (old) {
            // A time long gone rather than one from the clock: under a faked clock (faketime)
            // stat reports file times shifted by the fake's offset, but utimes sets them as
            // given, so "an hour ago" by the faked clock could read as the future.
            const timeval past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
            utimes(file.c_str(), past);
        }
    };
    make("userpro.fil.a1B2c3", true);
    make("userpro.fil.Zz9Yy8", true);
    make("userpro.fil.fresh1", false);  // a writer may be about to lock it
    make("userpro.fil.held99", true);   // a writer holds it
    make("userpro.fil.bak", true);      // not of the program's naming
    make("userpro.fil.a1B2c3d", true);
    make("other.fil.a1B2c3", true);
    // A flock lock belongs to the open file, not to the process, so this descriptor conflicts with
    // a lock tried through another open even within the same program.
    const int held = open((dir + "/userpro.fil.held99").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // Only a1B2c3 and Zz9Yy8 qualify: old, unlocked and with six characters after the profile's
    // name. The others each miss one condition: fresh1 is new, held99 is locked, bak has three
    // characters, a1B2c3d has seven, and other.fil is another base name.
    EXPECT_EQ(RemoveStaleProfileFiles(path), 2);
    const ShellRun run(path);
    EXPECT_EQ(run.status, 0);
    // The lock is kept until the run is over, so that the shell's own startup also meets held99 in
    // use.
    close(held);
    // The run changed nothing, so it wrote no profile.
    EXPECT_EQ(Listing(dir),
              "other.fil.a1B2c3 userpro.fil.a1B2c3d userpro.fil.bak "
              "userpro.fil.fresh1 userpro.fil.held99 ");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace veruda::shell
