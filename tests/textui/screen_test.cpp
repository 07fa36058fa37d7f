#include "support/text_screen_fixture.h"

#include <cstddef>
#include <string>

namespace veruda::textui {
namespace {

using testing::TextScreenTest;

// A row of a frame: the left corner, `count` times the fill, the right corner. Built by
// appending (GCC 12 at -O2 warns falsely, -Wrestrict, on "x" + std::string(...) + "y").
std::string FrameRow(char left, char fill, int count, char right) {
    std::string row(1, left);
    row.append(static_cast<std::size_t>(count), fill);
    row.push_back(right);
    return row;
}

TEST(MonoAttribute, MapsColoursToThreeLooksKeepingIntensityAndBlink) {
    platform::VideoMemory mono(7);
    platform::CountingSpeaker speaker;
    Screen screen(mono, speaker);
    struct Case {
        int in, out;
    } cases[] = {{0x1E, 0x0F}, {0x4E, 0x0F}, {0x70, 0x70}, {0x71, 0x70}, {0x07, 0x07},
                 {0x00, 0x00}, {0x6F, 0x0F}, {0xEE, 0x8F}, {0x17, 0x07}, {0x40, 0x70}};
    for (const Case& c : cases) EXPECT_EQ(screen.MonoAttribute(c.in), c.out) << std::hex << c.in;
    EXPECT_EQ(screen.SetColour(0x1E), 0x0F);
    EXPECT_EQ(screen.DetectVideo(), 0xB000);

    platform::VideoMemory colour(3);
    Screen colourScreen(colour, speaker);
    EXPECT_EQ(colourScreen.MonoAttribute(0x1E), 0x1E);
    EXPECT_EQ(colourScreen.DetectVideo(), 0xB800);
    EXPECT_EQ(colourScreen.SetColour(-1), 0x07);
}

TEST_F(TextScreenTest, DoubleFrameAroundTheWholeScreenStopsAtTheLastCorner) {
    screen.SetColour(0x1E);
    screen.ClearScreen(0x1E);
    screen.DrawBox(0, 0, 24, 79, 3);
    EXPECT_EQ(Row(0), FrameRow('\xC9', '\xCD', 78, '\xBB'));
    EXPECT_EQ(Row(12), FrameRow('\xBA', ' ', 78, '\xBA'));
    EXPECT_EQ(Row(24), FrameRow('\xC8', '\xCD', 78, '\xBC'));
    EXPECT_EQ(screen.CursorRow(), 24);
    EXPECT_EQ(screen.CursorColumn(), 79);
    EXPECT_EQ(Attr(24, 79), 0x1E);
}

TEST_F(TextScreenTest, FrameStylesAndAnyOtherValue) {
    struct Case {
        int style;
        const char* corners;  // top-left, top-right, bottom-left, bottom-right, h, v
    } cases[] = {{1, "\xDA\xBF\xC0\xD9\xC4\xB3"},
                 {2, "\xD5\xB8\xD4\xBE\xCD\xB3"},
                 {4, "\xD6\xB7\xD3\xBD\xC4\xBA"},
                 {5, "++++-|"},
                 {0xB1, "\xB1\xB1\xB1\xB1\xB1\xB1"}};
    for (const Case& c : cases) {
        screen.DrawBox(2, 10, 5, 20, c.style);
        const std::string expected(c.corners);
        EXPECT_EQ(Row(2, 10, 10)[0], expected[0]) << c.style;
        EXPECT_EQ(Row(2, 20, 20)[0], expected[1]) << c.style;
        EXPECT_EQ(Row(5, 10, 10)[0], expected[2]) << c.style;
        EXPECT_EQ(Row(5, 20, 20)[0], expected[3]) << c.style;
        EXPECT_EQ(Row(2, 11, 19), std::string(9, expected[4])) << c.style;
        EXPECT_EQ(Row(3, 10, 10)[0], expected[5]) << c.style;
    }
    screen.DrawDivider(4, 10, 20, 3);
    EXPECT_EQ(Row(4, 10, 20), FrameRow('\xCC', '\xCD', 9, '\xB9'));
}

TEST_F(TextScreenTest, ScrollingMovesRowsAndBlanksTheRest) {
    for (int r = 0; r < 4; ++r) screen.PutTextAt(r, 0, std::string(1, static_cast<char>('a' + r)));
    screen.ScrollRegion(0, 0, 3, 0, 0, 1, 0x17);
    EXPECT_EQ(Row(0, 0, 0) + Row(1, 0, 0) + Row(2, 0, 0) + Row(3, 0, 0), "bcd ");
    EXPECT_EQ(Attr(3, 0), 0x17);
    screen.ScrollRegion(0, 0, 3, 0, 1, 2, 0x17);
    EXPECT_EQ(Row(0, 0, 0) + Row(1, 0, 0) + Row(2, 0, 0) + Row(3, 0, 0), "  bc");
    screen.ScrollRegion(0, 0, 3, 0, 0, 0, 0x17);
    EXPECT_EQ(Row(0, 0, 0) + Row(1, 0, 0) + Row(2, 0, 0) + Row(3, 0, 0), "    ");
}

TEST_F(TextScreenTest, CursorPositionIsRememberedAndRectanglesRoundTrip) {
    screen.SetCursor(7, 33);
    const int position = screen.SaveCursorPosition();
    screen.SetCursor(1, 1);
    screen.RestoreCursorPosition(0);
    EXPECT_EQ(screen.CursorRow(), 7);
    EXPECT_EQ(screen.CursorColumn(), 33);
    screen.SetCursor(0, 0);
    screen.RestoreCursorPosition(position);
    EXPECT_EQ(screen.CursorColumn(), 33);

    Fill('A', 0x1E);
    const auto before = Snapshot();
    screen.SaveScreen();
    screen.ClearScreen(0x00);
    screen.RestoreScreen();
    EXPECT_EQ(Snapshot(), before);
    // Writes that fall off the screen (the hidden cursor row 30) are dropped.
    screen.SetCursor(30, 0);
    screen.PutText("xyz", 0x4E);
    EXPECT_EQ(Snapshot(), before);
}

TEST(TextOps, TrimPadAndCentre) {
    std::string out;
    EXPECT_EQ(TrimText(" \t\r\n\v\f ", out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(TrimText("  a b \n", out), 3);
    EXPECT_EQ(out, "a b");
    PadText("  ab ", out, 5);
    EXPECT_EQ(out, "ab   ");
    PadText("abcdef", out, 3);
    EXPECT_EQ(out, "abcdef");
    CentreText("Prattvi", out, 22);
    EXPECT_EQ(out, std::string(7, ' ') + "Prattvi" + std::string(8, ' '));
}

TEST_F(TextScreenTest, ErrorToneSoundsTheSpeaker) {
    screen.ErrorTone();
    screen.ErrorTone();
    EXPECT_EQ(speaker.beeps, 2);
}

}  // namespace
}  // namespace veruda::textui
