// Whole charts against reviewed golden images. With VERUDA_CHART_PNG_DIR set the charts are
// also written there as PNG files, for looking at them.
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "chart/render_chart.h"
#include "chart_fixture.h"
#include "image/png_writer.h"

namespace veruda::chart {
namespace {

struct GoldenCase {
    const char* file;
    const char* place;
    int month, day, lines;
    int mode;  // -1: the place's own
};

const GoldenCase kGoldenCases[] = {
    {"prattville_0621_480.png", "Prattville", 5, 21, 480, -1},
    {"prattville_0621_200.png", "Prattville", 5, 21, 200, -1},
    {"mobile_0621_480.png", "Mobile, Mobile River", 5, 21, 480, -1},
    {"mobile_0621_350.png", "Mobile, Mobile River", 5, 21, 350, -1},
    {"mobile_0621_480_mode2.png", "Mobile, Mobile River", 5, 21, 480, 2},
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.file;
}

// Palette indices of a 4-bit indexed PNG; empty when the file is missing or unreadable.
std::vector<std::uint8_t> ReadIndexedPng(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    for (std::size_t p = 0; p < indices.size(); ++p) {
        int found = -1;
        for (int c = 0; c < 16; ++c) {
            const bgi::Rgb& k = bgi::kPalette[static_cast<std::size_t>(c)];
            if (rgb[3 * p] == k.r && rgb[3 * p + 1] == k.g && rgb[3 * p + 2] == k.b) found = c;
        }
        if (found < 0) return {};
        indices[p] = static_cast<std::uint8_t>(found);
    }
    return indices;
}

class GoldenImage : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenImage, RenderedChartMatchesReviewedImage) {
    const GoldenCase& c = GetParam();
    places::Locations locations = testing::LocationsAt(c.place);
    ChartRequest request{{1994, c.month, c.day}, std::nullopt, c.lines};
    if (c.mode >= 0) request.mode = c.mode;
    platform::UsRuleLocalTime central(6, true);
    bgi::Framebuffer image;
    ASSERT_EQ(RenderChartImage(locations, request, central, image), "");
    ASSERT_EQ(image.Height(), c.lines);

    if (const char* dir = std::getenv("VERUDA_CHART_PNG_DIR")) {
        ASSERT_TRUE(image::WritePng(image, std::string(dir) + "/" + c.file));
    }

    const char* source = std::getenv("VERUDA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    int w = 0, h = 0;
    const std::string path = std::string(source) + "/tests/chart/golden/" + c.file;
    // A missing image is a failure, not a pass: write a new one with VERUDA_CHART_PNG_DIR and
    // review it before committing it.
    ASSERT_TRUE(std::filesystem::exists(path)) << "no golden image " << path;
    std::vector<std::uint8_t> golden = ReadIndexedPng(path, w, h);
    ASSERT_FALSE(golden.empty()) << path << " is not a PNG of the 16 colours";
    ASSERT_EQ(w, image.Width());
    ASSERT_EQ(h, image.Height());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.At(x, y) != golden[static_cast<std::size_t>(y) * w + x]) ++differing;
    EXPECT_EQ(differing, 0) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Charts, GoldenImage, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

}  // namespace
}  // namespace veruda::chart
