#pragma once
// The printer ports of this machine: LPTn and COMn devices and the dated output files.
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace veruda::terminal {

using platform::PrinterOutput;
using platform::PrinterPorts;

// The real ports: devices under `deviceDirectory`, files in `fileDirectory`.
class DevicePrinterPorts final : public PrinterPorts {
  public:
    explicit DevicePrinterPorts(std::string fileDirectory = ".",
                                std::string deviceDirectory = "/dev");
    std::unique_ptr<PrinterOutput> Create(std::string_view name) override;
    int ParallelStatus(int port) override;

  private:
    std::string fileDirectory_;
    std::string deviceDirectory_;
};

}  // namespace veruda::terminal
