#include "print/dump_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "print/dump_decoders.h"
#include "print/print_chart.h"
#include "support/memory_printer_ports.h"

namespace veruda::print {
namespace {

using testing::ColumnPrinter;
using testing::DecodeColumns;
using testing::DecodeRaster;
using testing::MakeTestScreen;
using testing::Picture;
using testing::SamePicture;
using testing::TestScreen;
using testing::TurnedScreen;

#define ESC "\x1b"

std::string LowFirst(long n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
}
std::string FourDigits(long n) {
    char text[8];
    std::snprintf(text, sizeof text, "%04ld", n);
    return text;
}
std::vector<bool> BitsHighFirst(const std::uint8_t* bytes, int count, int bits) {
    std::vector<bool> dots;
    for (int i = 0; i < count; ++i) {
        for (int bit = bits - 1; bit >= 0; --bit) dots.push_back((bytes[i] >> bit) & 1);
    }
    return dots;
}
// Printers that take the top dot in bit 0 of (byte - base).
std::function<std::vector<bool>(const std::uint8_t*)> LowBitTop(int dots, int base) {
    return [dots, base](const std::uint8_t* b) {
        std::vector<bool> out(dots);
        int v = b[0] - base;
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1 << dots);
        for (int i = 0; i < dots; ++i) out[i] = (v >> i) & 1;
        return out;
    };
}

const std::string kEpsonLqPosition = ESC "g" ESC "l\x0f" ESC "A\x04" + std::string(15, '\n');

struct ColumnCase {
    const char* name;
    int index;
    int screenWidth, screenHeight;
    long rows, columns;  // down and across the paper
    ColumnPrinter printer;
};

std::vector<ColumnCase> ColumnCases() {
    auto epson8 = [](const std::uint8_t* b) { return BitsHighFirst(b, 1, 8); };
    return {
        {"Epson MX-80, 640 x 350",
         46,
         640,
         350,
         576,
         360,
         {ESC "A\x08", [](long c) { return ESC "K" + LowFirst(c); }, "\r\n", ESC "2\x0c" ESC "@", 8,
          1, epson8}},
        {"C. Itoh 8510, bits reversed",
         15,
         640,
         480,
         576,
         480,
         {ESC "T16" ESC "[", [](long c) { return ESC "N" ESC "S" + FourDigits(c); }, "\r\n",
          ESC "T18" ESC "]\x0c", 8, 1, LowBitTop(8, 0)}},
        {"Epson LQ 24-pin",
         45,
         640,
         480,
         1440,
         1080,
         {ESC "@" + kEpsonLqPosition + ESC "3\x18", [](long c) { return ESC "*'" + LowFirst(c); },
          "\r\n", ESC "2\x0c" ESC "@", 24, 3,
          [](const std::uint8_t* b) { return BitsHighFirst(b, 3, 8); }}},
        {"Toshiba 1351 24-pin, 6-bit bytes",
         119,
         640,
         480,
         1440,
         1080,
         {ESC "L07", [](long c) { return ESC ";" + FourDigits(c); }, "\r\n",
          ESC "L08\x0c" ESC "\x1aI", 24, 4,
          [](const std::uint8_t* b) {
              for (int i = 0; i < 4; ++i) EXPECT_LT(b[i], 64);
              return BitsHighFirst(b, 4, 6);
          }}},
        {"Okidata ML92, 7 bits, 0x03 doubled",
         88,
         640,
         480,
         576,
         432,
         {"", [](long) { return std::string("\x1c\x03"); }, "\x03\x0e\x03\x02", "\x0c", 7, 1,
          LowBitTop(7, 0), 1, true}},
        {"Seikosha GP-100A, 7 bits plus 128",
         101,
         640,
         480,
         480,
         360,
         {"", [](long) { return std::string("\x08"); }, "\x0f\n\r", "\x0c", 7, 1,
          LowBitTop(7, 128)}},
        {"DEC LA100 sixels, no band end",
         33,
         640,
         480,
         576,
         864,
         {ESC "P1q", [](long) { return std::string(); }, "", ESC "\\-", 6, 1, LowBitTop(6, 63)}},
        {"DEC LA50 sixels",
         34,
         640,
         350,
         576,
         864,
         {ESC "P1q", [](long) { return std::string(); }, "-", ESC "\\\x0c", 6, 1,
          LowBitTop(6, 63)}},
    };
}

TEST(ScreenDump, ColumnPrintersPrintTheTurnedScaledScreen) {
    for (const ColumnCase& c : ColumnCases()) {
        SCOPED_TRACE(c.name);
        TestScreen screen = MakeTestScreen(c.screenWidth, c.screenHeight);
        platform::MemoryPrinterPorts ports;
        DumpJob job(ports);
        ASSERT_EQ(PrintChart(job, screen, c.index, "LPT1"), 1) << job.Status();
        EXPECT_EQ(job.Size().dotsX, c.rows);
        EXPECT_EQ(job.Size().dotsY, c.columns);
        std::vector<Picture> printed;
        ASSERT_TRUE(DecodeColumns(ports.outputs["LPT1"], c.printer, c.columns, printed));
        long bands = (c.rows + c.printer.dotsPerColumn - 1) / c.printer.dotsPerColumn;
        EXPECT_EQ(static_cast<long>(printed[0].size()), bands * c.printer.dotsPerColumn);
        Picture want = testing::Map(TurnedScreen(screen, c.rows, c.columns),
                                    [](int colour) { return colour >= 8 ? 1 : 0; });
        EXPECT_TRUE(SamePicture(printed[0], want));
    }
}

TEST(ScreenDump, EpsonMx80BandsAndCounts) {
    TestScreen screen = MakeTestScreen(640, 350);
    platform::MemoryPrinterPorts ports;
    DumpJob job(ports);
    ASSERT_EQ(PrintChart(job, screen, 46, "F0315.DAT"), 1);
    const std::vector<std::uint8_t>& out = ports.outputs["F0315.DAT"];
    std::string text(out.begin(), out.end());
    const std::string bandStart = ESC "K\x68\x01";  // 360 columns, low byte first
    std::size_t bands = 0;
    for (std::size_t at = text.find(bandStart); at != std::string::npos;
         at = text.find(bandStart, at + 1)) {
        ++bands;
    }
    EXPECT_EQ(bands, 72u);
    EXPECT_EQ(out.size(), 3 + 72 * (4 + 360 + 2) + 2 + 1 + 2u);
}

TEST(ScreenDump, OkidataDoublesEveryDataByteThree) {
    // Column pairs whose two top dots alone are inked give the data byte 3.
    TestScreen screen(640, 480);
    for (int y = 0; y < 480; y += 4) {
        screen.Set(639, y, 9);
        screen.Set(638, y, 9);
    }
    platform::MemoryPrinterPorts ports;
    DumpJob job(ports);
    ASSERT_EQ(PrintChart(job, screen, 88, "LPT1"), 1);
    const std::vector<std::uint8_t>& out = ports.outputs["LPT1"];
    std::string firstBand(out.begin() + 2, out.begin() + 2 + 432 + 432 / 3);
    // Rows 0 and 1 show x = 639 and 638; columns 0 and 4 show the inked y = 0 and 4.
    EXPECT_EQ(firstBand.substr(0, 7), std::string("\x03\x03\0\0\0\x03\x03", 7));
    std::vector<Picture> printed;
    ColumnPrinter okidata = ColumnCases()[4].printer;
    ASSERT_TRUE(DecodeColumns(out, okidata, 432, printed));
    Picture want = testing::Map(TurnedScreen(screen, 576, 432),
                                [](int colour) { return colour >= 8 ? 1 : 0; });
    EXPECT_TRUE(SamePicture(printed[0], want));
}

TEST(ScreenDump, EpsonLqColourPassesPrintEachInk) {
    TestScreen screen = MakeTestScreen(640, 480);
    platform::MemoryPrinterPorts ports;
    DumpJob job(ports);
    ASSERT_EQ(PrintChart(job, screen, 44, "LPT2"), 1);
    ColumnPrinter lq{ESC "@\r" + kEpsonLqPosition + ESC "3\x18",
                     [](long c) { return ESC "*'" + LowFirst(c); },
                     "\r\n",
                     ESC "3$\x0c" ESC "@\r",
                     24,
                     3,
                     [](const std::uint8_t* b) { return BitsHighFirst(b, 3, 8); },
                     7};
    std::vector<Picture> printed;
    ASSERT_TRUE(DecodeColumns(ports.outputs["LPT2"], lq, 1080, printed));
    const int colourMap[16] = {7, 3, 6, 2, 5, 1, 4, 7, 0, 3, 6, 2, 5, 1, 4, 7};
    Picture turned = TurnedScreen(screen, 1440, 1080);
    for (int pass = 0; pass < 7; ++pass) {
        SCOPED_TRACE(pass);
        Picture want =
            testing::Map(turned, [&](int colour) { return colourMap[colour] == pass ? 1 : 0; });
        EXPECT_TRUE(SamePicture(printed[pass], want));
    }
}

std::string PaletteText() {
    const int rgb[8][3] = {{90, 88, 85}, {5, 6, 36},   {30, 53, 16}, {12, 39, 73},
                           {53, 8, 14},  {65, 19, 43}, {89, 85, 19}, {4, 4, 6}};
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += ESC "*v" + std::to_string(rgb[i % 8][0]) + "A" ESC "*v" +
                std::to_string(rgb[i % 8][1]) + "B" ESC "*v" + std::to_string(rgb[i % 8][2]) +
                "C" ESC "*v" + std::to_string(i) + "I";
    }
    return text;
}

TEST(ScreenDump, LaserJetRasterRows) {
    TestScreen screen = MakeTestScreen(640, 350);
    platform::MemoryPrinterPorts ports;
    DumpJob job(ports);
    ASSERT_EQ(PrintChart(job, screen, 56, "LPT1"), 1) << job.Status();
    EXPECT_EQ(job.Size().dotsX, 1200);
    EXPECT_EQ(job.Size().dotsY, 900);
    Picture printed;
    ASSERT_TRUE(DecodeRaster(ports.outputs["LPT1"],
                             ESC "*t150R" ESC "*p300x" ESC "*p300Y" ESC "*r1A",
                             ESC "*rB\x0c" ESC "E", 900, printed));
    EXPECT_EQ(printed.size(), 1200u);
    std::string text(ports.outputs["LPT1"].begin(), ports.outputs["LPT1"].end());
    EXPECT_NE(text.find(ESC "*b113W"), std::string::npos);
    Picture want = testing::Map(TurnedScreen(screen, 1200, 900),
                                [](int colour) { return colour >= 8 ? 1 : 0; });
    EXPECT_TRUE(SamePicture(printed, want));
}

TEST(ScreenDump, PaintJetSendsFourColourPlanes) {
    TestScreen screen = MakeTestScreen(640, 480);
    platform::MemoryPrinterPorts ports;
    DumpJob job(ports);
    ASSERT_EQ(PrintChart(job, screen, 57, "COM1"), 1) << job.Status();
    Picture printed;
    ASSERT_TRUE(DecodeRaster(ports.outputs["COM1"],
                             ESC "*t180R" ESC "*r4U" + PaletteText() + ESC "&a720h720V" ESC "*r1A",
                             ESC "*rB\x0c" ESC "E", 1080, printed));
    EXPECT_EQ(printed.size(), 1440u);
    EXPECT_TRUE(SamePicture(printed, TurnedScreen(screen, 1440, 1080)));

    // The XL sends the configuration block for four planes before the palette, but its
    // strings have no "<U" token, so its rows go out as one plane of the ink pattern.
    platform::MemoryPrinterPorts xlPorts;
    DumpJob xl(xlPorts);
    ASSERT_EQ(PrintChart(xl, screen, 58, "COM1"), 1);
    std::string header =
        ESC "*t180R" ESC "*v18W" +
        std::string("\0\0\x04\x08\x08\x08\0\x5a\0\x58\0\x55\0\x04\0\x04\0\x06", 18) + PaletteText();
    ASSERT_TRUE(DecodeRaster(xlPorts.outputs["COM1"], header + ESC "&a720h720V" ESC "*r1A",
                             ESC "*rB\x0c" ESC "E", 1080, printed));
    EXPECT_TRUE(SamePicture(printed, testing::Map(TurnedScreen(screen, 1440, 1080),
                                                  [](int colour) { return colour >= 8 ? 1 : 0; })));
}

TEST(ScreenDump, QuarterTurnPutsTheRightEdgeAtTheTop) {
    // One dot per pixel: printed row r is screen column 3 - r, printed column c screen row c.
    TestScreen screen(4, 3);
    screen.Set(3, 0, 12);  // top right: first row, first column
    screen.Set(0, 2, 8);   // bottom left: fourth row, third column
    screen.Set(1, 1, 7);   // dark: not printed
    platform::MemoryPrinterPorts ports;
    DumpJob job(ports);
    job.SelectPrinter(52, "LPT1");  // Epson MX-80
    job.SetScreen(screen, ScreenModeForSize(4, 3));
    for (int c = 8; c < 16; ++c) job.SetInk(c, true);
    ASSERT_EQ(job.DumpRegion(0, 0, 3, 2, 0, 0, 0, 0), 1);
    std::vector<std::uint8_t> want = {0x1b, 'A',  8,    0x1b, 'K',  3,    0,
                                      0x80, 0x00, 0x10, '\r', '\n', 0x1b, '2'};
    EXPECT_EQ(ports.outputs["LPT1"], want);

    // Upright, columns follow x and rows follow y.
    job.SelectPrinter(52, "LPT1");
    job.SetFlags({.upright = true});
    ASSERT_EQ(job.DumpRegion(0, 0, 3, 2, 0, 0, 0, 0), 1);
    want = {0x1b, 'A', 8, 0x1b, 'K', 4, 0, 0x20, 0x00, 0x00, 0x80, '\r', '\n', 0x1b, '2'};
    EXPECT_EQ(ports.outputs["LPT1"], want);
}

TEST(ScreenDump, RegionIsOrderedAndClipped) {
    TestScreen screen = MakeTestScreen(64, 48);
    auto dump = [&](int x1, int y1, int x2, int y2) {
        platform::MemoryPrinterPorts ports;
        DumpJob job(ports);
        job.SelectPrinter(65, "LPT1");
        job.SetScreen(screen, ScreenModeForSize(64, 48));
        for (int c = 8; c < 16; ++c) job.SetInk(c, true);
        EXPECT_EQ(job.DumpRegion(x1, y1, x2, y2, 200, 0, 0, 0), 1);
        return ports.outputs["LPT1"];
    };
    std::vector<std::uint8_t> whole = dump(0, 0, 63, 47);
    EXPECT_EQ(dump(63, 47, 0, 0), whole);
    EXPECT_EQ(dump(-20, 100, 500, -3), whole);
    EXPECT_NE(dump(0, 0, 31, 47), whole);
}

TEST(ScreenDump, OutputThatCannotBeCreated) {
    TestScreen screen = MakeTestScreen(64, 48);
    platform::MemoryPrinterPorts ports;
    ports.refused.insert("LPT1");
    DumpJob job(ports);
    EXPECT_EQ(PrintChart(job, screen, 56, "LPT1"), 0);
    EXPECT_EQ(job.Status(), kStatusCannotCreate);
    EXPECT_TRUE(ports.outputs.empty());
    // A name that is no port is refused before anything is created.
    EXPECT_EQ(PrintScreen(screen, 56, "../x.txt", ports), kStatusCannotCreate);
}

TEST(ScreenDump, StatusCodes) {
    TestScreen screen = MakeTestScreen(64, 48);
    platform::MemoryPrinterPorts ports;
    // No such printer: nothing is created.
    EXPECT_EQ(PrintScreen(screen, 124, "LPT1", ports), kStatusUnknownPrinter);
    EXPECT_EQ(PrintScreen(screen, -1, "LPT1", ports), kStatusUnknownPrinter);
    EXPECT_EQ(ports.creates, 0);
    // A write that stores less: the job stops writing.
    ports.capacity = 100;
    EXPECT_EQ(PrintScreen(screen, 56, "LPT1", ports), kStatusShortWrite);
    EXPECT_EQ(ports.outputs["LPT1"].size(), 100u);
    // A port number outside 0..2.
    DumpJob job(ports);
    job.SelectPrinter(65, "LPT1");
    EXPECT_EQ(job.PrinterPortStatus(3), -1);
    EXPECT_EQ(job.Status(), kStatusBadPort);
    job.SelectPrinter(65, "LPT1");
    EXPECT_EQ(job.Status(), 0);
}

// A row of our own, for the rules that no table row exercises.
struct CustomPrinter {
    explicit CustomPrinter(const PrinterEntry& base) : entry(base) {}
    void SetString(int role, std::string text) {
        text.push_back('\xff');
        strings[role] = text;
        entry.strings[role] = reinterpret_cast<const std::uint8_t*>(strings[role].data());
    }
    PrinterEntry entry;
    std::string strings[9];
};

std::vector<std::uint8_t> DumpCustom(const CustomPrinter& printer, const PixelSource& screen,
                                     int& status) {
    platform::MemoryPrinterPorts ports;
    DumpJob job(ports);
    job.SelectPrinterEntry(printer.entry, "LPT1");
    job.SetScreen(screen, ScreenModeForSize(screen.Width(), screen.Height()));
    job.SetFlags({.upright = false, .eject = true, .reset = true});
    for (int c = 8; c < 16; ++c) job.SetInk(c, true);
    job.DumpRegion(0, 0, screen.Width() - 1, screen.Height() - 1, 0, 0, 0, 0);
    status = job.Status();
    return ports.outputs.count("LPT1") ? ports.outputs["LPT1"] : std::vector<std::uint8_t>{};
}

TEST(ScreenDump, TrailerMarkersBadTokensAndThePjRefusal) {
    TestScreen screen(8, 8);
    screen.Set(7, 0, 15);
    CustomPrinter printer(*FindPrinter(52));  // Epson MX-80
    int status = 0;
    printer.SetString(kTrailerString, "TR");
    std::vector<std::uint8_t> out = DumpCustom(printer, screen, status);
    std::string text(out.begin(), out.end());
    EXPECT_EQ(text.substr(text.size() - 7),
              "\x1b"
              "2\x0cTR\x1b@");

    for (const char* marker : {"\xd1|x", "\xd2|"}) {
        printer.SetString(kTrailerString, marker);
        out = DumpCustom(printer, screen, status);
        text.assign(out.begin(), out.end());
        EXPECT_EQ(text.substr(text.size() - 5),
                  "\x1b"
                  "2\x0c\x1b@");
    }
    printer.SetString(kTrailerString, "\xd1-");  // not a marker
    out = DumpCustom(printer, screen, status);
    EXPECT_EQ(out[out.size() - 4], 0xD1);

    printer.SetString(kLineStartString, ESC "K<CQ>");
    out = DumpCustom(printer, screen, status);
    EXPECT_EQ(status, kStatusBadToken);
    EXPECT_TRUE(out.empty());  // nothing is written once the status is set

    CustomPrinter pj(*FindPrinter(65));
    pj.SetString(kInitString, "PJ");
    out = DumpCustom(pj, screen, status);
    EXPECT_EQ(status, kStatusNoMethod);
    EXPECT_TRUE(out.empty());
}

TEST(ScreenDump, ByteFiveValueIsSentTwice) {
    // An 8-bit printer that doubles 0xF0: columns of four inked then four blank dots.
    TestScreen screen(8, 2);
    for (int x = 4; x < 8; ++x) screen.Set(x, 0, 15);
    CustomPrinter printer(*FindPrinter(52));
    printer.entry.params.bytes[5] = 0xF0;
    int status = 0;
    std::vector<std::uint8_t> out = DumpCustom(printer, screen, status);
    ASSERT_EQ(status, 0);
    std::vector<std::uint8_t> band(out.begin() + 3, out.begin() + 3 + 3 + 2 + 3);
    EXPECT_EQ(band, (std::vector<std::uint8_t>{0x1b, 'K', 2, 0, 0xF0, 0xF0, 0x00, '\r'}));
}

}  // namespace
}  // namespace veruda::print

namespace veruda::print {
namespace {

TEST(ScreenDump, EveryPrinterOfTheTableCompletesAJob) {
    testing::TestScreen screen = testing::MakeTestScreen(64, 48);
    for (const PrinterEntry& printer : PrinterTable()) {
        platform::MemoryPrinterPorts ports;
        DumpJob job(ports);
        job.SelectPrinter(printer.id, "LPT1");
        job.SetScreen(screen, ScreenModeForSize(64, 48));
        job.SetFlags({.upright = false, .eject = true, .reset = true});
        for (int c = 8; c < 16; ++c) job.SetInk(c, true);
        EXPECT_EQ(job.DumpRegion(0, 0, 63, 47, 200, 0, 100, 100), 1) << printer.name;
        EXPECT_EQ(job.Status(), 0) << printer.name;
        // Two inches sideways: the screen's x takes the vertical resolution.
        EXPECT_EQ(job.Size().dotsX, 2 * printer.params.VerticalDpi()) << printer.name;
        EXPECT_GT(ports.outputs["LPT1"].size(), static_cast<std::size_t>(job.Size().dotsX))
            << printer.name;
    }
}

}  // namespace
}  // namespace veruda::print
