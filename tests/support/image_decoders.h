#pragma once
// Decoders of the encoded images for tests: PNG through libpng, sixel by a small parser of
// its own.
#include <png.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace veruda::bgi::testing {

// A PNG decoded to RGB triples through libpng; nothing when libpng refuses it.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

inline std::optional<DecodedImage> DecodePng(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// A sixel image decoded to colour registers, and the RGB (in percent) of each register.
struct SixelImage {
    int width = 0;  // from the raster attributes
    int height = 0;
    std::vector<int> pixels;  // register per pixel, -1 where nothing was drawn
    std::vector<std::array<int, 3>> registers = std::vector<std::array<int, 3>>(256, {-1, -1, -1});
    int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Parses "ESC P ... q" data "ESC \": raster attributes, colour definitions and selections,
// repeats, carriage returns and new lines. Nothing for a malformed sequence or one that draws
// outside its declared size. A sequence without raster attributes (a patch) is decoded over
// width x height when those are given.
inline std::optional<SixelImage> DecodeSixel(std::string_view s, int width = 0, int height = 0) {
    if (s.substr(0, 2) != "\x1bP" || s.size() < 4 || s.substr(s.size() - 2) != "\x1b\\") {
        return std::nullopt;
    }
    std::size_t q = s.find('q');
    if (q == std::string_view::npos) return std::nullopt;
    std::size_t i = q + 1;
    auto number = [&]() {
        int v = 0;
        bool any = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i++] - '0');
            any = true;
        }
        return any ? v : -1;
    };
    SixelImage img;
    if (i < s.size() && s[i] == '"') {
        ++i;
        number();
        ++i;
        number();
        ++i;
        img.width = number();
        ++i;
        img.height = number();
    } else {
        img.width = width, img.height = height;
    }
    if (img.width <= 0 || img.height <= 0) return std::nullopt;
    img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, -1);
    int colour = 0;
    int x = 0;
    int band = 0;
    std::size_t end = s.size() - 2;
    while (i < end) {
        char c = s[i];
        if (c == '#') {
            ++i;
            int reg = number();
            if (reg < 0 || reg > 255) return std::nullopt;
            if (i < end && s[i] == ';') {
                ++i;
                int kind = number();
                int v[3];
                for (int& component : v) {
                    if (s[i] != ';') return std::nullopt;
                    ++i;
                    component = number();
                }
                if (kind != 2) return std::nullopt;
                img.registers[reg] = {v[0], v[1], v[2]};
            }
            colour = reg;
            continue;
        }
        int repeat = 1;
        if (c == '!') {
            ++i;
            repeat = number();
            if (repeat <= 0 || i >= end) return std::nullopt;
            c = s[i];
        }
        ++i;
        if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            ++band;
        } else if (c >= '?' && c <= '~') {
            int bits = c - '?';
            for (int r = 0; r < repeat; ++r, ++x) {
                for (int k = 0; k < 6; ++k) {
                    if (!(bits >> k & 1)) continue;
                    int y = band * 6 + k;
                    if (x >= img.width || y >= img.height) return std::nullopt;
                    img.pixels[static_cast<std::size_t>(y) * img.width + x] = colour;
                }
            }
        } else {
            return std::nullopt;
        }
    }
    return img;
}

}  // namespace veruda::bgi::testing
