#include "shell/chart_printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "bgi/graphics.h"
#include "shell/shell.h"
#include "support/memory_printer_ports.h"
#include "support/recording_graphics_display.h"
#include "support/scripted_devices.h"

namespace veruda::shell {
namespace {

// The whole road of a printout from the main menu: C, then P on the chart.
class ChartPrintingTest : public ::testing::Test {
  public:
    platform::VideoMemory video;
    platform::ScriptedKeyboard keyboard;
    platform::CountingSpeaker speaker;
    platform::FixedClock clock{{2026, 5, 21}};
    platform::RecordingGraphicsDisplay display;
    platform::UsRuleLocalTime localTime{6, true};
    platform::MemoryPrinterPorts ports;
    std::unique_ptr<Shell> shell;

    void SetUp() override {
        Devices devices{video, keyboard, speaker, clock, nullptr, "", 1994};
        devices.display = &display;
        devices.localTime = &localTime;
        devices.printerPorts = &ports;
        shell = std::make_unique<Shell>(devices);
    }
};

TEST_F(ChartPrintingTest, PWithAFilePortWritesThePrintoutIntoThatFile) {
    shell->Printer().portName = "F0621.DAT";
    keyboard.Type("C");  // the chart
    keyboard.Type("P");  // print it
    keyboard.Type("x");  // leave the chart
    keyboard.Type("H");  // and the program
    EXPECT_EQ(shell->Run(), 0);
    ASSERT_EQ(ports.outputs.count("F0621.DAT"), 1u);
    // The Epson MX-80 starts its bands with ESC K.
    const std::vector<std::uint8_t>& bytes = ports.outputs["F0621.DAT"];
    EXPECT_GT(bytes.size(), 10000u);
    const std::uint8_t escK[] = {0x1B, 0x4B};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(escK), std::end(escK)),
              bytes.end());
    EXPECT_GE(display.entered, 1);
    EXPECT_EQ(display.left, display.entered);
}

TEST_F(ChartPrintingTest, NoPrinterOnLpt1GivesNoOutput) {
    keyboard.Type("C");
    keyboard.Type("P");
    for (int i = 0; i < 8; ++i) keyboard.Type("x");  // through the messages and out
    keyboard.Type("H");
    try {
        shell->Run();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(ports.outputs.count("LPT1"), 0u);
    ChartPrinting printing(shell->Printer(), ports);
    EXPECT_EQ(printing.StatusMessage(), "Printer is off or not connected to designated port.");
    ports.statuses[0] = 0x90;
    EXPECT_EQ(printing.StatusMessage(), "");
}

TEST(ChartPrintingText, SaysWhereThePrintoutWentOrWhyItFailed) {
    platform::MemoryPrinterPorts ports;
    ports.refused.insert("COM2");
    ports.refusal = "/dev/ttyS1: No such file or directory";
    bgi::Graphics screen(bgi::Adapter::Vga);
    screen.registerfarbgidriver(bgi::LinkedDriver::EgaVga);
    int driver = bgi::Detect, mode = 0;
    screen.initgraph(driver, mode, "");
    struct Case {
        const char* port;
        std::size_t capacity;
        bool printed;
        const char* message;
    } cases[] = {
        {"F1223.DAT", static_cast<std::size_t>(-1), true, "Printed to F1223.DAT"},
        {"LPT1", static_cast<std::size_t>(-1), true, "Printed to LPT1"},
        {"COM2", static_cast<std::size_t>(-1), false,
         "Cannot print to COM2: /dev/ttyS1: No such file or directory"},
        {"F1223.DAT", 100, false, "Printing to F1223.DAT stopped: No space left on device"},
    };
    for (const Case& c : cases) {
        print::PrinterChoice choice;
        choice.portName = c.port;
        ports.capacity = c.capacity;
        ChartPrinting printing(choice, ports);
        const chart::PrintResult result = printing.Dump(screen);
        EXPECT_EQ(result.printed, c.printed) << c.port;
        EXPECT_EQ(result.message, c.message) << c.port;
    }
    print::PrinterChoice unknown;
    unknown.printerIndex = 500;
    ChartPrinting printing(unknown, ports);
    EXPECT_EQ(printing.Dump(screen).message, "Not printed: the printer is not in the table");
}

}  // namespace
}  // namespace veruda::shell
