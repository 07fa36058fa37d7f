#pragma once
// Helpers of the graphics kernel tests: an opened screen, pixel sets and test images.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bgi/framebuffer.h"
#include "bgi/graphics.h"
#include "bgi/palette.h"

namespace veruda::bgi::testing {

// A kernel with every linked driver and font registered and the screen of that many lines open.
inline Graphics OpenScreen(int lines = 480) {
    Graphics g(AdapterForLines(lines));
    g.registerfarbgidriver(LinkedDriver::EgaVga);
    g.registerfarbgidriver(LinkedDriver::Cga);
    g.registerfarbgifont(LinkedFont::Triplex);
    g.registerfarbgifont(LinkedFont::Small);
    g.registerfarbgifont(LinkedFont::SansSerif);
    int driver = Detect;
    int mode = 0;
    g.initgraph(driver, mode, "");
    return g;
}

using PixelSet = std::set<std::pair<int, int>>;

// Pixels that differ from colour 0.
inline PixelSet LitPixels(const Framebuffer& fb) {
    PixelSet set;
    for (int y = 0; y < fb.Height(); ++y)
        for (int x = 0; x < fb.Width(); ++x)
            if (fb.At(x, y) != 0) set.insert({x, y});
    return set;
}

// The box holding every lit pixel.
inline Rect LitBox(const Framebuffer& fb) {
    Rect box{fb.Width(), fb.Height(), -1, -1};
    for (auto [x, y] : LitPixels(fb)) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

// Every pixel in a random colour: the worst case for the encoders.
inline void FillRandom(Graphics& g, unsigned seed) {
    std::mt19937 random(seed);
    for (int y = 0; y <= g.getmaxy(); ++y)
        for (int x = 0; x <= g.getmaxx(); ++x) g.putpixel(x, y, static_cast<int>(random() % 16));
}

// Something like a chart: bars, lines, dashes and text on black.
inline void DrawScene(Graphics& g) {
    g.setfillstyle(SolidFill, Blue);
    g.bar(100, 200, 300, 400);
    g.setcolor(Yellow);
    g.line(1, 79, g.getmaxx() - 1, 79);
    g.setlinestyle(DashedLine, 0, NormWidth);
    g.setcolor(LightCyan);
    g.line(2, 263, g.getmaxx() - 1, 263);
    g.setlinestyle(SolidLine, 0, ThickWidth);
    g.setcolor(White);
    g.line(240, 99, 240, 446);
    g.setlinestyle(SolidLine, 0, NormWidth);
    g.setwritemode(XorPut);
    g.setcolor(LightMagenta);
    g.moveto(0, g.getmaxy());
    for (int x = 0; x <= g.getmaxx(); x += 7) g.lineto(x, 150 + (x * 37) % 200);
    g.setwritemode(CopyPut);
    g.settextjustify(CenterText, TopText);
    g.settextstyle(TriplexFont, HorizDir, 4);
    g.setcolor(White);
    g.outtextxy(320, 16, "Vantreel's Veruda' Prediction");
    g.settextstyle(DefaultFont, HorizDir, 1);
    g.setcolor(LightRed);
    g.outtextxy(320, 49, "Performing Astronomy Calculations ...");
}

}  // namespace veruda::bgi::testing
