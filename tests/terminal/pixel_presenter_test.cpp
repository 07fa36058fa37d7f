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
    // With the method forced the window size is still asked.
    EXPECT_EQ(DetectionQueries(true), "\x1b[14t\x1b[c");
}

TEST(PixelPresenter, SettingsSizesAndPassthrough) {
    EXPECT_EQ(ParsePixelMethod("sixel"), PixelMethod::kSixel);
    EXPECT_EQ(ParsePixelMethod("blocks"), PixelMethod::kBlocks);
    EXPECT_EQ(ParsePixelMethod("text"), PixelMethod::kText);
    EXPECT_FALSE(ParsePixelMethod("Sixel").has_value());
    int w = 0, h = 0;
    EXPECT_TRUE(ParseWindowPixels("\x1b[?62c\x1b[4;400;640t", w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    EXPECT_FALSE(ParseWindowPixels("\x1b[4;0;0t", w, h));
    EXPECT_EQ(TmuxPassthrough("\x1b[Hx\x1b\\"), "\x1bPtmux;\x1b\x1b[Hx\x1b\x1b\\\x1b\\");
}

}  // namespace
}  // namespace veruda::terminal
