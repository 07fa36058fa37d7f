#include "terminal/pixel_presenter.h"

#include <gtest/gtest.h>

namespace veruda::terminal {
namespace {

TEST(PixelPresenter, DetectionRepliesChooseTheMethod) {
    struct Case {
        const char* replies;
        std::optional<PixelMethod> method;
        bool complete;
    } cases[] = {
        {"\x1b[?62;4;6;22c", PixelMethod::kSixel, true},
        {"\x1b[?64;1;2;6;9;15;18;21;22c", std::nullopt, true},  // 64 is not 4
        {"\x1b[?4c", PixelMethod::kSixel, true},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", PixelMethod::kKitty, true},
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", PixelMethod::kKitty, true},
        {"\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?1;2c", std::nullopt, true},
        {"\x1b[4;600;800t\x1b[?62;4", std::nullopt, false},  // not yet complete
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        bool complete = !c.complete;
        EXPECT_EQ(ParseDetectionReplies(c.replies, &complete), c.method) << c.replies + 1;
        EXPECT_EQ(complete, c.complete) << c.replies + 1;
    }
    const std::string queries = DetectionQueries();
    EXPECT_EQ(queries.rfind("\x1b_G", 0), 0u);
    EXPECT_EQ(queries.substr(queries.size() - 3), "\x1b[c");
}

TEST(PixelPresenter, SettingsSizesAndPassthrough) {
    EXPECT_EQ(ParsePixelMethod("sixel"), PixelMethod::kSixel);
    EXPECT_EQ(ParsePixelMethod("blocks"), PixelMethod::kBlocks);
    EXPECT_FALSE(ParsePixelMethod("Sixel").has_value());
    int w = 0, h = 0;
    EXPECT_TRUE(ParseWindowPixels("\x1b[?62c\x1b[4;400;640t", w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    EXPECT_FALSE(ParseWindowPixels("\x1b[4;0;0t", w, h));
    EXPECT_EQ(TmuxPassthrough("\x1b[Hx\x1b\\"), "\x1bPtmux;\x1b\x1b[Hx\x1b\x1b\\\x1b\\");
}

TEST(PixelPresenter, FramesFitTheWindowAndStartAtHome) {
    bgi::Framebuffer frame(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            frame.Set(x, y, static_cast<std::uint8_t>((x / 40 + y / 40) % 16));
    const bgi::Framebuffer fitted = FitWithin(frame, 640, 400);
    EXPECT_EQ(fitted.Width(), 533);
    EXPECT_EQ(fitted.Height(), 400);
    EXPECT_EQ(fitted.At(0, 0), frame.At(0, 0));
    EXPECT_EQ(FitWithin(frame, 0, 0), frame);
    EXPECT_EQ(FitWithin(frame, 1000, 1000), frame);

    const std::string sixel = EncodeFrame(PixelMethod::kSixel, frame, 80, 25, 640, 400);
    EXPECT_EQ(sixel.rfind("\x1b[H\x1bP", 0), 0u);
    const std::string kitty = EncodeFrame(PixelMethod::kKitty, frame, 80, 25, 0, 0);
    EXPECT_EQ(kitty.rfind("\x1b[H\x1b_G", 0), 0u);
    EXPECT_NE(kitty.find("c=80"), std::string::npos);
    EXPECT_NE(kitty.find("r=25"), std::string::npos);
    const std::string iterm = EncodeFrame(PixelMethod::kIterm, frame, 80, 25, 0, 0);
    EXPECT_EQ(iterm.rfind("\x1b[H\x1b]1337;File=", 0), 0u);
    EXPECT_TRUE(EncodeFrame(PixelMethod::kBlocks, frame, 80, 25, 0, 0).empty());
}

}  // namespace
}  // namespace veruda::terminal

namespace veruda::terminal {
namespace {

TEST(PixelPresenter, SixelUpdatesSendOnlyTheChangedCells) {
    bgi::Framebuffer before(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            before.Set(x, y, static_cast<std::uint8_t>((x * 7 + y * 13) % 16));
    bgi::Framebuffer after = before;
    for (int y = 100; y < 110; ++y)
        for (int x = 203; x < 230; ++x) after.Set(x, y, 14);
    // Cells of 10 x 20 pixels on a window of 1000 x 600 (100 x 30 cells).
    const std::string update = EncodeSixelUpdate(before, after, 100, 30, 1000, 600);
    ASSERT_FALSE(update.empty());
    EXPECT_EQ(update.rfind("\x1b[6;21H\x1bP", 0), 0u);  // row 100 is in cell row 5, x 200 in 20
    EXPECT_LT(update.size(),
              EncodeFrame(PixelMethod::kSixel, after, 100, 30, 1000, 600).size() / 100);
    // Nothing to send, or no known cell size, or a frame that would be scaled: a whole frame.
    EXPECT_TRUE(EncodeSixelUpdate(after, after, 100, 30, 1000, 600).empty());
    EXPECT_TRUE(EncodeSixelUpdate(before, after, 100, 30, 0, 0).empty());
    EXPECT_TRUE(EncodeSixelUpdate(before, after, 80, 25, 640, 400).empty());
}

}  // namespace
}  // namespace veruda::terminal
