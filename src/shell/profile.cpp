#include "shell/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "places/moved_places.h"
#include "platform/printer_port.h"
#include "print/printer_table.h"
#include "terminal/safe_file.h"

namespace veruda::shell {

namespace {

// A profile is a few lines; anything beyond this is not one.
constexpr std::size_t kMaxProfileBytes = 64 * 1024;
// Line 1 up to its column headings, as the 1994 program wrote it.
constexpr std::size_t kFirstLineLength = 43;
// The longest name of a place, a station's.
constexpr std::size_t kMaxSavedName = 40;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads an optionally signed decimal number after optional blanks; false when none is there.
bool ReadNumber(std::string_view& s, long& value) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    value = 0;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) {
        if (value < 1000000) value = value * 10 + (s.front() - '0');
        s.remove_prefix(1);
    }
    if (negative) value = -value;
    return true;
}

bool Expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

void ReadFirstLine(std::string_view line, places::Selection& selection,
                   print::PrinterChoice& printer) {
    // Three letters separated by blanks, the printer index, then the port name.
    std::string_view s = line;
    std::int16_t* indices[3] = {&selection.region, &selection.area, &selection.place};
    for (std::int16_t* index : indices) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        if (s.empty()) return;
        *index = static_cast<std::int16_t>(static_cast<unsigned char>(s.front()) - 'A');
        s.remove_prefix(1);
    }
    long number = 0;
    if (!ReadNumber(s, number)) return;
    printer.printerIndex = (number < 0 || number >= print::kPrinterCount)
                               ? print::kDefaultPrinterIndex
                               : static_cast<int>(number);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    const std::string_view port = Trim(s.substr(0, 9));
    printer.portName = IsAcceptedPortName(port) ? std::string(port) : print::kDefaultPortName;
}

// The place recorded after the column headings of line 1: "LAT LON NAME".
std::optional<places::SavedPlace> ReadSavedPlace(std::string_view line) {
    if (line.size() <= kFirstLineLength) return std::nullopt;
    std::string_view s = line.substr(kFirstLineLength);
    long latitude = 0, longitude = 0;
    if (!ReadNumber(s, latitude) || !ReadNumber(s, longitude) || !Expect(s, ' ') || s.empty() ||
        s.size() > kMaxSavedName)
        return std::nullopt;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            return std::nullopt;
    return places::SavedPlace{std::string(s), static_cast<int>(latitude),
                              static_cast<int>(longitude)};
}

bool ReadPlaceLine(std::string_view line, places::PlaceRecord& record) {
    if (line.size() < 21) return false;
    const std::string_view rawName = line.substr(0, 20);
    for (char c : rawName)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    std::string_view s = line.substr(20);
    long latDeg, latMin, lonDeg, lonMin, zone;
    if (!ReadNumber(s, latDeg) || !Expect(s, ',') || !ReadNumber(s, latMin) ||
        !ReadNumber(s, lonDeg) || !Expect(s, ',') || !ReadNumber(s, lonMin) || !ReadNumber(s, zone))
        return false;
    if (latMin < 0 || latMin > 59 || lonMin < 0 || lonMin > 59) return false;
    const long latitude = latDeg * 100 + latMin, longitude = lonDeg * 100 + lonMin;
    if (!places::InStateBox(static_cast<int>(latitude), static_cast<int>(longitude))) return false;
    if (zone < 5 || zone > 10) return false;
    record.name = std::string(Trim(rawName));
    record.latitude = static_cast<std::int16_t>(latitude);
    record.longitude = static_cast<std::int16_t>(longitude);
    record.timeZone = static_cast<std::int16_t>(zone);
    return true;
}

}  // namespace

bool IsAcceptedPortName(std::string_view name) {
    // The ports printing knows, written in upper case as the profile has always stored them.
    for (char c : name)
        if (std::islower(static_cast<unsigned char>(c))) return false;
    return platform::IsPrinterPortName(name);
}

namespace {

// The place the profile meant, where its letters now name another: a note for the user, and
// the selection moved back to it.
std::string FindSavedPlaceAgain(std::string_view firstLine, places::Selection stored,
                                places::Locations& locations) {
    const places::Gazetteer& gazetteer = *locations.gazetteer;
    const auto shown =
        places::PlaceOfSelection(locations.selection, gazetteer, locations.specialPlaces);
    std::optional<places::SavedPlace> saved = ReadSavedPlace(firstLine);
    const bool recorded = saved.has_value();
    if (!recorded) saved = places::FormerPlace(stored, places::BuiltinMovedPlaces());
    if (!saved || saved == shown) return {};
    const std::string name = places::StripLeadingDot(saved->name);
    const auto found =
        places::FindSavedPlace(*saved, gazetteer, locations.specialPlaces, stored.region);
    if (!found) {
        if (!recorded) return {};  // the old place is gone: the letters are all there is
        return "Your saved place " + name + " is no longer in the list";
    }
    locations.selection = *found;
    return "Your saved place " + name + " has new letters in this version: it is kept";
}

}  // namespace

void ReadProfileText(std::string_view text, places::Locations& locations,
                     print::PrinterChoice& printer, std::string* note) {
    places::Selection stored{};
    printer = print::PrinterChoice{};
    locations.specialPlaces.Clear();
    const std::vector<std::string_view> lines = SplitLines(text.substr(0, kMaxProfileBytes));
    if (!lines.empty()) ReadFirstLine(lines[0], stored, printer);
    for (std::size_t i = 2; i < lines.size() && !locations.specialPlaces.Full(); ++i) {
        places::PlaceRecord record;
        if (ReadPlaceLine(lines[i], record)) locations.specialPlaces.Add(record);
    }
    locations.selection =
        places::ValidateSelection(stored, *locations.gazetteer, locations.specialPlaces);
    std::string found;
    if (!lines.empty()) found = FindSavedPlaceAgain(lines[0], stored, locations);
    if (note) *note = found;
    locations.LoadCurrentPlace();
}

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

using terminal::ReadState;

ReadState ReadProfileFile(const std::string& path, std::string& text, std::string& reason) {
    return terminal::ReadRegularFile(path, kMaxProfileBytes, text, reason);
}

}  // namespace

void ReadProfile(const std::string& path, places::Locations& locations,
                 print::PrinterChoice& printer) {
    std::string text, reason;
    ReadProfileFile(path, text, reason);
    ReadProfileText(text, locations, printer);
}

ProfileCheck LoadProfile(const std::string& path, places::Locations& locations,
                         print::PrinterChoice& printer) {
    ProfileCheck check;
    std::string text;
    switch (ReadProfileFile(path, text, check.reason)) {
        case ReadState::kMissing:
            break;
        case ReadState::kRead: {
            // Opening for writing without truncating leaves the file as it is; it fails
            // where the user has taken the right to change it away.
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) {
                check.replaceable = false;
                check.reason = path + " cannot be written: " + Reason(errno);
            } else {
                ::close(fd);
            }
            break;
        }
        case ReadState::kUnusable:
            check.replaceable = false;
            break;
    }
    ReadProfileText(text, locations, printer, &check.note);
    check.text = text;
    return check;
}

std::string ProfileText(const places::Locations& locations, const print::PrinterChoice& printer) {
    char line[128];
    const places::Selection& s = locations.selection;
    std::snprintf(line, sizeof line, "%c %c %c %3d %-12s%-7s%-5s%-9s\n", 'A' + s.region,
                  'A' + s.area, 'A' + s.place, printer.printerIndex, printer.portName.c_str(),
                  "LAT", "LON", "TimeZone");
    std::string text = line;
    if (const auto place =
            places::PlaceOfSelection(s, *locations.gazetteer, locations.specialPlaces)) {
        // After the headings, where the 1994 reader stops: the place, to find it again.
        text.pop_back();
        text += std::to_string(place->latitude) + " " + std::to_string(place->longitude) + " " +
                place->name + "\n";
    }
    text += kProfileHeading;
    text += '\n';
    for (const places::PlaceRecord& p : locations.specialPlaces.InUse()) {
        std::snprintf(line, sizeof line, "%-20s %2d,%02d %3d,%02d %2d\n", p.name.c_str(),
                      p.latitude / 100, p.latitude % 100, p.longitude / 100, p.longitude % 100,
                      p.timeZone);
        text += line;
    }
    return text;
}

namespace {

constexpr std::size_t kTemporarySuffix = 7;  // "." and the six characters mkstemp fills in

std::string TemporaryPattern(const std::string& path) {
    return path + ".XXXXXX";
}

bool Fail(std::string* failure, const std::string& step, int error) {
    if (failure) *failure = step + ": " + Reason(error);
    return false;
}

bool IsTemporaryName(const std::string& name, const std::string& base) {
    if (name.size() != base.size() + kTemporarySuffix || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.')
        return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

bool CanCreateProfile(const std::string& path, std::string* failure) {
    const std::string target = terminal::FinalTarget(path);
    if (target.empty()) {
        if (failure) *failure = path + " is a symbolic link to a file that is not there";
        return false;
    }
    std::string name = TemporaryPattern(target);
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail(failure, "no new file can be created beside " + path, errno);
    ::close(fd);
    ::unlink(name.c_str());
    return true;
}

namespace {

// The profile's file: the user's own (a new one readable by nobody else, a replaced one keeps
// its mode), and a symbolic link written through to the file it names.
constexpr terminal::WriteOptions kProfileWrite{terminal::FinalLink::kWriteThrough, 0600};

bool WriteProfileText(const std::string& path, const std::string& text, std::string* failure) {
    terminal::AtomicFile file;
    std::string reason;
    bool ok = file.Open(path, kProfileWrite, reason);
    if (ok) {
        file.Write(text.data(), text.size());  // a failed write is told by Commit
        ok = file.Commit(reason);
    }
    if (!ok && failure) *failure = reason;
    return ok;
}

}  // namespace

bool WriteProfile(const std::string& path, const places::Locations& locations,
                  const print::PrinterChoice& printer, std::string* failure) {
    return WriteProfileText(path, ProfileText(locations, printer), failure);
}

ProfileState StateOf(const places::Locations& locations, const print::PrinterChoice& printer) {
    return {locations.selection, printer, locations.specialPlaces};
}

namespace {

bool SameRecord(const places::PlaceRecord& a, const places::PlaceRecord& b) {
    return a.name == b.name && a.latitude == b.latitude && a.longitude == b.longitude &&
           a.timeZone == b.timeZone;
}

bool Holds(const places::SpecialPlaces& places, const places::PlaceRecord& record) {
    for (const places::PlaceRecord& p : places.InUse())
        if (SameRecord(p, record)) return true;
    return false;
}

bool SamePlaces(const places::SpecialPlaces& a, const places::SpecialPlaces& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!SameRecord(*a.At(i), *b.At(i))) return false;
    return true;
}

// The place a state's selection names, told by its name and position, so that a special
// place is the same place whatever its row in the table.
std::optional<places::SavedPlace> ChosenPlace(const ProfileState& state,
                                              const places::Gazetteer& gazetteer) {
    return places::PlaceOfSelection(state.selection, gazetteer, state.specialPlaces);
}

}  // namespace

bool SameProfile(const ProfileState& a, const ProfileState& b, const places::Gazetteer& gazetteer) {
    return a.selection == b.selection && ChosenPlace(a, gazetteer) == ChosenPlace(b, gazetteer) &&
           a.printer.printerIndex == b.printer.printerIndex &&
           a.printer.portName == b.printer.portName && SamePlaces(a.specialPlaces, b.specialPlaces);
}

ProfileState MergeProfiles(const ProfileState& base, const ProfileState& mine,
                           const ProfileState& theirs, const places::Gazetteer& gazetteer) {
    ProfileState merged;
    // Theirs, less what I removed and they left as it was, then what I added.
    for (const places::PlaceRecord& p : theirs.specialPlaces.InUse()) {
        const bool removedByMe = Holds(base.specialPlaces, p) && !Holds(mine.specialPlaces, p);
        if (!removedByMe) merged.specialPlaces.Add(p);
    }
    for (const places::PlaceRecord& p : mine.specialPlaces.InUse())
        if (!Holds(base.specialPlaces, p) && !Holds(merged.specialPlaces, p))
            merged.specialPlaces.Add(p);  // a full table keeps what it has

    merged.printer.printerIndex = mine.printer.printerIndex != base.printer.printerIndex
                                      ? mine.printer.printerIndex
                                      : theirs.printer.printerIndex;
    merged.printer.portName = mine.printer.portName != base.printer.portName
                                  ? mine.printer.portName
                                  : theirs.printer.portName;

    const auto myPlace = ChosenPlace(mine, gazetteer);
    const bool mineMoved =
        mine.selection != base.selection || myPlace != ChosenPlace(base, gazetteer);
    const ProfileState& chosen = mineMoved ? mine : theirs;
    merged.selection = chosen.selection;
    // A special place keeps being the chosen one at its row in the merged table.
    if (const auto place = ChosenPlace(chosen, gazetteer);
        place && places::ListOf(chosen.selection.region, chosen.selection.area, gazetteer,
                                chosen.specialPlaces)
                         .kind == places::PlaceList::Kind::kSpecialPlaces) {
        if (const auto found = places::FindSavedPlace(*place, gazetteer, merged.specialPlaces,
                                                      chosen.selection.region))
            merged.selection = *found;
    }
    merged.selection = places::ValidateSelection(merged.selection, gazetteer, merged.specialPlaces);
    return merged;
}

SaveOutcome SaveProfile(const std::string& path, const ProfileCheck& loaded,
                        const ProfileState& base, const places::Locations& locations,
                        const print::PrinterChoice& printer) {
    SaveOutcome outcome;
    const std::string target = terminal::FinalTarget(path);
    // Another run saving now waits here, so that each reads what the other wrote.
    const terminal::DirectoryLock lock(target.empty() ? path : target);
    std::string now, reason;
    if (ReadProfileFile(path, now, reason) == ReadState::kUnusable) {
        outcome.ok = false;
        outcome.failure = reason;
        return outcome;
    }
    outcome.changedUnder = now != loaded.text;
    const ProfileState mine = StateOf(locations, printer);
    if (loaded.note.empty() && SameProfile(mine, base, *locations.gazetteer)) return outcome;
    places::Locations merged;
    merged.gazetteer = locations.gazetteer;
    print::PrinterChoice mergedPrinter = printer;
    if (outcome.changedUnder) {
        places::Locations theirs;
        theirs.gazetteer = locations.gazetteer;
        print::PrinterChoice theirPrinter;
        ReadProfileText(now, theirs, theirPrinter);
        const ProfileState result =
            MergeProfiles(base, mine, StateOf(theirs, theirPrinter), *locations.gazetteer);
        merged.selection = result.selection;
        merged.specialPlaces = result.specialPlaces;
        mergedPrinter = result.printer;
    } else {
        merged.selection = mine.selection;
        merged.specialPlaces = mine.specialPlaces;
    }
    outcome.ok = WriteProfileText(path, ProfileText(merged, mergedPrinter), &outcome.failure);
    outcome.written = outcome.ok;
    return outcome;
}

std::string ProfileInDirectory(const std::string& directory) {
    const std::string prefix = directory == "." ? "" : directory + "/";
    struct stat st {};
    if (::lstat((prefix + kProfileName).c_str(), &st) != 0 &&
        ::lstat((prefix + kDosProfileName).c_str(), &st) == 0)
        return prefix + kDosProfileName;
    return prefix + kProfileName;
}

std::string ProfilePath(int year) {
    constexpr int kEditionOf1994 = 1994;
    const std::string here = ProfileInDirectory(".");
    struct stat st {};
    if (year == kEditionOf1994 || ::lstat(here.c_str(), &st) == 0) return here;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        config = std::string(home) + "/.config";
    else
        return here;  // no home: the current directory, as before
    return ProfileInDirectory(config + "/veruda");
}

bool PrepareProfileDirectory(const std::string& path, std::string* failure) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(path).parent_path();
    std::error_code error;
    if (directory.empty() || fs::exists(directory, error)) return true;
    if (!fs::create_directories(directory, error)) {
        if (failure) *failure = "cannot create " + directory.string() + ": " + error.message();
        return false;
    }
    // The new directory is the user's alone, as the profile in it.
    fs::permissions(directory, fs::perms::owner_all, error);
    return true;
}

int RemoveStaleProfileFiles(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path profile(terminal::FinalTarget(path));
    const fs::path directory = profile.has_parent_path() ? profile.parent_path() : fs::path(".");
    const std::string base = profile.filename().string();
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name, base)) continue;
        const std::string file = entry.path().string();
        const int fd =
            ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A writer holds its lock from the moment it has the file; the age covers the instant
        // between creating it and taking the lock.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + 2 < now &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(file.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace veruda::shell
