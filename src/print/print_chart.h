#pragma once
// Printing the chart that is on the graphics screen.
#include <string_view>

#include "platform/printer_port.h"
#include "print/dump_job.h"
#include "print/dump_screen.h"

namespace veruda::print {

inline constexpr long kChartPrintWidth = 800;  // 8.00 inches; the height follows the 4:3 shape
inline constexpr long kChartOffset = 100;      // 1.00 inch from the left and from the top

// "P" on the chart: the whole screen, sideways, 8 inches long, on the printer of the table
// entry `printerIndex`, to the port or file `portName`, with page eject and reset; the bright
// colours (8-15) print, the dark ones (0-7) do not. Returns 1 when the job ended with
// status 0, else 0; job.Status() tells why.
int PrintChart(DumpJob& job, const PixelSource& screen, int printerIndex,
               std::string_view portName);

// `veruda print`: dumps the drawn chart as "P" would and returns the job's status (0 when the
// printout was written). The command line calls it as
//     int status = print::PrintScreen(framebufferSource, printerIndex, outputName, ports);
// with terminal::DevicePrinterPorts for ports, and reports a non-zero status on stderr.
int PrintScreen(const PixelSource& screen, int printerIndex, std::string_view outputName,
                platform::PrinterPorts& ports);

}  // namespace veruda::print
