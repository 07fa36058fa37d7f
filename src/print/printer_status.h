#pragma once
// Why the printer on the chosen parallel port cannot print, in the user's words.
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace veruda::print {

inline constexpr std::string_view kPrinterOffMessage =
    "Printer is off or not connected to designated port.";
inline constexpr std::string_view kPrinterOffLineMessage = "Printer is not on line.";
inline constexpr std::string_view kPrinterPaperMessage = "Printer is out of paper or warming up.";
inline constexpr std::string_view kPrinterIoErrorMessage = "I/O ERROR";

// The text for a BIOS printer status byte; empty when the printer is ready.
std::string_view PrinterStatusText(int status);

// The text for the port: only LPT1-LPT3 are asked (serial ports and files are not tested
// and give no text).
std::string_view PrinterStatusMessage(std::string_view portName, platform::PrinterPorts& ports);

// What the status bar says after a printout went to the port: "Printed to F1223.DAT".
std::string PrintedText(std::string_view portName);
// Why a printout failed, from the job's status and the port's reason (the system's words),
// in at most 78 characters: "Cannot print to COM2: /dev/ttyS1: No such file or directory".
std::string PrintFailureText(int jobStatus, std::string_view portName, std::string_view reason);

}  // namespace veruda::print
