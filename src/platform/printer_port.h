#pragma once
// Printer ports: creating the output of a printout by its port name, and the status byte of
// a parallel port. LPTn is the line-printer device lp(n-1), COMn the serial device
// ttyS(n-1) switched to raw mode, and a name of the form F%02d%02d.DAT a file in the
// current directory. No other name is accepted, so a port name read from a file cannot make
// the program write anywhere else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace veruda::platform {

// Status bits of a parallel port as the PC BIOS printer service reports them.
inline constexpr int kPrinterTimeOut = 0x01;
inline constexpr int kPrinterIoError = 0x08;
inline constexpr int kPrinterSelected = 0x10;
inline constexpr int kPrinterPaperOut = 0x20;
inline constexpr int kPrinterAcknowledge = 0x40;
inline constexpr int kPrinterNotBusy = 0x80;
// What a port without a device reads as: no bit set, which the status texts report as a
// printer that is off or not connected.
inline constexpr int kNoPrinterStatus = 0x00;

// 0..2 for "LPT1".."LPT3" (any case), else -1.
int ParallelPortNumber(std::string_view name);
// 0..3 for "COM1".."COM4" (any case), else -1.
int SerialPortNumber(std::string_view name);
// True for LPT1-LPT3, COM1-COM4 and F%02d%02d.DAT (four digits), in any case.
bool IsPrinterPortName(std::string_view name);

// The status register that the lp driver's LPGETSTATUS gives, in the BIOS's terms: the BIOS
// reports the error and acknowledge lines inverted and has no use for bits 0-2 of the register.
int BiosStatusFromLpStatus(int lpStatus);

class PrinterOutput {
  public:
    virtual ~PrinterOutput() = default;
    // Writes the bytes; returns how many were stored (fewer on a full disk or a device error).
    virtual std::size_t Write(const std::uint8_t* data, std::size_t size) = 0;
    // Ends a printout that went well; false when what was written could not be kept (a file
    // that could not replace the old one). A printout dropped without it leaves nothing.
    virtual bool Finish() { return true; }
};

class PrinterPorts {
  public:
    virtual ~PrinterPorts() = default;
    // A new, empty output for the port name, or nullptr when it cannot be created.
    virtual std::unique_ptr<PrinterOutput> Create(std::string_view name) = 0;
    // The BIOS-style status byte of parallel port 0..2 (LPT1..LPT3).
    virtual int ParallelStatus(int port) = 0;
    // Why the last output that failed (its creation or a write) failed, in the system's
    // words; empty when nothing failed or nothing is known.
    virtual std::string LastFailure() const { return {}; }
};

}  // namespace veruda::platform
