/*
 * Checks terminal mouse input at two levels. A table of SGR sequences goes through the parser
 * alone, comparing condition bits and pixel positions. Then a driver joined to the mouse unit is
 * fed reports by hand, showing how the event mask filters them and how motion is scaled before and
 * after shutdown.
 */
#include "shell/terminal_mouse.h"

#include <gtest/gtest.h>

namespace veruda::shell {
namespace {

// Cells count from 1 and are 8 pixels wide and high, so column 10, row 5 becomes (9*8, 4*8) = (72,
// 32). A final M or m picks the press or release bit; wheel code 64 is accepted with condition 0.
TEST(SgrMouse, ReportsBecomeDriverConditions) {
    struct Case {
        const char* sequence;
        bool ok;
        int condition, x, y;
    } cases[] = {
        {"<0;10;5M", true, 0x02, 72, 32},    {"<0;10;5m", true, 0x04, 72, 32},
        {"<2;1;1M", true, 0x08, 0, 0},       {"<2;1;1m", true, 0x10, 0, 0},
        {"<1;3;3m", true, 0x40, 16, 16},     {"<35;30;12M", true, 0x01, 232, 88},
        {"<32;30;12M", true, 0x01, 232, 88}, {"<64;5;5M", true, 0, 32, 32},
        {"<0;10M", false, 0, 0, 0},          {"<0;10;5;7M", false, 0, 0, 0},
        {"<a;1;1M", false, 0, 0, 0},         {"1;5A", false, 0, 0, 0},
        {"<0;;5M", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        terminal::MouseReportFields f;
        ASSERT_EQ(terminal::ParseSgrMouse(c.sequence, f), c.ok) << c.sequence;
        if (!c.ok) continue;
        EXPECT_EQ(f.condition, c.condition) << c.sequence;
        EXPECT_EQ(f.x, c.x) << c.sequence;
        EXPECT_EQ(f.y, c.y) << c.sequence;
    }
}

TEST(TerminalMouse, MotionInMickeysAndOnlyTheMaskedEvents) {
    platform::VideoMemory video;
    terminal::Terminal terminal(video);  // never started: no terminal is touched
    TerminalMouse driver(terminal);
    textui::Mouse mouse(&driver);
    driver.SetHandler(&mouse);
    mouse.MouseStartup();
    EXPECT_FALSE(mouse.Installed());  // no terminal, no mouse
    // 0x55 lets through 0x01, 0x04, 0x10 and 0x40, but not 0x02.
    driver.SetEventMask(0x55);
    // One cell (8 pixels) of motion at 48 mickeys per 8 pixels.
    driver.Report(0x01, 0, 8, 0, 8, 0);
    EXPECT_EQ(mouse.event.condition, 0x01);
    int h = 0, v = 0;
    bool extended = false;
    EXPECT_EQ(mouse.MouseMotionKey(h, v, extended), 77);
    EXPECT_EQ(h, 48);
    EXPECT_TRUE(extended);
    // A press is not in the mask; its release is.
    mouse.event.condition = 0;
    driver.Report(0x02, 0, 8, 0, 0, 0);
    EXPECT_EQ(mouse.event.condition, 0);
    driver.Report(0x04, 0, 8, 0, 0, 0);
    EXPECT_EQ(mouse.event.condition, 0x04);
    mouse.MouseShutdown();
    int dh = 0, dv = 0;
    // This read is discarded, so the 16 checked below comes from the next report alone.
    driver.ReadMotion(dh, dv);
    driver.Report(0x04, 0, 8, 0, 16, 0);
    driver.ReadMotion(dh, dv);
    EXPECT_EQ(dh, 16);  // the default 8 mickeys per 8 pixels after shutdown
}

}  // namespace
}  // namespace veruda::shell
