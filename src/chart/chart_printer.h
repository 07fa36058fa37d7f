#pragma once
// What "P" on the chart needs from printing: the status of the chosen printer and the dump
// of the graphics screen.
#include <string>
#include <string_view>

#include "bgi/graphics.h"

namespace veruda::chart {

// How a printout ended, in a line for the status bar.
struct PrintResult {
    bool printed = false;
    std::string message;  // where the chart went, or why it did not
};

class ChartPrinter {
  public:
    virtual ~ChartPrinter() = default;
    // Why the chosen printer cannot print; empty when it is ready or is not tested.
    virtual std::string_view StatusMessage() = 0;
    // Prints the whole screen.
    virtual PrintResult Dump(const bgi::Graphics& screen) = 0;
};

}  // namespace veruda::chart
