#pragma once
// The files the program writes under a name the user gave (the profile, the printout file,
// the chart's PNG): one way to read them and one way to write them.
//
// Writing goes to a new file beside the old one that replaces it in one rename, so a full
// disk, a signal or a crash leaves the old file or none, never a cut one. Only a regular file
// is ever replaced: a FIFO, a socket, a device or a directory in the file's place is refused
// before anything is written, and nothing waits on it.
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace veruda::terminal {

enum class ReadState { kMissing, kRead, kUnusable };

// Reads at most maxBytes of the regular file at path. Opening never waits, so a FIFO or a
// device in its place is refused, not read. kUnusable comes with "PATH cannot be read:
// REASON" (or why it is not a file) in reason.
ReadState ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text,
                          std::string& reason);

// What to do when the name is a symbolic link.
enum class FinalLink {
    kReplace,       // the new file takes the link's place; its target is left alone
    kWriteThrough,  // the link's target is replaced (in its own directory), the link stays
};

struct WriteOptions {
    FinalLink link = FinalLink::kReplace;
    // The mode of a new file (the umask applies); a replaced file keeps its own.
    mode_t newMode = 0666;
};

// A file being written: bytes go to a new file beside it, and Commit puts that file in the
// place of the name. Dropped without Commit, the new file is removed and the old one stays.
class AtomicFile {
  public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Checks the name and creates the new file. False with "cannot write PATH: REASON".
    bool Open(const std::string& path, const WriteOptions& options, std::string& error);
    // Appends the bytes; false (and the reason kept for Commit) when they could not all go.
    bool Write(const void* data, std::size_t size);
    // Writes the file to the disk and renames it over the name. False with the reason; the
    // old file is then as it was.
    bool Commit(std::string& error);
    // The file that Commit replaces: the name, or a symbolic link's target.
    const std::string& Target() const { return target_; }

  private:
    void Discard();

    std::string name_;       // as the user gave it, for the messages
    std::string target_;     // what the rename replaces
    std::string temporary_;  // the new file
    int fd_ = -1;
    int writeError_ = 0;
};

// Writes the whole text as an AtomicFile. False with the reason.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const WriteOptions& options, std::string& error);

// A printout into a file of that name, put in its place when the printout is finished
// (PrinterOutput::Finish). error lives as long as the output and gets why it failed, as
// "cannot write PATH: REASON" when named, else the reason alone.
std::unique_ptr<platform::PrinterOutput> CreatePrintFile(const std::string& path,
                                                         std::string& error, bool named = true);

// Holds an advisory lock on the directory of path for its lifetime, so that two runs of the
// program read, merge and replace a file there one after the other. Locking never fails
// the work: without a lock (a file system that has none) the work goes on unlocked.
class DirectoryLock {
  public:
    explicit DirectoryLock(const std::string& path);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool Locked() const { return locked_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
};

// The path of a symbolic link's final target (the path itself when it is not a link); empty
// when the link leads nowhere.
std::string FinalTarget(const std::string& path);

// True when the stream is a terminal, where binary output must not go.
bool IsTerminalStream(std::FILE* stream);

}  // namespace veruda::terminal
