#include "terminal/device_printer_ports.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

namespace veruda::terminal {
namespace {

using platform::BiosStatusFromLpStatus;
using platform::IsPrinterPortName;
using platform::kNoPrinterStatus;
using platform::ParallelPortNumber;
using platform::SerialPortNumber;

class DescriptorOutput final : public PrinterOutput {
  public:
    explicit DescriptorOutput(int fd) : fd_(fd) {}
    ~DescriptorOutput() override { ::close(fd_); }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // Devices may take a write in pieces; only an error ends it early.
    std::size_t Write(const std::uint8_t* data, std::size_t size) override {
        std::size_t stored = 0;
        while (stored < size) {
            ssize_t n = ::write(fd_, data + stored, size - stored);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            stored += static_cast<std::size_t>(n);
        }
        return stored;
    }

  private:
    int fd_;
};

// Every byte must reach the printer unchanged: no CR/LF translation, no flow control.
void MakeRaw(int fd) {
    termios mode{};
    if (::isatty(fd) && ::tcgetattr(fd, &mode) == 0) {
        ::cfmakeraw(&mode);
        ::tcsetattr(fd, TCSANOW, &mode);
    }
}

}  // namespace

DevicePrinterPorts::DevicePrinterPorts(std::string fileDirectory, std::string deviceDirectory)
    : fileDirectory_(std::move(fileDirectory)), deviceDirectory_(std::move(deviceDirectory)) {}

std::unique_ptr<PrinterOutput> DevicePrinterPorts::Create(std::string_view name) {
    int fd = -1;
    if (int lp = ParallelPortNumber(name); lp >= 0) {
        std::string path = deviceDirectory_ + "/lp" + std::to_string(lp);
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } else if (int com = SerialPortNumber(name); com >= 0) {
        std::string path = deviceDirectory_ + "/ttyS" + std::to_string(com);
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) MakeRaw(fd);
    } else if (IsPrinterPortName(name)) {  // what is left of the port names: FMMDD.DAT
        std::string path = fileDirectory_ + "/" + std::string(name);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    }
    if (fd < 0) return nullptr;
    return std::make_unique<DescriptorOutput>(fd);
}

int DevicePrinterPorts::ParallelStatus(int port) {
    if (port < 0 || port > 2) return kNoPrinterStatus;
    std::string path = deviceDirectory_ + "/lp" + std::to_string(port);
    // Non-blocking: asking the status must not wait for a printer that is off.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return kNoPrinterStatus;
    int status = 0;
    int result = ::ioctl(fd, LPGETSTATUS, &status);
    ::close(fd);
    return result == 0 ? BiosStatusFromLpStatus(status) : kNoPrinterStatus;
}

}  // namespace veruda::terminal
