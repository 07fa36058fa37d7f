// Fitting a frame into a window: shape kept, whole factors up, and on the way down no lit
// pixel lost (no row or column dropped) and nothing lit made up.
#include "image/frame_fit.h"

#include <gtest/gtest.h>

#include <random>

namespace veruda::image {
namespace {

TEST(FrameFit, SizesKeepTheShape) {
    struct Case {
        int width, height, fittedWidth, fittedHeight;
    } cases[] = {
        {640, 408, 544, 408},                            // 640 x 425 pixels less a row of 17
        {640, 400, 533, 400},    {1000, 720, 640, 480},  // fits: as it is
        {1280, 960, 1280, 960},                          // twice
        {2000, 1200, 1280, 960}, {0, 0, 640, 480},       // unknown
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        FittedSize(640, 480, c.width, c.height, w, h);
        EXPECT_EQ(w, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.fittedHeight) << c.width << "x" << c.height;
    }
}

TEST(FrameFit, ShrinkingLosesNoLitPixelAndInventsNone) {
    std::mt19937 random(3);
    bgi::Framebuffer frame(640, 480);
    // Sparse single pixels, the ruler's row and a cursor column: one pixel wide each.
    for (int n = 0; n < 3000; ++n)
        frame.Set(static_cast<int>(random() % 640), static_cast<int>(random() % 480),
                  static_cast<std::uint8_t>(1 + random() % 15));
    for (int x = 1; x < 639; ++x) frame.Set(x, 79, 14);
    for (int y = 79; y <= 446; ++y) frame.Set(311, y, 15);
    for (const auto& [windowWidth, windowHeight] :
         {std::pair{640, 408}, std::pair{533, 400}, std::pair{320, 240}, std::pair{200, 150}}) {
        int width = 0, height = 0;
        FittedSize(640, 480, windowWidth, windowHeight, width, height);
        const bgi::Framebuffer fitted = FitFrame(frame, windowWidth, windowHeight);
        ASSERT_EQ(fitted.Width(), width);
        ASSERT_EQ(fitted.Height(), height);
        // The shrunk pixel of each source pixel: the one its middle falls in.
        auto target = [](int s, int source, int fittedSize) {
            return static_cast<int>((2LL * s + 1) * fittedSize / (2LL * source));
        };
        std::vector<bool> lit(static_cast<std::size_t>(width) * height, false);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (frame.At(x, y) != 0)
                    lit[static_cast<std::size_t>(target(y, 480, height)) * width +
                        target(x, 640, width)] = true;
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                wrong += lit[static_cast<std::size_t>(y) * width + x] != (fitted.At(x, y) != 0);
        EXPECT_EQ(wrong, 0) << width << "x" << height;
        EXPECT_LT(fitted.At(0, 0), kFitColours);
    }
    // Enlarged by whole factors: each pixel becomes a square of its own colour.
    const bgi::Framebuffer twice = FitFrame(frame, 1300, 1000);
    ASSERT_EQ(twice.Width(), 1280);
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 1280; x += 5) ASSERT_EQ(twice.At(x, y), frame.At(x / 2, y / 2));
}

}  // namespace
}  // namespace veruda::image
