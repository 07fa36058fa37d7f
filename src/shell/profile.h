#pragma once
// The profile file: the selected place, the printer and port, and the user's special places,
// carried from one run to the next as a small text file.
#include <string>
#include <string_view>

#include "places/current_place.h"
#include "print/printer_choice.h"

namespace veruda::shell {

inline constexpr const char* kProfileName = "userpro.fil";
inline constexpr const char* kProfileHeading = "........NAME........ ##,## ###,## ##";

// Reads the profile's text into the state, validating every value and falling back to the
// defaults; ends by loading the current place. Never fails: a missing or damaged file gives
// the defaults.
void ReadProfileText(std::string_view text, places::Locations& locations,
                     print::PrinterChoice& printer);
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
};

// Reads the profile into the state as ReadProfile does and finds out whether leaving can
// replace it. A file that exists but cannot be read is never replaced, so what it holds is
// not lost to the defaults.
ProfileCheck LoadProfile(const std::string& path, places::Locations& locations,
                         print::PrinterChoice& printer);

// The profile's text for the state.
std::string ProfileText(const places::Locations& locations, const print::PrinterChoice& printer);

// True when a file can be created in the directory of path (what leaving will need); else
// failure (when given) tells the system's reason.
bool CanCreateProfile(const std::string& path, std::string* failure = nullptr);
// Writes the text to a new file beside path (path + ".XXXXXX") and renames it over path, so
// an interrupted write never leaves a half profile. False when any step failed: path is then
// unchanged, the new file is removed, and failure (when given) tells the step and the
// system's reason.
bool WriteProfile(const std::string& path, const places::Locations& locations,
                  const print::PrinterChoice& printer, std::string* failure = nullptr);

// Removes the files of WriteProfile's naming beside path that a crashed run left behind:
// regular files that no writer holds and that were not changed in the last seconds.
// Returns how many were removed.
int RemoveStaleProfileFiles(const std::string& path);

// The port names a profile may carry: LPT1-LPT3, COM1-COM4 and the dated output file.
bool IsAcceptedPortName(std::string_view name);

}  // namespace veruda::shell
