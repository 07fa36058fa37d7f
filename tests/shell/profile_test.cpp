#include "shell/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "shell/shell.h"
#include "support/scripted_devices.h"

namespace veruda::shell {
namespace {

struct Loaded {
    places::Locations locations;
    print::PrinterChoice printer;
};

Loaded Read(std::string_view text) {
    Loaded l;
    ReadProfileText(text, l.locations, l.printer);
    return l;
}

std::string TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veruda-profile-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    return dir ? dir : ".";
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Profile, WrittenLayoutForTheMobileRiverStation) {
    Loaded l;
    l.locations.selection = {13, 0, 5};
    l.locations.specialPlaces.Add({"Fish Camp", 3051, 8813, 6});
    l.locations.specialPlaces.Add({"Deep Hole", 3100, 8702, 6});
    const std::string text = ProfileText(l.locations, l.printer);
    EXPECT_EQ(text,
              "N A F  46 LPT1        LAT    LON  TimeZone \n"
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
        const Loaded l = Read(c.text);
        EXPECT_EQ(l.printer.printerIndex, c.printer) << c.name;
        EXPECT_EQ(l.printer.portName, c.port) << c.name;
        EXPECT_EQ(l.locations.specialPlaces.Count(), c.places) << c.name;
        EXPECT_EQ(l.locations.selection, c.selection) << c.name;
    }
    const Loaded border =
        Read("A A A  46 LPT1\n" + heading + "Border               35,00  86,00  6\n");
    EXPECT_EQ(border.locations.specialPlaces.At(0)->latitude, 3500);
}

TEST(Profile, TheTwentySecondPlaceAndLaterAreIgnored) {
    std::string text = "A A A  46 LPT1\n........NAME........ ##,## ###,## ##\n";
    for (int i = 0; i < 30; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "Place %-14d %2d,%02d %3d,%02d %2d\n", i, 32, i, 86, 0, 6);
        text += line;
    }
    const Loaded l = Read(text);
    EXPECT_EQ(l.locations.specialPlaces.Count(), 21);
    EXPECT_EQ(l.locations.specialPlaces.At(20)->name, "Place 20");
}

TEST(Profile, DamagedFilesNeverCrashAndGiveUsableState) {
    std::mt19937 random(1994);
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 400, '\0');
        for (char& c : text) {
            const unsigned r = random() % 100;
            c = r < 10   ? '\n'
                : r < 30 ? ' '
                : r < 50 ? static_cast<char>('0' + random() % 10)
                : r < 55 ? ','
                         : static_cast<char>(random() % 256);
        }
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
    Shell shell({video, keyboard, speaker, clock, nullptr, path});
    EXPECT_NE(shell.Run(), 0);
    EXPECT_EQ(shell.ConsoleMessage(), "Sorry, couldn't create a file named \"USERPRO.FIL\"!\n");
    EXPECT_EQ(keyboard.waits, 0);
    std::system(("rm -rf " + dir).c_str());
}

TEST(Profile, ARunReadsAndWritesTheProfile) {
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
    Shell shell({video, keyboard, speaker, clock, nullptr, path});
    EXPECT_EQ(shell.Run(), 0);
    EXPECT_EQ(shell.Printer().portName, "COM3");
    EXPECT_EQ(Slurp(path),
              "N A F  12 COM3        LAT    LON  TimeZone \n"
              "........NAME........ ##,## ###,## ##\n"
              "Fish Camp            30,51  88,13  6\n");
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace veruda::shell
