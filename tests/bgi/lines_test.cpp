// Lines, rectangles and pixels: the integer line algorithm, write modes, styles and widths.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bgi/graphics.h"
#include "test_support.h"

namespace veruda::bgi {
namespace {

using testing::LitPixels;
using testing::OpenScreen;
using testing::PixelSet;

struct Segment {
    int x1, y1, x2, y2;
};

const Segment kSegments[] = {
    {1, 79, 638, 79},      // the ruler line
    {240, 99, 240, 446},   // a midnight line
    {0, 0, 639, 479},      // the diagonal
    {10, 400, 630, 390},   // shallow, rising
    {300, 10, 310, 470},   // steep
    {5, 5, 5, 5},          // a single pixel
    {-50, 200, 700, 260},  // beyond both edges
    {600, 470, 20, 15},    // drawn right to left
};

TEST(Lines, XorTwiceGivesTheScreenBackInEveryStyle) {
    struct Style {
        int style;
        int thickness;
    };
    const Style styles[] = {{SolidLine, NormWidth},
                            {DashedLine, NormWidth},
                            {SolidLine, ThickWidth},
                            {DashedLine, ThickWidth},
                            {DottedLine, NormWidth}};
    Graphics g = OpenScreen();
    testing::FillRandom(g, 7);
    const Framebuffer before = g.framebuffer();
    g.setwritemode(XorPut);
    g.setcolor(LightMagenta);
    for (const Style& s : styles) {
        g.setlinestyle(s.style, 0, s.thickness);
        for (const Segment& l : kSegments) {
            g.line(l.x1, l.y1, l.x2, l.y2);
            EXPECT_NE(g.framebuffer(), before);
            g.line(l.x1, l.y1, l.x2, l.y2);
            ASSERT_EQ(g.framebuffer(), before) << "style " << s.style << " width " << s.thickness
                                               << " from " << l.x1 << "," << l.y1;
        }
    }
    // The same holds for a lineto path and a rectangle, corners included.
    for (int pass = 0; pass < 2; ++pass) {
        g.moveto(3, 300);
        g.lineto(100, 20);
        g.linerel(200, 0);
        g.lineto(639, 479);
        g.rectangle(20, 30, 200, 100);
    }
    EXPECT_EQ(g.framebuffer(), before);
}

TEST(Lines, SamePixelsInBothDirections) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(-20, 660);
    std::uniform_int_distribution<int> y(-20, 500);
    for (int n = 0; n < 200; ++n) {
        Segment l{x(random), y(random), x(random), y(random)};
        Graphics forward = OpenScreen();
        Graphics backward = OpenScreen();
        forward.setlinestyle(DashedLine, 0, NormWidth);
        backward.setlinestyle(DashedLine, 0, NormWidth);
        forward.line(l.x1, l.y1, l.x2, l.y2);
        backward.line(l.x2, l.y2, l.x1, l.y1);
        ASSERT_EQ(forward.framebuffer(), backward.framebuffer())
            << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
    }
}

TEST(Lines, IntegerAlgorithmIsPixelExact) {
    Graphics g = OpenScreen();
    g.line(0, 0, 5, 2);
    EXPECT_EQ(LitPixels(g.framebuffer()),
              (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    g.cleardevice();
    g.line(7, 10, 9, 4);  // steep: one pixel a row, both ends included
    EXPECT_EQ(LitPixels(g.framebuffer()),
              (PixelSet{{7, 10}, {7, 9}, {8, 8}, {8, 7}, {8, 6}, {9, 5}, {9, 4}}));
}

TEST(Lines, DashedIsFiveOnThreeOffFromTheLeftEnd) {
    Graphics g = OpenScreen();
    g.setcolor(LightCyan);
    g.setlinestyle(DashedLine, 0, NormWidth);
    g.line(26, 100, 2, 100);
    std::string row;
    for (int x = 0; x <= 28; ++x) row += g.getpixel(x, 100) ? '#' : '.';
    EXPECT_EQ(row, "..#####...#####...#####...#..");
    EXPECT_EQ(g.getpixel(2, 100), LightCyan);
}

TEST(Lines, UserPatternIsUsedBitByBit) {
    Graphics g = OpenScreen();
    g.setlinestyle(UserBitLine, 0xA000, NormWidth);  // 1010 0000 0000 0000
    g.line(0, 0, 17, 0);
    std::string row;
    for (int x = 0; x <= 17; ++x) row += g.getpixel(x, 0) ? '#' : '.';
    EXPECT_EQ(row, "#.#.............#.");
}

TEST(Lines, ThickLinesAreThreePixelsAcrossTheirDirection) {
    Graphics g = OpenScreen();
    g.setlinestyle(SolidLine, 0, ThickWidth);
    g.line(240, 99, 240, 120);  // vertical: widened left and right
    for (int y = 99; y <= 120; ++y) {
        EXPECT_TRUE(g.getpixel(239, y) && g.getpixel(240, y) && g.getpixel(241, y)) << y;
        EXPECT_FALSE(g.getpixel(238, y) || g.getpixel(242, y)) << y;
    }
    EXPECT_FALSE(g.getpixel(240, 98) || g.getpixel(240, 121));
    g.cleardevice();
    g.setlinestyle(DashedLine, 0, ThickWidth);
    g.line(10, 50, 17, 50);  // horizontal: widened up and down, dashes aligned in all three
    for (int y = 49; y <= 51; ++y) {
        std::string row;
        for (int x = 10; x <= 17; ++x) row += g.getpixel(x, y) ? '#' : '.';
        EXPECT_EQ(row, "#####...") << y;
    }
    EXPECT_EQ(LitPixels(g.framebuffer()).size(), 15u);
}

TEST(Lines, CopyModeOverwritesAndXorInverts) {
    Graphics g = OpenScreen();
    g.putpixel(10, 10, Blue);   // 0001
    g.putpixel(11, 10, White);  // 1111
    g.setcolor(Yellow);         // 1110
    g.line(10, 10, 11, 10);
    EXPECT_EQ(g.getpixel(10, 10), Yellow);
    EXPECT_EQ(g.getpixel(11, 10), Yellow);
    g.putpixel(10, 10, Blue);
    g.putpixel(11, 10, White);
    g.setwritemode(XorPut);
    g.line(10, 10, 11, 10);
    EXPECT_EQ(g.getpixel(10, 10), Blue ^ Yellow);
    EXPECT_EQ(g.getpixel(11, 10), White ^ Yellow);
}

TEST(Lines, LinetoAndLinerelMoveTheCurrentPosition) {
    Graphics g = OpenScreen();
    g.moveto(80, 300);
    g.linerel(40, 0);
    EXPECT_EQ(g.getx(), 120);
    EXPECT_EQ(g.gety(), 300);
    g.lineto(120, 310);
    EXPECT_EQ(g.gety(), 310);
    EXPECT_TRUE(g.getpixel(80, 300) && g.getpixel(120, 300) && g.getpixel(120, 310));
    // Extreme offsets are kept to the coordinate range instead of overflowing.
    g.linerel(2'000'000'000, 2'000'000'000);
    EXPECT_EQ(g.getx(), 32767);
    EXPECT_EQ(g.graphresult(), grOk);
}

TEST(Rectangle, OutlineOnlyEdgesIncluded) {
    Graphics g = OpenScreen();
    g.rectangle(0, 10, 639, 479);
    const Framebuffer& fb = g.framebuffer();
    EXPECT_EQ(LitPixels(fb).size(), 2u * 640 + 2u * (470 - 2));
    EXPECT_EQ(fb.At(0, 10), White);
    EXPECT_EQ(fb.At(639, 479), White);
    EXPECT_EQ(fb.At(320, 10), White);
    EXPECT_EQ(fb.At(0, 300), White);
    EXPECT_EQ(fb.At(1, 11), 0);
    EXPECT_EQ(fb.At(320, 9), 0);
}

TEST(Rectangle, TheUnionOfItsSidesEachPixelOnce) {
    // Copy mode: the rectangle has the pixels of its four sides drawn as lines; XOR mode on a
    // blank screen: the same pixels, each changed once (corners and thick overlaps included).
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(-30, 670);
    std::uniform_int_distribution<int> y(-30, 510);
    const int styles[][2] = {{SolidLine, NormWidth},
                             {SolidLine, ThickWidth},
                             {DashedLine, NormWidth},
                             {DottedLine, ThickWidth}};
    for (int n = 0; n < 120; ++n) {
        const int l = x(random), t = y(random), r = x(random), b = y(random);
        const int* style = styles[n % 4];
        Graphics sides = OpenScreen(), copy = OpenScreen(), xored = OpenScreen();
        for (Graphics* g : {&sides, &copy, &xored}) g->setlinestyle(style[0], 0, style[1]);
        sides.line(l, t, r, t);
        sides.line(r, t, r, b);
        sides.line(r, b, l, b);
        sides.line(l, b, l, t);
        copy.rectangle(l, t, r, b);
        xored.setwritemode(XorPut);
        xored.rectangle(l, t, r, b);
        ASSERT_EQ(copy.framebuffer(), sides.framebuffer()) << l << "," << t << " " << r << "," << b;
        ASSERT_EQ(xored.framebuffer(), copy.framebuffer()) << l << "," << t << " " << r << "," << b;
    }
}

TEST(Pixels, GetpixelAfterPutpixel) {
    Graphics g = OpenScreen(200);
    for (int c = 0; c < 16; ++c) {
        g.putpixel(c * 40, c * 12, c);
        EXPECT_EQ(g.getpixel(c * 40, c * 12), c);
    }
    g.setwritemode(XorPut);  // putpixel always sets the colour
    g.putpixel(5, 5, Red);
    g.putpixel(5, 5, Red);
    EXPECT_EQ(g.getpixel(5, 5), Red);
    // Off the screen: nothing happens and nothing is read.
    g.putpixel(-1, 0, White);
    g.putpixel(640, 0, White);
    g.putpixel(0, 200, White);
    EXPECT_EQ(g.getpixel(-1, 0), 0);
    EXPECT_EQ(g.getpixel(0, 200), 0);
    EXPECT_EQ(g.graphresult(), grOk);
}

}  // namespace
}  // namespace veruda::bgi
