/*
 * Turns port names into open outputs and asks parallel ports for their status. A device is opened
 * without blocking, checked for its kind, switched back to blocking writes, and for a serial line
 * set to raw mode before an output takes over the descriptor. Dated files take a separate path
 * through the print file writer. Failure texts collect in one string that device outputs share by
 * reference, so the ports object must outlive them.
 */
#include "terminal/device_printer_ports.h"

#include "terminal/safe_file.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace veruda::terminal {
namespace {

using platform::BiosStatusFromLpStatus;
using platform::IsPrinterPortName;
using platform::kNoPrinterStatus;
using platform::ParallelPortNumber;
using platform::SerialPortNumber;

// Owns the descriptor from construction on and closes it; copying is barred because two owners
// would close it twice.
class DescriptorOutput final : public PrinterOutput {
  public:
    DescriptorOutput(int fd, std::string& failure) : fd_(fd), failure_(failure) {}
    ~DescriptorOutput() override { ::close(fd_); }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // Devices may take a write in pieces; only an error ends it early.
    std::size_t Write(const std::uint8_t* data, std::size_t size) override {
        std::size_t stored = 0;
        while (stored < size) {
            // If a device takes 60 of 100 bytes, the next turn offers the remaining 40 from offset
            // 60.
            ssize_t n = ::write(fd_, data + stored, size - stored);
            // A signal interrupted the call before any byte was taken, so the same piece is simply
            // offered again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A result of zero sets no errno, hence the fixed text; stopping on it also
                // prevents an endless loop.
                failure_ = n < 0 ? std::strerror(errno) : "the device took nothing";
                break;
            }
            stored += static_cast<std::size_t>(n);
        }
        return stored;
    }

  private:
    int fd_;
    std::string& failure_;
};

// Every byte must reach the printer unchanged: no CR/LF translation, no flow control.
void MakeRaw(int fd) {
    termios mode{};
    // A regular file standing in for the device has no terminal settings and is left as it is.
    if (::isatty(fd) && ::tcgetattr(fd, &mode) == 0) {
        ::cfmakeraw(&mode);
        mode.c_cflag |= CLOCAL;  // no waiting for a carrier
        ::tcsetattr(fd, TCSANOW, &mode);
    }
}

// Writes block again once the descriptor is known to be the right kind.
bool MakeBlocking(int fd) {
    // The current flags are read first so that only O_NONBLOCK is dropped and the others survive.
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

DevicePrinterPorts::DevicePrinterPorts(std::string fileDirectory, std::string deviceDirectory)
    : fileDirectory_(std::move(fileDirectory)), deviceDirectory_(std::move(deviceDirectory)) {}

int DevicePrinterPorts::OpenDevice(const std::string& path) {
    // Without O_CREAT a missing device is an error, not a new file. O_NOCTTY keeps a serial line
    // from becoming the program's controlling terminal.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure_ = path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // Tests the open descriptor, not the path, so what is checked is what gets written. A FIFO
    // that has a reader opens successfully and is turned away here.
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISREG(st.st_mode))) {
        failure_ = path + " is not a port device";
        ::close(fd);
        return -1;
    }
    MakeBlocking(fd);
    return fd;
}

std::unique_ptr<PrinterOutput> DevicePrinterPorts::Create(std::string_view name) {
    int fd = -1;
    failure_.clear();
    if (int lp = ParallelPortNumber(name); lp >= 0) {
        fd = OpenDevice(deviceDirectory_ + "/lp" + std::to_string(lp));
    } else if (int com = SerialPortNumber(name); com >= 0) {
        fd = OpenDevice(deviceDirectory_ + "/ttyS" + std::to_string(com));
        if (fd >= 0) MakeRaw(fd);
    } else if (IsPrinterPortName(name)) {  // what is left of the port names: FMMDD.DAT
        return CreatePrintFile(fileDirectory_ + "/" + std::string(name), failure_, false);
    } else {
        failure_ = "not a port name";
    }
    // Each branch that leaves fd negative has already stored its reason in failure_.
    if (fd < 0) return nullptr;
    return std::make_unique<DescriptorOutput>(fd, failure_);
}

int DevicePrinterPorts::ParallelStatus(int port) {
    // Ports count from 0, so 0 to 2 stand for lp0 to lp2. This method leaves failure_ untouched,
    // so a status query does not erase why the last Create failed.
    if (port < 0 || port > 2) return kNoPrinterStatus;
    std::string path = deviceDirectory_ + "/lp" + std::to_string(port);
    // Non-blocking: asking the status must not wait for a printer that is off.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return kNoPrinterStatus;
    int status = 0;
    // A regular file in the device's place opens but refuses this request, and so reports no
    // status.
    int result = ::ioctl(fd, LPGETSTATUS, &status);
    ::close(fd);
    return result == 0 ? BiosStatusFromLpStatus(status) : kNoPrinterStatus;
}

}  // namespace veruda::terminal
