#pragma once
// The profile file: the selected place, the printer and port, and the user's special places,
// carried from one run to the next as a small text file.
#include <string>
#include <string_view>

#include "places/current_place.h"
#include "print/printer_choice.h"

namespace veruda::shell {

inline constexpr const char* kProfileName = "userpro.fil";
// The name as the DOS program wrote it; read where only it exists.
inline constexpr const char* kDosProfileName = "USERPRO.FIL";
inline constexpr const char* kProfileHeading = "........NAME........ ##,## ###,## ##";

// The profile in a directory: userpro.fil, or USERPRO.FIL when only that one exists ("."
// gives the bare name).
std::string ProfileInDirectory(const std::string& directory);
// The profile of the edition of year: a profile in the current directory wins; else the
// 1994 edition keeps it in the current directory, as it always has, and the current edition
// in $XDG_CONFIG_HOME/veruda (by default ~/.config/veruda).
std::string ProfilePath(int year);
// Creates the directory that ProfilePath chose (readable by the user alone) when it is not
// there yet; false with the system's reason.
bool PrepareProfileDirectory(const std::string& path, std::string* failure = nullptr);

// Reads the profile's text into the state, validating every value and falling back to the
// defaults; ends by loading the current place. Never fails: a missing or damaged file gives
// the defaults. The place is the one the profile recorded by name where its letters now name
// another, and for a profile without that record the one its letters named before places
// were added to the gazetteer (places/moved_places.h); note then tells the user so in one
// line.
void ReadProfileText(std::string_view text, places::Locations& locations,
                     print::PrinterChoice& printer, std::string* note = nullptr);
// Reads the file at path (a missing or unreadable file gives the defaults). Opening never
// waits and reads only a regular file, so a FIFO or a device in its place is not read.
void ReadProfile(const std::string& path, places::Locations& locations,
                 print::PrinterChoice& printer);

// What start-up found at the profile's place.
struct ProfileCheck {
    // Leaving may replace the file: it is missing, or a regular file that could be read and
    // could be opened for writing, and a new file can be created beside it.
    bool replaceable = true;
    // Why not, naming the file and the system's reason.
    std::string reason;
    // The file's text as it was read (empty for a missing file), to tell at leaving whether
    // another run changed it meanwhile.
    std::string text;
    // The one-line note of ReadProfileText: the saved place was found again under new letters.
    std::string note;
};

// Reads the profile into the state as ReadProfile does and finds out whether leaving can
// replace it. A file that exists but cannot be read is never replaced, so what it holds is
// not lost to the defaults.
ProfileCheck LoadProfile(const std::string& path, places::Locations& locations,
                         print::PrinterChoice& printer);

// The profile's text for the state. Line 1 carries, after its column headings, the place's
// position and name (where the 1994 reader ignores it), so the place can be found again.
std::string ProfileText(const places::Locations& locations, const print::PrinterChoice& printer);

// What a profile holds, for telling what a run changed and merging two runs' changes.
struct ProfileState {
    places::Selection selection;
    print::PrinterChoice printer;
    places::SpecialPlaces specialPlaces;
};
ProfileState StateOf(const places::Locations& locations, const print::PrinterChoice& printer);
// True when both name the same place, printer, port and special places.
bool SameProfile(const ProfileState& a, const ProfileState& b, const places::Gazetteer& gazetteer);

// Two runs' changes of the profile since base, in one: special places that either side added
// are kept, one that a side removed goes unless the other side changed it; the place, the
// printer and the port are mine where I changed them, else theirs.
ProfileState MergeProfiles(const ProfileState& base, const ProfileState& mine,
                           const ProfileState& theirs, const places::Gazetteer& gazetteer);

// What leaving did with the profile.
struct SaveOutcome {
    bool ok = true;
    bool written = false;       // nothing is written when this run changed nothing
    bool changedUnder = false;  // another run had replaced the file since it was read
    std::string failure;        // the step and the system's reason, when not ok
};

// The profile's save at leaving. Under a lock on its directory it reads the file again and,
// where another run has replaced it since start-up (loaded), merges both runs' changes
// before it replaces the file; a run that changed nothing (and has no found-again place to
// record) writes nothing.
SaveOutcome SaveProfile(const std::string& path, const ProfileCheck& loaded,
                        const ProfileState& base, const places::Locations& locations,
                        const print::PrinterChoice& printer);

// True when a file can be created in the directory of path (what leaving will need); else
// failure (when given) tells the system's reason.
bool CanCreateProfile(const std::string& path, std::string* failure = nullptr);
// Writes the text to a new file beside path (path + ".XXXXXX") and renames it over path, so
// an interrupted write never leaves a half profile; a replaced file keeps its mode, a new one
// is the user's alone (0600), and a symbolic link is written through to its target. False
// when any step failed: path is then unchanged, the new file is removed, and failure (when
// given) tells the step and the system's reason.
bool WriteProfile(const std::string& path, const places::Locations& locations,
                  const print::PrinterChoice& printer, std::string* failure = nullptr);

// Removes the files of WriteProfile's naming beside path that a crashed run left behind:
// regular files that no writer holds and that were not changed in the last seconds.
// Returns how many were removed.
int RemoveStaleProfileFiles(const std::string& path);

// The port names a profile may carry: LPT1-LPT3, COM1-COM4 and the dated output file.
bool IsAcceptedPortName(std::string_view name);

}  // namespace veruda::shell
