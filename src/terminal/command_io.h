#pragma once
// What the commands need of the machine besides their output stream: today's date, whole
// files written under a name the user gave, and printer ports that also take such a name.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/printer_port.h"
#include "terminal/device_printer_ports.h"

namespace veruda::terminal {

// Today on the built-in places' clock (Central) at the machine's instant, whatever the
// machine's own zone (month 0 = January).
platform::CivilDate SystemToday();

// The machine's instant, seconds since 1970.
std::int64_t SystemNow();

// Writes bytes to the file at path, created or replaced at once as a whole (safe_file.h). False
// with "cannot write PATH: REASON" in error.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string& error);

// The ports of `veruda print --output`: LPTn, COMn and FMMDD.DAT are what P writes, "-" is
// the given stream, and any other name is a file of that name. The port name read from the profile
// never comes here; it keeps to DevicePrinterPorts.
class CommandPrinterPorts final : public platform::PrinterPorts {
  public:
    explicit CommandPrinterPorts(std::FILE* dash) : dash_(dash) {}
    std::unique_ptr<platform::PrinterOutput> Create(std::string_view name) override;
    int ParallelStatus(int port) override { return devices_.ParallelStatus(port); }
    // Why the last Create or write failed ("cannot write NAME: REASON"); empty when none did.
    const std::string& Error() const { return error_; }
    // The same, or else why a port device failed while it was written.
    std::string LastFailure() const override {
        return error_.empty() ? devices_.LastFailure() : error_;
    }

  private:
    std::FILE* dash_;
    DevicePrinterPorts devices_;
    std::string error_;
};

}  // namespace veruda::terminal
