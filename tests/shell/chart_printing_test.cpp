#include "shell/chart_printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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
        Devices devices{video, keyboard, speaker, clock, nullptr, ""};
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

}  // namespace
}  // namespace veruda::shell
