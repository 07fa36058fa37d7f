/*
 * Reads regular files whole into memory and replaces files by writing a temporary one beside the
 * target and renaming it over the target. A writer goes through Open, Write and Commit in that
 * order. A write error is remembered until Commit, which then refuses the rename, so the result of
 * Commit alone decides whether the file was replaced. Anything left uncommitted is removed when
 * the writer is destroyed. Printouts use the same path behind the printer interface, and a
 * separate directory lock lets cooperating processes take turns.
 */
#include "terminal/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace veruda::terminal {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// What a name that is not a regular file stands for, in the user's words.
std::string NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

// The mask can be read only by setting it, so it is zero for a moment and put back at once.
mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The text before the last slash: "a/b" gives "a", "/b" gives "/", and "b" gives ".".
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// A file longer than maxBytes is cut there and still gives kRead. On kMissing the reason is left
// untouched; text is empty for every state but kRead.
ReadState ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text,
                          std::string& reason) {
    text.clear();
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal
    // device from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadState::kMissing;
        reason = path + " cannot be read: " + Reason(errno);
        return ReadState::kUnusable;
    }
    struct stat st {};
    ReadState state = ReadState::kRead;
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // name changes meanwhile.
    if (::fstat(fd, &st) != 0) {
        reason = path + " cannot be read: " + Reason(errno);
        state = ReadState::kUnusable;
    } else if (S_ISDIR(st.st_mode)) {
        reason = path + " is a directory, not a file";
        state = ReadState::kUnusable;
    } else if (!S_ISREG(st.st_mode)) {
        reason = path + " is not a regular file";
        state = ReadState::kUnusable;
    }
    std::size_t size = 0;
    if (state == ReadState::kRead) text.resize(maxBytes);
    // One read may give fewer bytes than asked, so reading goes on until the end of the file (0)
    // or a full buffer.
    while (state == ReadState::kRead && size < text.size()) {
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = path + " cannot be read: " + Reason(errno);
            state = ReadState::kUnusable;
        }
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    text.resize(state == ReadState::kRead ? size : 0);
    ::close(fd);
    return state;
}

std::string FinalTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return {};
    return resolved;
}

AtomicFile::~AtomicFile() {
    Discard();
}

// Both members are reset, so a second call does nothing. Open starts with it, which drops a file
// still unfinished from an earlier Open.
void AtomicFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool AtomicFile::Open(const std::string& path, const WriteOptions& options, std::string& error) {
    Discard();
    name_ = target_ = path;
    writeError_ = 0;
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    // For a name not in use yet: 0666 under a umask of 022 gives 0644.
    mode_t mode = options.newMode & ~CurrentUmask();
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode) && options.link == FinalLink::kWriteThrough) {
            target_ = FinalTarget(path);
            // This stat refills st with the target's data, so the checks below judge the target
            // and its mode is the one kept.
            if (target_.empty() || ::stat(target_.c_str(), &st) != 0) {
                error = "it is a symbolic link to a file that is not there";
                return false;
            }
        }
        if (S_ISLNK(st.st_mode)) {
            // Replaced by the new file: the link's target is never opened.
        } else if (!S_ISREG(st.st_mode)) {
            error = NotAFile(st.st_mode);
            return false;
        } else {
            // The umask is not applied here: the old file's bits, set-id and sticky ones included,
            // pass to the new file.
            mode = st.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        error = Reason(errno);
        return false;
    }
    // Beside the target because rename cannot cross file systems. mkostemp puts the chosen name in
    // place of the X's, and temporary_ keeps it for Commit and Discard.
    temporary_ = target_ + ".XXXXXX";
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = Reason(errno);
        temporary_.clear();
        return false;
    }
    // Held while the file is written, so that a start-up cleaning up after a crash leaves it.
    ::flock(fd_, LOCK_EX);
    ::fchmod(fd_, mode);
    return true;
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (fd_ < 0) return false;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    // The first error stays in writeError_, so later calls write nothing and return false. A write
    // that takes no bytes counts as a full disk, which keeps the loop from spinning.
    while (writeError_ == 0 && written < size) {
        const ssize_t n = ::write(fd_, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            writeError_ = n < 0 ? errno : ENOSPC;
        else
            written += static_cast<std::size_t>(n);
    }
    return writeError_ == 0;
}

bool AtomicFile::Commit(std::string& error) {
    if (fd_ < 0) {
        error = "it was not opened";
        return false;
    }
    int why = writeError_;
    // Synced before the rename, so that the name does not come to point at data that has not
    // reached the disk.
    if (why == 0 && ::fsync(fd_) != 0) why = errno;
    // Closed even after an error, and why keeps the earliest one. With fd_ at -1, Discard below
    // only has the temporary file to remove.
    if (::close(fd_) != 0 && why == 0) why = errno;
    fd_ = -1;
    if (why == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) why = errno;
    if (why != 0) {
        error = Reason(why);
        Discard();
        return false;
    }
    // The temporary name is gone after the rename; forgetting it leaves the destructor nothing to
    // unlink.
    temporary_.clear();
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const WriteOptions& options, std::string& error) {
    AtomicFile file;
    std::string reason;
    bool ok = file.Open(path, options, reason);
    if (ok) {
        file.Write(bytes.data(), bytes.size());  // a failed write is told by Commit
        ok = file.Commit(reason);
    }
    if (!ok) error = "cannot write " + path + ": " + reason;
    return ok;
}

namespace {

class PrintFile final : public platform::PrinterOutput {
  public:
    PrintFile(std::string path, std::string& error, bool named)
        : path_(std::move(path)), error_(error), named_(named) {}

    bool Open() {
        std::string reason;
        if (file_.Open(path_, {}, reason)) return true;
        Tell(reason);
        return false;
    }
    std::size_t Write(const std::uint8_t* data, std::size_t size) override {
        if (file_.Write(data, size)) return size;
        // The printout ends here: the new file goes, and the reason is told at once.
        std::string reason;
        // Cannot rename here: Commit sees the failed write, removes the temporary file and hands
        // back the reason.
        file_.Commit(reason);
        Tell(reason);
        return 0;
    }
    bool Finish() override {
        std::string reason;
        if (file_.Commit(reason)) return true;
        Tell(reason);
        return false;
    }

  private:
    void Tell(const std::string& reason) {
        error_ = named_ ? "cannot write " + path_ + ": " + reason : reason;
    }

    std::string path_;
    std::string& error_;
    bool named_;
    // Destroyed without Finish, it removes the unfinished printout and leaves the old file.
    AtomicFile file_;
};

}  // namespace

std::unique_ptr<platform::PrinterOutput> CreatePrintFile(const std::string& path,
                                                         std::string& error, bool named) {
    auto file = std::make_unique<PrintFile>(path, error, named);
    if (!file->Open()) return nullptr;
    return file;
}

DirectoryLock::DirectoryLock(const std::string& path) {
    // The directory is locked, not the file: a rename puts another file under the name, and a lock
    // on the old one would no longer keep others out.
    fd_ = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int result;
    do {
        result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    locked_ = result == 0;
}

DirectoryLock::~DirectoryLock() {
    // Closing the descriptor also gives up the lock.
    if (fd_ >= 0) ::close(fd_);
}

bool IsTerminalStream(std::FILE* stream) {
    return stream != nullptr && ::isatty(::fileno(stream)) != 0;
}

}  // namespace veruda::terminal
