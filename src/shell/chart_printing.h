#pragma once
// What "P" on the chart does: the chosen printer's status, and the dump of the graphics
// screen on the chosen printer and port.
#include "bgi/framebuffer.h"
#include "chart/chart_printer.h"
#include "platform/printer_port.h"
#include "print/dump_screen.h"
#include "print/printer_choice.h"
#include "report/framebuffer_source.h"

namespace veruda::shell {

using report::FramebufferSource;

class ChartPrinting final : public chart::ChartPrinter {
  public:
    ChartPrinting(const print::PrinterChoice& choice, platform::PrinterPorts& ports)
        : choice_(choice), ports_(ports) {}
    std::string_view StatusMessage() override;
    // The dump, and where it went or why it failed.
    chart::PrintResult Dump(const bgi::Graphics& screen) override;

  private:
    const print::PrinterChoice& choice_;
    platform::PrinterPorts& ports_;
};

}  // namespace veruda::shell
