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
#include <string>
#include <vector>

#include "platform/printer_port.h"
#include "print/printer_table.h"

namespace veruda::shell {

namespace {

// A profile is a few lines; anything beyond this is not one.
constexpr std::size_t kMaxProfileBytes = 64 * 1024;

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

void ReadProfileText(std::string_view text, places::Locations& locations,
                     print::PrinterChoice& printer) {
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
    locations.LoadCurrentPlace();
}

namespace {

enum class FileState { kMissing, kRead, kUnusable };

std::string Reason(int error) {
    return std::strerror(error);
}

// Opens without waiting (a FIFO or a device in the profile's place must not hang the
// program) and reads only a regular file.
FileState ReadProfileFile(const std::string& path, std::string& text, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileState::kMissing;
        reason = path + " cannot be read: " + Reason(errno);
        return FileState::kUnusable;
    }
    struct stat st {};
    FileState state = FileState::kRead;
    if (::fstat(fd, &st) != 0) {
        reason = path + " cannot be read: " + Reason(errno);
        state = FileState::kUnusable;
    } else if (S_ISDIR(st.st_mode)) {
        reason = path + " is a directory, not a file";
        state = FileState::kUnusable;
    } else if (!S_ISREG(st.st_mode)) {
        reason = path + " is not a regular file";
        state = FileState::kUnusable;
    }
    std::size_t size = 0;
    if (state == FileState::kRead) text.resize(kMaxProfileBytes);
    while (state == FileState::kRead && size < text.size()) {
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = path + " cannot be read: " + Reason(errno);
            state = FileState::kUnusable;
        }
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    text.resize(state == FileState::kRead ? size : 0);
    ::close(fd);
    return state;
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
        case FileState::kMissing:
            break;
        case FileState::kRead: {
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
        case FileState::kUnusable:
            check.replaceable = false;
            break;
    }
    ReadProfileText(text, locations, printer);
    return check;
}

std::string ProfileText(const places::Locations& locations, const print::PrinterChoice& printer) {
    char line[128];
    const places::Selection& s = locations.selection;
    std::snprintf(line, sizeof line, "%c %c %c %3d %-12s%-7s%-5s%-9s\n", 'A' + s.region,
                  'A' + s.area, 'A' + s.place, printer.printerIndex, printer.portName.c_str(),
                  "LAT", "LON", "TimeZone");
    std::string text = line;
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
    std::string name = TemporaryPattern(path);
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail(failure, "no new file can be created beside " + path, errno);
    ::close(fd);
    ::unlink(name.c_str());
    return true;
}

bool WriteProfile(const std::string& path, const places::Locations& locations,
                  const print::PrinterChoice& printer, std::string* failure) {
    const std::string text = ProfileText(locations, printer);
    std::string name = TemporaryPattern(path);
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail(failure, "creating a new file beside it", errno);
    // Held while the file is written, so that a start-up cleaning up after a crash leaves it.
    ::flock(fd, LOCK_EX);
    ::fchmod(fd, 0644);
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = Fail(failure, "writing " + name, n < 0 ? errno : ENOSPC);
        else
            written += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = Fail(failure, "writing " + name + " to the disk", errno);
    if (::close(fd) != 0 && ok) ok = Fail(failure, "closing " + name, errno);
    if (ok && std::rename(name.c_str(), path.c_str()) != 0)
        ok = Fail(failure, "replacing it with " + name, errno);
    if (!ok) ::unlink(name.c_str());
    return ok;
}

int RemoveStaleProfileFiles(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path profile(path);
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
