// The encoded forms of the framebuffer: PNG, sixel, kitty, iTerm2 and half blocks, each decoded
// back and compared with the pixels it came from.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../bgi/test_support.h"
#include "image/base64.h"
#include "image/half_blocks.h"
#include "image/iterm_encoder.h"
#include "image/kitty_encoder.h"
#include "image/png_writer.h"
#include "image/sixel_encoder.h"
#include "support/image_decoders.h"

namespace veruda::image {
namespace {

using namespace bgi;
using namespace bgi::testing;

using testing::DecodePng;
using testing::DecodeSixel;
using testing::OpenScreen;

Graphics SceneScreen(int lines = 480) {
    Graphics g = OpenScreen(lines);
    testing::DrawScene(g);
    return g;
}

void ExpectPngShows(const std::vector<std::uint8_t>& png, const Framebuffer& fb, const Rect& area) {
    auto image = DecodePng(png);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, area.Width());
    EXPECT_EQ(image->height, area.Height());
    EXPECT_TRUE(image->rgb == ToRgb(fb, area));
}

TEST(Png, DecodesToTheFramebufferInThePaletteColours) {
    Graphics g = OpenScreen(350);
    testing::FillRandom(g, 5);
    ExpectPngShows(EncodePng(g.framebuffer()), g.framebuffer(), g.framebuffer().Bounds());
    // An odd width packs its last pixel alone.
    Rect part{3, 7, 103, 20};
    ExpectPngShows(EncodePng(g.framebuffer(), part), g.framebuffer(), part);
    EXPECT_TRUE(EncodePng(g.framebuffer(), Rect{700, 0, 800, 10}).empty());
}

TEST(Png, PaletteIsTheClassicSixteenColours) {
    EXPECT_EQ(kPalette[Brown].r, 0xAA);
    EXPECT_EQ(kPalette[Brown].g, 0x55);
    EXPECT_EQ(kPalette[Brown].b, 0x00);
    EXPECT_EQ(kPalette[Blue].b, 0xAA);
    EXPECT_EQ(kPalette[LightGray].g, 0xAA);
    EXPECT_EQ(kPalette[DarkGray].r, 0x55);
    EXPECT_EQ(kPalette[Yellow].b, 0x55);
    Graphics g = OpenScreen(200);
    for (int c = 0; c < 16; ++c) g.putpixel(c, 0, c);
    auto image = DecodePng(EncodePng(g.framebuffer(), Rect{0, 0, 15, 0}));
    ASSERT_TRUE(image.has_value());
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(image->rgb[3 * c], kPalette[c].r);
        EXPECT_EQ(image->rgb[3 * c + 1], kPalette[c].g);
        EXPECT_EQ(image->rgb[3 * c + 2], kPalette[c].b);
    }
}

TEST(Png, WritesAFileOrSaysWhyNot) {
    Graphics g = SceneScreen();
    std::string path = ::testing::TempDir() + "bgi_png_test.png";
    std::string error;
    ASSERT_TRUE(WritePng(g.framebuffer(), path, &error)) << error;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::uint8_t> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    std::remove(path.c_str());
    ExpectPngShows(bytes, g.framebuffer(), g.framebuffer().Bounds());

    EXPECT_FALSE(WritePng(g.framebuffer(), ::testing::TempDir() + "no/such/dir/x.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WritePng(Framebuffer(), path, &error));
}

void ExpectSixelShows(const std::string& sixel, const Framebuffer& fb, const Rect& area) {
    auto image = DecodeSixel(sixel);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, area.Width());
    ASSERT_EQ(image->height, area.Height());
    for (int c = 0; c < 16; ++c) {
        auto expected =
            std::array<int, 3>{(kPalette[c].r * 100 + 127) / 255, (kPalette[c].g * 100 + 127) / 255,
                               (kPalette[c].b * 100 + 127) / 255};
        EXPECT_EQ(image->registers[c], expected) << c;
    }
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            ASSERT_EQ(image->At(x, y), fb.At(area.left + x, area.top + y)) << x << "," << y;
}

TEST(Sixel, DecodesBackToEveryPixel) {
    Graphics scene = SceneScreen();
    ExpectSixelShows(EncodeSixel(scene.framebuffer()), scene.framebuffer(),
                     scene.framebuffer().Bounds());
    Graphics noise = OpenScreen(200);
    testing::FillRandom(noise, 9);
    ExpectSixelShows(EncodeSixel(noise.framebuffer()), noise.framebuffer(),
                     noise.framebuffer().Bounds());
    // A changed rectangle whose height is not a whole number of six-row bands.
    Rect part{573, 18, 637, 25};
    ExpectSixelShows(EncodeSixel(scene.framebuffer(), part), scene.framebuffer(), part);
}

TEST(Sixel, RunsAreCompressed) {
    Graphics g = OpenScreen();
    std::string sixel = EncodeSixel(g.framebuffer());  // all black
    EXPECT_NE(sixel.find("!640~"), std::string::npos);
    EXPECT_LT(sixel.size(), 2000u);
    EXPECT_TRUE(EncodeSixel(g.framebuffer(), Rect{}).empty());
}

// The commands of a kitty transmission: control keys and payload of each.
struct KittyCommand {
    std::string keys;
    std::string payload;
};

std::vector<KittyCommand> SplitKitty(const std::string& s) {
    std::vector<KittyCommand> commands;
    std::size_t at = 0;
    while (at < s.size()) {
        EXPECT_EQ(s.compare(at, 3, "\x1b_G"), 0);
        std::size_t end = s.find("\x1b\\", at);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos) break;
        std::string body = s.substr(at + 3, end - at - 3);
        std::size_t semi = body.find(';');
        commands.push_back(
            {body.substr(0, semi), semi == std::string::npos ? "" : body.substr(semi + 1)});
        at = end + 2;
    }
    return commands;
}

std::vector<std::uint8_t> KittyPayload(const std::vector<KittyCommand>& commands) {
    std::string data;
    for (const KittyCommand& c : commands) data += c.payload;
    auto bytes = Base64Decode(data);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

TEST(Kitty, ChunkedPngTransmission) {
    Graphics g = OpenScreen();
    testing::FillRandom(g, 21);  // large enough for many chunks
    KittyOptions options;
    options.imageId = 7;
    options.placementId = 3;
    options.columns = 80;
    options.rows = 24;
    auto commands = SplitKitty(EncodeKitty(g.framebuffer(), options));
    ASSERT_GT(commands.size(), 2u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const KittyCommand& c = commands[i];
        EXPECT_LE(c.payload.size(), kKittyChunkSize);
        bool last = i + 1 == commands.size();
        if (!last) {
            EXPECT_EQ(c.payload.size() % 4, 0u) << "only the last chunk may be padded";
        }
        if (i == 0) {
            for (const char* key : {"a=T", "f=100", "i=7", "p=3", "c=80", "r=24", "q=2", "m=1"})
                EXPECT_NE(("," + c.keys + ",").find(std::string(",") + key + ","),
                          std::string::npos)
                    << key << " in " << c.keys;
        } else {
            EXPECT_EQ(c.keys, last ? "m=0" : "m=1");
        }
    }
    ExpectPngShows(KittyPayload(commands), g.framebuffer(), g.framebuffer().Bounds());
}

TEST(Kitty, RawRgbCarriesItsSize) {
    Graphics g = SceneScreen(200);
    KittyOptions options;
    options.format = KittyFormat::Rgb;
    auto commands = SplitKitty(EncodeKitty(g.framebuffer(), options));
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(commands[0].keys.find("f=24,s=640,v=200"), std::string::npos) << commands[0].keys;
    EXPECT_EQ(commands.back().keys.substr(commands.back().keys.size() - 3), "m=0");
    EXPECT_TRUE(KittyPayload(commands) == ToRgb(g.framebuffer(), g.framebuffer().Bounds()));
}

TEST(Kitty, SmallImageIsOneCommand) {
    Graphics g = OpenScreen(200);  // black compresses to a few hundred bytes
    auto commands = SplitKitty(EncodeKitty(g.framebuffer(), {}));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NE(commands[0].keys.find("m=0"), std::string::npos);
}

TEST(Kitty, RegionUpdateEditsTheShownImage) {
    Graphics g = SceneScreen();
    Rect part{573, 18, 637, 25};
    auto commands = SplitKitty(EncodeKittyRegion(g.framebuffer(), part, 7));
    ASSERT_EQ(commands.size(), 1u);
    for (const char* key : {"a=f", "i=7", "r=1", "x=573", "y=18", "s=65", "v=8", "f=24"})
        EXPECT_NE(("," + commands[0].keys + ",").find(std::string(",") + key + ","),
                  std::string::npos)
            << key;
    EXPECT_TRUE(KittyPayload(commands) == ToRgb(g.framebuffer(), part));
    EXPECT_TRUE(EncodeKittyRegion(g.framebuffer(), Rect{}, 7).empty());
}

TEST(Iterm, InlinePngWithItsSize) {
    Graphics g = SceneScreen(350);
    ItermOptions options;
    options.width = "100%";
    options.preserveAspectRatio = false;
    std::string s = EncodeIterm(g.framebuffer(), options);
    const std::string prefix = "\x1b]1337;File=inline=1;size=";
    ASSERT_EQ(s.compare(0, prefix.size(), prefix), 0);
    ASSERT_EQ(s.back(), '\a');
    std::size_t colon = s.find(':');
    ASSERT_NE(colon, std::string::npos);
    std::string keys = s.substr(0, colon);
    EXPECT_NE(keys.find(";width=100%;height=auto;preserveAspectRatio=0"), std::string::npos);
    auto png = Base64Decode(s.substr(colon + 1, s.size() - colon - 2));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(keys.substr(prefix.size(), keys.find(';', prefix.size()) - prefix.size()),
              std::to_string(png->size()));
    ExpectPngShows(*png, g.framebuffer(), g.framebuffer().Bounds());
}

TEST(HalfBlocks, OneCellPerTwoPixelsAtFullSize) {
    Graphics g = OpenScreen(200);
    testing::FillRandom(g, 2);
    HalfBlockGrid grid = RenderHalfBlocks(g.framebuffer(), 640, 100);
    ASSERT_EQ(grid.cells.size(), 640u * 100u);
    for (int row = 0; row < 100; ++row) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(grid.At(x, row).upper, g.getpixel(x, 2 * row));
            ASSERT_EQ(grid.At(x, row).lower, g.getpixel(x, 2 * row + 1));
        }
    }
}

TEST(HalfBlocks, ThinLinesSurviveShrinking) {
    Graphics g = OpenScreen();
    g.setcolor(Yellow);
    g.line(1, 79, 638, 79);  // one pixel high, in a box of 10
    g.setcolor(White);
    g.line(240, 99, 240, 446);  // one pixel wide, in a box of 8
    HalfBlockGrid grid = RenderHalfBlocks(g.framebuffer(), 80, 24);
    ASSERT_EQ(grid.columns, 80);
    ASSERT_EQ(grid.rows, 24);
    // Row 79 of 480 falls in half row 7 of 48: the lower half of cell row 3.
    for (int column = 1; column < 79; ++column) EXPECT_EQ(grid.At(column, 3).lower, Yellow);
    EXPECT_EQ(grid.At(30, 10).upper, White);
    EXPECT_EQ(grid.At(31, 10).upper, Black);
    EXPECT_EQ(grid.At(5, 20).upper, Black);
}

TEST(HalfBlocks, GridLargerThanTheImageAndEmptyGrids) {
    Graphics g = OpenScreen(200);
    g.putpixel(639, 199, LightGreen);
    HalfBlockGrid big = RenderHalfBlocks(g.framebuffer(), 1000, 150);
    EXPECT_EQ(big.At(999, 149).lower, LightGreen);
    EXPECT_TRUE(RenderHalfBlocks(g.framebuffer(), 0, 10).cells.empty());
    EXPECT_TRUE(RenderHalfBlocks(Framebuffer(), 80, 24).cells.empty());
}

TEST(ChangedRect, BoundsTheDifference) {
    Graphics g = SceneScreen();
    const Framebuffer before = g.framebuffer();
    EXPECT_FALSE(ChangedRect(before, g.framebuffer()).has_value());
    g.setwritemode(XorPut);
    g.setcolor(White);
    g.line(637, 71, 637, 446);  // a chart cursor line
    g.putpixel(600, 20, LightRed);
    EXPECT_EQ(ChangedRect(before, g.framebuffer()), (Rect{600, 20, 637, 446}));
    EXPECT_EQ(ChangedRect(Framebuffer(640, 200), before), before.Bounds());
}

TEST(Base64, StandardVectorsAndRefusals) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(Base64Encode(bytes), encoded);
        EXPECT_EQ(Base64Decode(encoded), bytes);
    }
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "=Zm9"})
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

}  // namespace
}  // namespace veruda::image
