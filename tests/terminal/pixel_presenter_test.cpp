/*
 * Pins the exact bytes sent to ask a terminal what it can draw, the case-sensitive spelling of the
 * method names, and the wrapping that carries a sequence through tmux.
 */
#include "terminal/pixel_presenter.h"

#include <gtest/gtest.h>

namespace veruda::terminal {
namespace {

TEST(PixelPresenter, DetectionQueries) {
    const std::string queries = DetectionQueries();
    EXPECT_EQ(queries.rfind("\x1b_G", 0), 0u);
    EXPECT_EQ(queries.substr(queries.size() - 3), "\x1b[c");
    // With the method forced the window size is still asked.
    EXPECT_EQ(DetectionQueries(true), "\x1b[14t\x1b[c");
}

TEST(PixelPresenter, SettingsAndPassthrough) {
    EXPECT_EQ(ParsePixelMethod("sixel"), PixelMethod::kSixel);
    EXPECT_EQ(ParsePixelMethod("blocks"), PixelMethod::kBlocks);
    EXPECT_EQ(ParsePixelMethod("text"), PixelMethod::kText);
    EXPECT_FALSE(ParsePixelMethod("Sixel").has_value());
    EXPECT_EQ(TmuxPassthrough("\x1b[Hx\x1b\\"), "\x1bPtmux;\x1b\x1b[Hx\x1b\x1b\\\x1b\\");
}

}  // namespace
}  // namespace veruda::terminal
