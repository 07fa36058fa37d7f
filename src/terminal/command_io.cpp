#include "terminal/command_io.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace veruda::terminal {

namespace {

std::string Reason(const std::string& name, int error) {
    return "cannot write " + name + ": " + std::strerror(error);
}

// A file descriptor written to the end; the first failure is kept for the message.
class FileOutput final : public platform::PrinterOutput {
  public:
    FileOutput(int fd, std::string name, std::string& error)
        : fd_(fd), name_(std::move(name)), error_(error) {}
    ~FileOutput() override {
        if (::close(fd_) != 0 && error_.empty()) error_ = Reason(name_, errno);
    }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    std::size_t Write(const std::uint8_t* data, std::size_t size) override {
        std::size_t stored = 0;
        while (stored < size) {
            const ssize_t n = ::write(fd_, data + stored, size - stored);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (error_.empty()) error_ = Reason(name_, n < 0 ? errno : ENOSPC);
                break;
            }
            stored += static_cast<std::size_t>(n);
        }
        return stored;
    }

  private:
    int fd_;
    std::string name_;
    std::string& error_;
};

class StreamOutput final : public platform::PrinterOutput {
  public:
    StreamOutput(std::FILE* stream, std::string& error) : stream_(stream), error_(error) {}
    ~StreamOutput() override {
        if (std::fflush(stream_) != 0 && error_.empty()) error_ = Reason("-", errno);
    }
    StreamOutput(const StreamOutput&) = delete;
    StreamOutput& operator=(const StreamOutput&) = delete;

    std::size_t Write(const std::uint8_t* data, std::size_t size) override {
        const std::size_t stored = std::fwrite(data, 1, size, stream_);
        if (stored < size && error_.empty()) error_ = Reason("-", errno);
        return stored;
    }

  private:
    std::FILE* stream_;
    std::string& error_;
};

}  // namespace

std::int64_t SystemNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

platform::CivilDate SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon, tm.tm_mday};
}

bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string& error) {
    error.clear();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = Reason(path, errno);
        return false;
    }
    {
        FileOutput output(fd, path, error);
        output.Write(bytes.data(), bytes.size());
    }
    return error.empty();
}

std::unique_ptr<platform::PrinterOutput> CommandPrinterPorts::Create(std::string_view name) {
    error_.clear();
    // The ports and the dated print file, opened as P opens them (nothing waits, only a port
    // device or a regular file is written, a symbolic link in the file's place is replaced).
    if (platform::IsPrinterPortName(name)) {
        auto device = devices_.Create(name);
        if (!device) error_ = "cannot write " + std::string(name) + ": " + devices_.LastFailure();
        return device;
    }
    if (name == "-") return std::make_unique<StreamOutput>(dash_, error_);
    const std::string path(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = Reason(path, errno);
        return nullptr;
    }
    return std::make_unique<FileOutput>(fd, path, error_);
}

}  // namespace veruda::terminal
