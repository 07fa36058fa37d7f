#include "print/printer_status.h"

#include "print/dump_job.h"
#include "print/printer_template.h"

namespace veruda::print {

std::string_view PrinterStatusText(int status) {
    status &= 0xF9;  // bits 1 and 2 mean nothing
    if (status == (platform::kPrinterNotBusy | platform::kPrinterSelected)) return {};
    bool errorBit = (status & (platform::kPrinterTimeOut | platform::kPrinterIoError)) != 0;
    if (!errorBit || (status & platform::kPrinterNotBusy) != 0) return kPrinterOffMessage;
    if ((status & 0xE0) == 0) return kPrinterOffLineMessage;
    if ((status & platform::kPrinterPaperOut) != 0) return kPrinterPaperMessage;
    return kPrinterIoErrorMessage;
}

std::string_view PrinterStatusMessage(std::string_view portName, platform::PrinterPorts& ports) {
    int port = platform::ParallelPortNumber(portName);
    if (port < 0) return {};
    return PrinterStatusText(ports.ParallelStatus(port));
}

std::string PrintedText(std::string_view portName) {
    return "Printed to " + std::string(portName);
}

std::string PrintFailureText(int jobStatus, std::string_view portName, std::string_view reason) {
    const std::string port(portName);
    const std::string why = reason.empty() ? std::string() : ": " + std::string(reason);
    std::string text;
    switch (jobStatus) {
        case kStatusCannotCreate:
            text = "Cannot print to " + port + why;
            break;
        case kStatusShortWrite:
            text = "Printing to " + port + " stopped" + (why.empty() ? ": a write failed" : why);
            break;
        case kStatusUnknownPrinter:
            text = "Not printed: the printer is not in the table";
            break;
        case kStatusNoMethod:
            text = "Not printed: this printer's graphics cannot be made";
            break;
        default:
            text = "Not printed: error " + std::to_string(jobStatus) + " in the printer's codes";
            break;
    }
    constexpr std::size_t kWidest = 78;  // the status bar's characters
    if (text.size() > kWidest) text = text.substr(0, kWidest - 3) + "...";
    return text;
}

}  // namespace veruda::print
