// The profile as one user's file: where it lives, what a run saves of it when another run
// saved it meanwhile, and the place it keeps when the gazetteer's letters move.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "places/moved_places.h"
#include "shell/profile.h"
#include "shell/shell.h"
#include "support/scratch_dir.h"
#include "support/scripted_devices.h"

namespace veruda::shell {
namespace {

namespace fs = std::filesystem;
using places::PlaceRecord;

using TempDir = testsupport::ScratchDir;

// A file that cannot be opened gives an empty string. Binary mode keeps the bytes as they are, so
// the text can be compared with a profile's exact contents.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const PlaceRecord kFishCamp{"Fish Camp", 3051, 8813, 6};
const PlaceRecord kDeepHole{"Deep Hole", 3100, 8702, 6};
const PlaceRecord kBigCreek{"Big Creek", 3033, 8753, 6};
const PlaceRecord kPond{"Pond", 3200, 8600, 6};
// The same name as kFishCamp but one minute further north, which stands for an edited place.
const PlaceRecord kFishCampMoved{"Fish Camp", 3052, 8813, 6};

// The defaults are the same for every state, so an argument left out means that this side did not
// change that choice.
ProfileState State(std::vector<PlaceRecord> special, places::Selection selection = {},
                   int printer = 46, const char* port = "LPT1") {
    ProfileState state;
    state.selection = selection;
    state.printer = {printer, port};
    for (const PlaceRecord& p : special) state.specialPlaces.Add(p);
    return state;
}

std::vector<std::string> Names(const places::SpecialPlaces& special) {
    // A moved Fish Camp is told by its latitude alone, so no other place in these lists may have
    // 3052.
    std::vector<std::string> names;
    for (const PlaceRecord& p : special.InUse())
        names.push_back(p.name + (p.latitude == kFishCampMoved.latitude ? "*" : ""));
    return names;
}

TEST(ProfileMerge, BothSidesAdditionsStayAndADeletionOnlyWhereTheOtherLeftThePlace) {
    // The state both runs started from. Only by comparing with it can the merge tell a place that
    // one side removed from one that the other side added.
    const ProfileState base = State({kFishCamp, kDeepHole});
    struct Case {
        const char* what;
        std::vector<PlaceRecord> mine, theirs;
        std::vector<std::string> merged;  // "*": the moved Fish Camp
    } cases[] = {
        {"each adds one",
         {kFishCamp, kDeepHole, kBigCreek},
         {kFishCamp, kDeepHole, kPond},
         {"Fish Camp", "Deep Hole", "Pond", "Big Creek"}},
        {"both add the same",
         {kFishCamp, kDeepHole, kPond},
         {kFishCamp, kDeepHole, kPond},
         {"Fish Camp", "Deep Hole", "Pond"}},
        {"I remove, they keep", {kDeepHole}, {kFishCamp, kDeepHole, kPond}, {"Deep Hole", "Pond"}},
        {"I remove, they changed it",
         {kDeepHole},
         {kFishCampMoved, kDeepHole},
         {"Fish Camp*", "Deep Hole"}},
        {"I change it, they remove another",
         {kFishCampMoved, kDeepHole},
         {kFishCamp},
         {"Fish Camp*"}},
        {"both remove it", {kDeepHole}, {kDeepHole}, {"Deep Hole"}},
        {"they removed all, I added", {kFishCamp, kDeepHole, kPond}, {}, {"Pond"}},
    };
    for (const Case& c : cases) {
        const ProfileState merged =
            MergeProfiles(base, State(c.mine), State(c.theirs), places::BuiltinGazetteer());
        EXPECT_EQ(Names(merged.specialPlaces), c.merged) << c.what;
    }
    // A full table keeps what it holds.
    std::vector<PlaceRecord> full;
    // Each spot has its own name and latitude, so none can be taken for a duplicate and the table
    // is really filled to its limit.
    for (int i = 0; i < places::MaxSpecialPlaces; ++i)
        full.push_back({"Spot " + std::to_string(i), static_cast<std::int16_t>(3100 + i), 8700, 6});
    // Pond is my addition and finds no free row. It is left out, and no place of theirs is pushed
    // out for it.
    const ProfileState merged =
        MergeProfiles(State({}), State({kPond}), State(full), places::BuiltinGazetteer());
    EXPECT_EQ(merged.specialPlaces.Count(), places::MaxSpecialPlaces);
    EXPECT_EQ(merged.specialPlaces.At(0)->name, "Spot 0");
}

TEST(ProfileMerge, ChoicesAreMineWhereIChangedThemElseTheirs) {
    const places::Gazetteer& g = places::BuiltinGazetteer();
    // Selections count from 0 where the profile has letters: {0, 0, 3} is A A D and {0, 0, 1} is A
    // A B.
    const places::Selection billingsley{0, 0, 3}, autaugaville{0, 0, 1};
    const ProfileState base = State({kFishCamp, kDeepHole});
    // I changed the printer, they the port and the place: all three stay.
    ProfileState merged = MergeProfiles(base, State({kFishCamp, kDeepHole}, {}, 10, "LPT1"),
                                        State({kFishCamp, kDeepHole}, billingsley, 46, "COM2"), g);
    // The printer and its port are merged as two separate choices. From 46 on LPT1, my 10 and
    // their COM2 combine to 10 on COM2, which neither side had.
    EXPECT_EQ(merged.printer.printerIndex, 10);
    EXPECT_EQ(merged.printer.portName, "COM2");
    EXPECT_EQ(merged.selection, billingsley);
    // Both chose a place: mine, who leaves last.
    merged = MergeProfiles(base, State({kFishCamp, kDeepHole}, autaugaville),
                           State({kFishCamp, kDeepHole}, billingsley), g);
    EXPECT_EQ(merged.selection, autaugaville);
    // My special place stays chosen when their removal moves it up a row.
    const std::int16_t special = g.Region(0)->areaCount;
    merged =
        MergeProfiles(base, State({kFishCamp, kDeepHole}, {0, special, 1}), State({kDeepHole}), g);
    EXPECT_EQ(merged.selection, (places::Selection{0, special, 0}));
    // Theirs, too, when I left the place alone and added a place before it.
    merged = MergeProfiles(base, State({kPond, kFishCamp, kDeepHole}),
                           State({kFishCamp, kDeepHole}, {0, special, 1}), g);
    ASSERT_EQ(Names(merged.specialPlaces),
              (std::vector<std::string>{"Fish Camp", "Deep Hole", "Pond"}));
    EXPECT_EQ(merged.selection, (places::Selection{0, special, 1}));
}

// A run of the shell on the profile at path, from start-up to leaving, with keys typed.
struct ShellRun {
    // The shell's initialiser uses the other members, so the shell must stay the last one
    // declared. The keys are queued in the body, before a test starts the shell.
    ShellRun(const std::string& path, const char* keys)
        : shell({video, keyboard, speaker, clock, nullptr, path}) {
        keyboard.Type(keys);
    }
    platform::VideoMemory video;
    platform::ScriptedKeyboard keyboard;
    platform::CountingSpeaker speaker;
    platform::FixedClock clock;
    Shell shell;
};

// The recorded place agrees with the letters A A A, so reading this text leaves nothing to correct
// and an idle run has nothing to save.
const char* const kBase =
    "A A A  46 LPT1        LAT    LON  TimeZone 3338 8625 Alpha Springs\n"
    "........NAME........ ##,## ###,## ##\n"
    "Fish Camp            30,51  88,13  6\n";

TEST(ProfileSave, AnIdleRunWritesNothingAndTwoRunsMergeInEitherOrder) {
    TempDir dir;
    const std::string path = dir / "userpro.fil";
    std::ofstream(path) << kBase;
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    {
        ShellRun idle(path, "H");
        EXPECT_EQ(idle.shell.Run(), 0);
        EXPECT_EQ(idle.shell.ErrorMessage(), "");
    }
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // Equal text alone would not show a rewrite with the same bytes. An unchanged inode shows that
    // no new file was put in the old one's place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Slurp(path), kBase);

    // One picks Billingsley (A A D) and leaves; the other, started before, changes the
    // printer and port and leaves after it: both runs' changes are in the file.
    for (bool firstLeavesFirst : {true, false}) {
        // The first pass leaves a merged file behind, so the second must start from the base text
        // again.
        std::ofstream(path) << kBase;
        // A opens the place picker, d takes Billingsley and H quits. F opens the printer screen,
        // the two a's answer it and H quits.
        ShellRun place(path, "AdH"), printer(path, "FaaH");
        place.shell.Startup();
        // Both runs must have read the file before either saves. If the second started after the
        // first had left, it would simply read the new contents and there would be nothing to
        // merge.
        printer.shell.Startup();
        ShellRun& early = firstLeavesFirst ? place : printer;
        ShellRun& late = firstLeavesFirst ? printer : place;
        early.shell.MenuLoop();
        early.shell.Leave();
        late.shell.MenuLoop();
        late.shell.Leave();
        // The first to leave finds the file as it was at start-up and says nothing. The second
        // finds it changed, merges and tells the user so.
        EXPECT_EQ(early.shell.ErrorMessage(), "") << firstLeavesFirst;
        EXPECT_NE(late.shell.ErrorMessage().find("this run's changes were merged into it"),
                  std::string::npos)
            << late.shell.ErrorMessage();
        const std::string text = Slurp(path);
        // The line is the same whichever run leaves last: D and the record come from one run,
        // printer 0 from the other.
        EXPECT_EQ(text.substr(0, text.find('\n')),
                  "A A D   0 LPT1        LAT    LON  TimeZone 3240 8643 Billingsley")
            << firstLeavesFirst;
        EXPECT_NE(text.find("Fish Camp            30,51  88,13  6\n"), std::string::npos);
    }
}

TEST(ProfileSave, ModesAreKeptANewProfileIsPrivateAndALinkIsWrittenThrough) {
    TempDir dir;
    places::Locations locations;
    locations.specialPlaces.Add(kFishCamp);
    const std::string fresh = dir / "new.fil";
    ASSERT_TRUE(WriteProfile(fresh, locations, {}));
    struct stat st {};
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    // A profile that did not exist before is readable and writable by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (mode_t mode : {0600, 0640, 0644}) {
        const std::string kept = dir / "kept.fil";
        std::ofstream(kept) << "old\n";
        // Set after the file exists, because the umask may take bits away from the mode it is
        // created with.
        chmod(kept.c_str(), mode);
        ASSERT_TRUE(WriteProfile(kept, locations, {}));
        ASSERT_EQ(stat(kept.c_str(), &st), 0);
        // An existing file keeps the mode its owner gave it, even one wider than a new profile
        // would get.
        EXPECT_EQ(st.st_mode & 0777, mode);
    }
    // A link to a profile elsewhere stays a link, and the file it names is the new one.
    fs::create_directory(dir.path / "elsewhere");
    const std::string target = dir / "elsewhere/userpro.fil";
    std::ofstream(target) << "old\n";
    chmod(target.c_str(), 0600);
    const std::string link = dir / "userpro.fil";
    fs::create_symlink(target, link);
    std::string failure;
    ASSERT_TRUE(CanCreateProfile(link, &failure)) << failure;
    ASSERT_TRUE(WriteProfile(link, locations, {}, &failure)) << failure;
    // Writing to the link's own name must not replace the link with a plain file. The new text has
    // to arrive in the target, with the target's mode kept.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(target), ProfileText(locations, {}));
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // One entry means that saving left no extra file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "elsewhere"), {}), 1);
    // A link that leads nowhere is refused with a message, and stays as it is.
    const std::string dangling = dir / "dangling.fil";
    // The target's directory does not exist either, so there is nowhere to write through to.
    fs::create_symlink(dir / "gone/userpro.fil", dangling);
    EXPECT_FALSE(CanCreateProfile(dangling, &failure));
    EXPECT_NE(failure.find("symbolic link"), std::string::npos) << failure;
    EXPECT_FALSE(WriteProfile(dangling, locations, {}, &failure));
    EXPECT_TRUE(fs::is_symlink(dangling));
}

TEST(ProfileMovedPlaces, AProfileKeepsThePlaceItSavedWhenTheLettersMove) {
    struct Case {
        const char* what;
        const char* firstLine;
        const char* place;  // the place it opens on
        const char* note;   // a part of the note, or "" for none
    } cases[] = {
        {"written before the gazetteer change", "A G I  46 LPT1        LAT    LON  TimeZone ",
         "Comer", "Comer"},
        {"letters that never moved", "A A A  46 LPT1        LAT    LON  TimeZone ", "Alpha Springs",
         ""},
        {"recorded, and where it was", "A G I  46 LPT1        LAT    LON  TimeZone 3143 8537 Clio",
         "Clio", ""},
        {"recorded, letters moved since",
         "A A A  46 LPT1        LAT    LON  TimeZone 3202 8523 Comer", "Comer", "Comer"},
        {"recorded, gone from the list",
         "A A A  46 LPT1        LAT    LON  TimeZone 3100 8700 Atlantis", "Alpha Springs",
         "no longer in the list"},
        {"a record that is no record", "A A A  46 LPT1        LAT    LON  TimeZone x\x1b[2J",
         "Alpha Springs", ""},
    };
    for (const Case& c : cases) {
        places::Locations locations;
        print::PrinterChoice printer;
        std::string note;
        ReadProfileText(std::string(c.firstLine) + "\n", locations, printer, &note);
        EXPECT_EQ(locations.currentPlace.placeName, c.place) << c.what;
        // An expected "" must be compared for equality, because find with an empty string succeeds
        // on any note.
        if (*c.note == '\0')
            EXPECT_EQ(note, "") << c.what;
        else
            EXPECT_NE(note.find(c.note), std::string::npos) << c.what << ": " << note;
        // Written again, the place is found by its own letters and name.
        std::string again;
        places::Locations back;
        // Writing records the place with its present letters, so the second reading finds the two
        // in agreement and has no reason for a note.
        ReadProfileText(ProfileText(locations, printer), back, printer, &again);
        EXPECT_EQ(back.currentPlace.placeName, c.place) << c.what;
        EXPECT_EQ(again, "") << c.what;
    }
}

TEST(ProfileMovedPlaces, TheOldProfileOpensOnComerWithTheNoteAndSavesItByName) {
    TempDir dir;
    const std::string path = dir / "userpro.fil";
    std::ofstream(path) << "A G I  46 LPT1        LAT    LON  TimeZone \n";
    ShellRun run(path, "H");
    run.shell.Startup();
    // The screen is a parameter because the helper reads the screens of two different runs.
    auto row = [](const platform::VideoMemory& video, int r) {
        std::string text;
        for (int c = 0; c < 80; ++c) text += static_cast<char>(video.Read(r, c).ch);
        return text;
    };
    EXPECT_NE(row(run.video, 2).find("Predictions for Comer on"), std::string::npos);
    // Row 24 is the bottom line of the screen, where the note is shown at start-up.
    EXPECT_NE(row(run.video, 24).find("Your saved place Comer has new letters"), std::string::npos)
        << row(run.video, 24);
    // The queued H ends the menu, and Leave then saves the profile, although the user changed
    // nothing: the place is now recorded by name.
    run.shell.MenuLoop();
    run.shell.Leave();
    const std::string text = Slurp(path);
    EXPECT_NE(text.find(" TimeZone 3202 8523 Comer\n"), std::string::npos) << text;
    // The next run finds it by its letters: no note.
    ShellRun next(path, "H");
    next.shell.Startup();
    EXPECT_NE(row(next.video, 2).find("Predictions for Comer on"), std::string::npos);
    EXPECT_EQ(row(next.video, 24).find("Your saved place"), std::string::npos);
}

TEST(ProfileMovedPlaces, TheListIsThatOfTheGazetteersHistory) {
    // 144 letters moved when the towns were added; A G I named Comer.
    const std::string_view table = places::BuiltinMovedPlaces();
    int moved = 0;
    // Steps from one line break to the next and counts the line after it unless that starts with
    // '#'. The size check keeps a final line break from being counted as one more line, and text
    // before the first break is not counted.
    for (std::size_t at = 0; (at = table.find('\n', at)) != std::string_view::npos; ++at)
        if (at + 1 < table.size() && table[at + 1] != '#') ++moved;
    EXPECT_EQ(moved, 144);
    const auto comer = places::FormerPlace({0, 6, 8}, table);
    ASSERT_TRUE(comer.has_value());
    EXPECT_EQ(*comer, (places::SavedPlace{"Comer", 3202, 8523}));
    // A A A never moved, so there is no former place to report and a caller can go on using the
    // letters.
    EXPECT_FALSE(places::FormerPlace({0, 0, 0}, table).has_value());
}

TEST(ProfileLocation, TheUsersOwnUnlessTheCurrentDirectoryHasOneOrTheEditionIs1994) {
    TempDir dir;
    const fs::path home = fs::current_path();
    fs::create_directories(dir.path / "work");
    // An empty working directory, so that a profile lying where the tests were started cannot
    // decide the result.
    fs::current_path(dir.path / "work");
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate it. The pointer itself is used later only
    // to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (dir / "home").c_str(), 1);

    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(ProfilePath(2027), dir / "config/veruda/userpro.fil");
    // The 1994 edition gives the bare name, which is taken from the current directory whatever the
    // environment says.
    EXPECT_EQ(ProfilePath(1994), "userpro.fil");
    // Only the DOS-cased name in the profile's directory: that file.
    fs::create_directories(dir.path / "config/veruda");
    std::ofstream(dir / "config/veruda/USERPRO.FIL") << "N A F\n";
    // The existing upper-case file is used instead of a second profile being started beside it
    // under the lower-case name.
    EXPECT_EQ(ProfilePath(2027), dir / "config/veruda/USERPRO.FIL");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: not used
    EXPECT_EQ(ProfilePath(2027), dir / "home/.config/veruda/userpro.fil");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ProfilePath(2027), dir / "home/.config/veruda/userpro.fil");
    // One in the current directory wins, in either case of its name.
    std::ofstream("USERPRO.FIL") << "N A F\n";
    EXPECT_EQ(ProfilePath(2027), "USERPRO.FIL");
    std::ofstream("userpro.fil") << "N A F\n";
    // With both names present the lower-case one is chosen, for 2027 as for 1994.
    EXPECT_EQ(ProfilePath(2027), "userpro.fil");
    EXPECT_EQ(ProfilePath(1994), "userpro.fil");
    // The directory is made for the first run, for the user alone.
    const std::string made = dir / "fresh/veruda/userpro.fil";
    // Neither fresh nor veruda exists yet, so the call has to make both levels. The mode is
    // checked on the inner one, which will hold the profile.
    ASSERT_TRUE(PrepareProfileDirectory(made));
    struct stat st {};
    ASSERT_EQ(stat((dir / "fresh/veruda").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    fs::current_path(home);
    setenv("HOME", savedHome.c_str(), 1);
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace veruda::shell
