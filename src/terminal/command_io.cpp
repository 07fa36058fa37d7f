#include "terminal/command_io.h"

#include "platform/pinned_now.h"
#include "platform/zone_local_time.h"
#include "terminal/safe_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace veruda::terminal {

namespace {

std::string Reason(const std::string& name, int error) {
    return "cannot write " + name + ": " + std::strerror(error);
}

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
    return platform::TodayOn(platform::ZoneLocalTime(6), SystemNow(), std::nullopt);
}

bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string& error) {
    error.clear();
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {},
        error);
}

std::unique_ptr<platform::PrinterOutput> CommandPrinterPorts::Create(std::string_view name) {
    error_.clear();
    // The ports and the dated print file, opened as P opens them; every other name is written
    // as every output file is (terminal/safe_file.h).
    if (platform::IsPrinterPortName(name)) {
        auto device = devices_.Create(name);
        if (!device) error_ = "cannot write " + std::string(name) + ": " + devices_.LastFailure();
        return device;
    }
    if (name == "-") return std::make_unique<StreamOutput>(dash_, error_);
    return CreatePrintFile(std::string(name), error_);
}

}  // namespace veruda::terminal
