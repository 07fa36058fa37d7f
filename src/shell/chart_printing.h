#pragma once
// What "P" on the chart does: the chosen printer's status, and the dump of the graphics
// screen on the chosen printer and port.
#include "bgi/framebuffer.h"
#include "chart/chart_printer.h"
#include "platform/printer_port.h"
#include "print/dump_screen.h"
#include "print/printer_choice.h"

namespace veruda::shell {

// The framebuffer as the dump reads it.
class FramebufferSource final : public print::PixelSource {
  public:
    explicit FramebufferSource(const bgi::Framebuffer& frame) : frame_(frame) {}
    int Width() const override { return frame_.Width(); }
    int Height() const override { return frame_.Height(); }
    int GetPixel(int x, int y) const override { return frame_.At(x, y); }

  private:
    const bgi::Framebuffer& frame_;
};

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
