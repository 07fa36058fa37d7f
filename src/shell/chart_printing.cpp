#include "shell/chart_printing.h"

#include "bgi/graphics.h"
#include "print/dump_job.h"
#include "print/print_chart.h"
#include "print/printer_status.h"

namespace veruda::shell {

std::string_view ChartPrinting::StatusMessage() {
    return print::PrinterStatusMessage(choice_.portName, ports_);
}

chart::PrintResult ChartPrinting::Dump(const bgi::Graphics& screen) {
    print::DumpJob job(ports_);
    const FramebufferSource source(screen.framebuffer());
    if (print::PrintChart(job, source, choice_.printerIndex, choice_.portName) == 1)
        return {true, print::PrintedText(choice_.portName)};
    return {false, print::PrintFailureText(job.Status(), choice_.portName, ports_.LastFailure())};
}

}  // namespace veruda::shell
