#include "print/printer_status.h"

#include <gtest/gtest.h>

#include "print/port_list.h"
#include "support/memory_printer_ports.h"

namespace veruda::print {
namespace {

TEST(PrinterStatus, StatusBytesGiveTheTextsInTheirOrderOfTests) {
    const struct {
        int status;
        std::string_view text;
    } cases[] = {
        {0x90, ""},
        {0x96, ""},  // bits 1 and 2 are ignored
        {0x10, kPrinterOffMessage},
        {0x00, kPrinterOffMessage},
        {0x89, kPrinterOffMessage},  // an error bit while not busy
        {0x29, kPrinterPaperMessage},
        {0x09, kPrinterOffLineMessage},
        {0x18, kPrinterOffLineMessage},
        {0x49, kPrinterIoErrorMessage},
        {0x68, kPrinterPaperMessage},
    };
    for (const auto& c : cases) EXPECT_EQ(PrinterStatusText(c.status), c.text) << c.status;
}

TEST(PrinterStatus, OnlyParallelPortsAreAsked) {
    platform::MemoryPrinterPorts ports;
    ports.statuses = {{0, 0x90}, {1, 0x29}, {2, 0x09}};
    EXPECT_EQ(PrinterStatusMessage("LPT1", ports), "");
    EXPECT_EQ(PrinterStatusMessage("LPT2", ports), kPrinterPaperMessage);
    EXPECT_EQ(PrinterStatusMessage("LPT3", ports), kPrinterOffLineMessage);
    ports.statuses.clear();  // no device reads as off
    EXPECT_EQ(PrinterStatusMessage("LPT1", ports), kPrinterOffMessage);
    for (const char* name : {"COM1", "COM4", "F0315.DAT", "LPT4", ""}) {
        EXPECT_EQ(PrinterStatusMessage(name, ports), "") << name;
    }
}

TEST(PortList, EntriesAndTheDatedFile) {
    auto list = PortList(2, 15);
    const char* want[] = {"LPT1", "LPT2", "LPT3", "-", "COM1",
                          "COM2", "COM3", "COM4", "-", "F0315.DAT"};
    for (int i = 0; i < kPortListSize; ++i) {
        EXPECT_EQ(list[i], want[i]);
        EXPECT_EQ(IsPortSeparator(i), list[i] == "-");
    }
    EXPECT_EQ(PortFileName(0, 1), "F0101.DAT");
    EXPECT_EQ(PortFileName(11, 31), "F1231.DAT");
    EXPECT_EQ(PortFileName(40, -3), "F1201.DAT");
    EXPECT_TRUE(platform::IsPrinterPortName(PortFileName(2, 15)));
}

}  // namespace
}  // namespace veruda::print
