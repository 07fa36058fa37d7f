// `veruda chart` without a file: text for a pipe, the PNG on standard output, and the
// refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../support/image_decoders.h"
#include "image/base64.h"
#include "image/frame_fit.h"
#include "shell/chart_command.h"
#include "shell/cli.h"
#include "support/command_runner.h"

namespace veruda::shell {
namespace {

using commandtest::Outcome;
using commandtest::ReadAll;

Outcome Chart(std::vector<std::string> extra) {
    setenv("TZ", "America/Chicago", 1);
    std::vector<std::string> args{"chart", "--place", "Prattville", "--date",
                                  "06-21", "--year",  "1994"};
    args.insert(args.end(), extra.begin(), extra.end());
    return commandtest::Run(args);
}

TEST(ChartCommand, TextForAPipeWithTheTextsOfTheChartAndNoColour) {
    const Outcome r = Chart({"--format", "text"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 25);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    // The texts `veruda events` gives for the day, and the chart's own.
    CommandOutput io;
    io.out = std::tmpfile();
    io.err = std::tmpfile();
    ASSERT_EQ(
        RunCommand({"events", "--place", "Prattville", "--date", "06-21", "--year", "1994"}, io),
        0);
    std::fclose(io.err);
    const std::string events = ReadAll(io.out);
    const std::size_t today = events.find("> 1994-06-21");
    ASSERT_NE(today, std::string::npos) << events;
    char sunrise[8], sunset[8], moonrise[8], moonset[8];
    ASSERT_EQ(std::sscanf(events.c_str() + today, "> 1994-06-21 %7s %7s %7s %7s", sunrise, sunset,
                          moonrise, moonset),
              4);
    const std::vector<std::string> shown{sunrise,
                                         sunset,
                                         moonrise,
                                         moonset,
                                         "am Tue Jun 21 pm",
                                         "Striped Bass",
                                         "Chart of Prattville Predictions { 1994 }"};
    for (const std::string& text : shown)
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

TEST(ChartCommand, PngToStandardOutput) {
    const Outcome r = Chart({"--png", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto image =
        bgi::testing::DecodePng(std::vector<std::uint8_t>(r.out.begin(), r.out.end()));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 480);
}

// The PNG that a sequence of kitty commands carries, its chunks joined.
std::optional<bgi::testing::DecodedImage> KittyPng(const std::string& bytes) {
    std::string payload;
    for (std::size_t at = 0; (at = bytes.find(';', at)) != std::string::npos;) {
        const std::size_t end = bytes.find("\x1b\\", at);
        if (end == std::string::npos) return std::nullopt;
        payload += bytes.substr(at + 1, end - at - 1);
        at = end;
    }
    const auto png = image::Base64Decode(payload);
    if (!png) return std::nullopt;
    return bgi::testing::DecodePng(*png);
}

TEST(ChartCommand, KittyGetsThePictureFittedHereWithItsOnePixelLines) {
    bgi::Framebuffer chart(640, 480);
    for (int y = 0; y < 480; ++y) chart.Set(321, y, 15);  // a one-pixel line
    // 80 x 25 cells of 8 x 17 pixels: the picture fits 24 rows, the prompt keeps the last.
    const terminal::TerminalWindow known{80, 25, 640, 425};
    const std::string sent = TerminalPicture(chart, terminal::PixelMethod::kKitty, known);
    EXPECT_EQ(sent.find("c="), std::string::npos) << "kitty must not scale it";
    const auto png = KittyPng(sent);
    ASSERT_TRUE(png.has_value());
    const bgi::Framebuffer fitted = image::FitFrame(chart, 640, 24 * 17);
    EXPECT_EQ(png->width, fitted.Width());
    EXPECT_EQ(png->height, fitted.Height());
    EXPECT_LE(png->height, 24 * 17);
    for (int y = 0; y < png->height; ++y) {
        bool lit = false;
        for (int x = 0; x < png->width && !lit; ++x) lit = png->rgb[3 * (y * png->width + x)] != 0;
        ASSERT_TRUE(lit) << "the line is lost in row " << y;
    }
    // With no pixel size the picture is fitted to assumed cells that kitty spreads it over.
    const std::string assumed = TerminalPicture(chart, terminal::PixelMethod::kKitty,
                                                terminal::TerminalWindow{80, 25, 0, 0});
    EXPECT_NE(assumed.find("c="), std::string::npos);
    EXPECT_NE(assumed.find("r="), std::string::npos);
    EXPECT_TRUE(KittyPng(assumed).has_value());
}

TEST(ChartCommand, RefusesWhatItCannotDo) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--format", "csv"},
          std::vector<std::string>{"--format", "text", "--png", "-"}}) {
        const Outcome r = Chart(extra);
        EXPECT_EQ(r.status, 2) << extra[0];
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("veruda: "), std::string::npos);
    }
}

}  // namespace
}  // namespace veruda::shell
