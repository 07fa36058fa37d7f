#pragma once
// The printer ports of this machine: LPTn and COMn devices and the dated output files.
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace veruda::terminal {

using platform::PrinterOutput;
using platform::PrinterPorts;

// The real ports: devices under `deviceDirectory`, files in `fileDirectory`. Every open is
// non-blocking, so a FIFO, a printer that is off or a serial line without carrier cannot
// hang the program; LPTn and COMn write their device (or a regular file in its place). The
// dated file is written as every output file is (terminal/safe_file.h): only a regular file
// is replaced, a symbolic link in its place is replaced by the new file (its target left
// alone), and a printout that fails leaves the old file.
class DevicePrinterPorts final : public PrinterPorts {
  public:
    explicit DevicePrinterPorts(std::string fileDirectory = ".",
                                std::string deviceDirectory = "/dev");
    std::unique_ptr<PrinterOutput> Create(std::string_view name) override;
    int ParallelStatus(int port) override;
    std::string LastFailure() const override { return failure_; }

  private:
    int OpenDevice(const std::string& path);

    std::string fileDirectory_;
    std::string deviceDirectory_;
    std::string failure_;
};

}  // namespace veruda::terminal
