// Text: fonts, sizes, widths and justification.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bgi/default_font.h"
#include "bgi/graphics.h"
#include "test_support.h"

namespace veruda::bgi {
namespace {

using testing::LitBox;
using testing::LitPixels;
using testing::OpenScreen;

TEST(DefaultFont, CoversPrintableAsciiAndTheVerticalLine) {
    std::set<std::vector<std::uint8_t>> shapes;
    for (int code = 33; code <= 126; ++code) {
        const std::uint8_t* rows = DefaultFontGlyph(static_cast<unsigned char>(code));
        ASSERT_NE(rows, nullptr) << code;
        std::vector<std::uint8_t> shape(rows, rows + 8);
        EXPECT_NE(shape, std::vector<std::uint8_t>(8, 0)) << "glyph " << code << " is blank";
        EXPECT_TRUE(shapes.insert(shape).second) << "glyph " << code << " repeats another";
    }
    const std::uint8_t* space = DefaultFontGlyph(' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(space, space + 8), std::vector<std::uint8_t>(8, 0));
    // Code page 437's vertical line runs through the whole cell so that lines of it join.
    const std::uint8_t* bar = DefaultFontGlyph(179);
    ASSERT_NE(bar, nullptr);
    for (int row = 0; row < 8; ++row) EXPECT_NE(bar[row], 0) << row;
    EXPECT_EQ(DefaultFontGlyph(200), nullptr);
}

TEST(DefaultFont, EightPixelsPerCharacterTimesTheSize) {
    Graphics g = OpenScreen();
    for (int size = 1; size <= 3; ++size) {
        g.settextstyle(DefaultFont, HorizDir, size);
        EXPECT_EQ(g.textwidth("Spanish Mackerel"), 16 * 8 * size);
        EXPECT_EQ(g.textheight("H"), 8 * size);
    }
    g.settextstyle(DefaultFont, HorizDir, 2);
    g.outtextxy(100, 100, "H");
    // The H of the font is columns 1 and 5 and the bar of row 3, each pixel doubled.
    EXPECT_EQ(LitBox(g.framebuffer()), (Rect{102, 100, 111, 113}));
}

TEST(StrokeFonts, ClassicSizes) {
    Graphics g = OpenScreen();
    struct Case {
        int font;
        int size;
        int height;
    };
    // Capitals of 21 pixels at size 4 for triplex and sans serif (28 with the descenders), a
    // third of that for the small font; the other sizes scale by 0.6, 2/3, 3/4 ... 4.
    const Case cases[] = {
        {TriplexFont, 4, 28},     {TriplexFont, 3, 21}, {SansSerifFont, 1, 17},
        {SansSerifFont, 10, 112}, {SmallFont, 4, 9},    {SmallFont, 10, 37},
    };
    for (const Case& c : cases) {
        g.settextstyle(c.font, HorizDir, c.size);
        EXPECT_EQ(g.textheight("H"), c.height) << c.font << " size " << c.size;
    }
    // A triplex title of size 4 is large but fits across the screen.
    g.settextstyle(TriplexFont, HorizDir, 4);
    int title = g.textwidth("Vantreel's Veruda' Prediction");
    EXPECT_GT(title, 400);
    EXPECT_LT(title, 640);
}

TEST(StrokeFonts, UserCharSizeScalesEachAxis) {
    Graphics g = OpenScreen(200);
    g.settextstyle(TriplexFont, HorizDir, 0);
    g.setusercharsize(1, 1, 1, 1);
    int width = g.textwidth("Veruda");
    int height = g.textheight("H");
    g.settextstyle(TriplexFont, HorizDir, 4);
    EXPECT_EQ(g.textwidth("Veruda"), width) << "factors 1:1 are the natural size, size 4";
    g.settextstyle(TriplexFont, HorizDir, 0);
    g.setusercharsize(2, 1, 1, 4);
    EXPECT_NEAR(g.textwidth("Veruda"), 2 * width, 1);
    EXPECT_EQ(g.textheight("H"), height / 4);
}

TEST(StrokeFonts, LegendBodyFontWidthOfTheLongestName) {
    // The legend places its names at 636 - textwidth("Spanish Mackerel") in the body font.
    Graphics small = OpenScreen(200);
    small.settextstyle(SmallFont, HorizDir, 0);
    small.setusercharsize(1, 1, 3, 4);
    EXPECT_EQ(small.textwidth("Spanish Mackerel"), 91);
    Graphics vga = OpenScreen(480);
    vga.settextstyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(vga.textwidth("Spanish Mackerel"), 128);
}

TEST(StrokeFonts, DrawnTextStaysInsideItsWidthAndHangsFromItsY) {
    struct Case {
        int font;
        int size;
    };
    const Case cases[] = {{TriplexFont, 4}, {SmallFont, 4}, {SansSerifFont, 1}, {SansSerifFont, 4}};
    for (const Case& c : cases) {
        Graphics g = OpenScreen();
        g.settextstyle(c.font, HorizDir, c.size);
        g.settextjustify(LeftText, TopText);
        g.outtextxy(50, 200, "HELLO Hunters");
        Rect box = LitBox(g.framebuffer());
        EXPECT_EQ(box.top, 200) << "the capitals start at y, font " << c.font;
        EXPECT_GE(box.left, 50);
        EXPECT_LE(box.right, 50 + g.textwidth("HELLO Hunters"));
        EXPECT_LT(box.bottom, 200 + g.textheight("H"));
    }
}

TEST(Justification, PlacesTheTextBoxAroundThePoint) {
    struct Case {
        int horizontal;
        int vertical;
        Rect expected;  // of "HH" in the default font at (300, 100): glyph columns 1-5, rows 0-6
    };
    const Case cases[] = {
        {LeftText, TopText, {301, 100, 313, 106}},    {CenterText, TopText, {293, 100, 305, 106}},
        {RightText, TopText, {285, 100, 297, 106}},   {LeftText, BottomText, {301, 93, 313, 99}},
        {LeftText, VCenterText, {301, 96, 313, 102}},
    };
    for (const Case& c : cases) {
        Graphics g = OpenScreen();
        g.settextjustify(c.horizontal, c.vertical);
        g.outtextxy(300, 100, "HH");
        EXPECT_EQ(LitBox(g.framebuffer()), c.expected) << c.horizontal << "/" << c.vertical;
    }
}

TEST(Justification, CentredStrokeTextIsBalancedAroundX) {
    Graphics g = OpenScreen();
    g.settextstyle(SansSerifFont, HorizDir, 4);
    g.settextjustify(CenterText, TopText);
    g.outtextxy(320, 16, "OHO");
    Rect box = LitBox(g.framebuffer());
    EXPECT_EQ(box.top, 16);
    EXPECT_LE(std::abs((box.left + box.right) / 2 - 320), 1);
}

TEST(Text, WorkingFitsTheBoxThatErasesIt) {
    // The blinking "Working" text, centred at (max x - 34, 18), is erased by a bar from
    // (max x - 66, 18) to (max x - 2, 25); erasing must give the screen back.
    Graphics g = OpenScreen();
    g.settextjustify(CenterText, TopText);
    g.setfillstyle(EmptyFill, Black);
    const Framebuffer before = g.framebuffer();
    g.setcolor(White);
    g.outtextxy(g.getmaxx() - 34, 18, "Working");
    Rect box = LitBox(g.framebuffer());
    EXPECT_GE(box.left, g.getmaxx() - 66);
    EXPECT_LE(box.right, g.getmaxx() - 2);
    EXPECT_GE(box.top, 18);
    EXPECT_LE(box.bottom, 25);
    g.bar(g.getmaxx() - 66, 18, g.getmaxx() - 2, 25);
    EXPECT_EQ(g.framebuffer(), before);
}

TEST(Text, StrokeFontsDrawTheVerticalLineAndSkipUnknownCodes) {
    Graphics g = OpenScreen(200);
    g.settextstyle(SmallFont, HorizDir, 0);
    g.setusercharsize(3, 2, 3, 4);
    EXPECT_EQ(g.textwidth("\xB3"), g.textwidth("|"));
    EXPECT_EQ(g.textwidth("\x01"), g.textwidth(" "));
    g.outtextxy(100, 100, "\xB3");
    EXPECT_FALSE(LitPixels(g.framebuffer()).empty());
}

TEST(Text, TextOffTheScreenIsClipped) {
    Graphics g = OpenScreen();
    g.settextjustify(CenterText, TopText);
    g.outtextxy(-20, 5, "Rise");
    g.outtextxy(636, 475, "Set of the sun");
    g.settextstyle(TriplexFont, HorizDir, 10);
    g.outtextxy(32767, -32768, "far away");
    g.outtextxy(-1'000'000'000, 1'000'000'000, "farther");
    Rect box = LitBox(g.framebuffer());
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.bottom, 479);
    EXPECT_EQ(g.graphresult(), grOk);
}

}  // namespace
}  // namespace veruda::bgi

namespace veruda::bgi {
namespace {

TEST(TextLog, KeepsEachVisibleTextWithItsBoxColourAndAlignment) {
    Graphics g = testing::OpenScreen();
    g.setcolor(Yellow);
    g.settextjustify(CenterText, TopText);
    g.outtextxy(320, 40, "Status");  // 48 x 8 pixels centred on 320
    g.setcolor(LightGreen);
    g.settextjustify(LeftText, TopText);
    g.outtextxy(4, 70, "Best");
    g.outtextxy(4, 70, "Best");    // the same text again is one text
    g.outtextxy(100, 100, "   ");  // blanks are no text
    ASSERT_EQ(g.texts().size(), 2u);
    EXPECT_EQ(g.texts()[0], (platform::GraphicsText{296, 40, 343, 47, Yellow, "Status"}));
    EXPECT_EQ(g.texts()[1], (platform::GraphicsText{4, 70, 35, 77, LightGreen, "Best",
                                                    platform::TextAlign::kLeft}));
    // A bar over the middle of a text erases it from the log as from the screen; one that
    // only touches its edge does not.
    g.bar(0, 42, 639, 60);
    ASSERT_EQ(g.texts().size(), 1u);
    EXPECT_EQ(g.texts()[0].text, "Best");
    g.bar(30, 60, 40, 90);
    EXPECT_EQ(g.texts().size(), 1u);
    g.cleardevice();
    EXPECT_TRUE(g.texts().empty());
}

}  // namespace
}  // namespace veruda::bgi
