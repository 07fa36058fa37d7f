#include "image/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include "bgi/palette.h"

namespace veruda::image {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the one EncodeRows registers with png_set_write_fn.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// How the colour numbers of a picture go into the file: the palette's entries, each colour
// number's entry, the bits a pixel and the compression.
struct PngColours {
    std::vector<png_color> entries;
    std::array<std::uint8_t, 256> index{};
    int bits = 4;
    int level = Z_BEST_SPEED;
};

// libpng reports errors by longjmp; this function holds no object with a destructor between
// its setjmp and the calls that may jump, and the caller owns every buffer.
bool EncodeRows(png_structp png, png_infop info, const Framebuffer& fb, const Rect& r,
                const PngColours& colours, std::vector<std::uint8_t>* out, std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.Width()),
                 static_cast<png_uint_32>(r.Height()), colours.bits, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.entries.data(), static_cast<int>(colours.entries.size()));
    // Indexed images compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, colours.level);
    png_write_info(png, info);
    const int perByte = 8 / colours.bits;
    const int bytes = (r.Width() + perByte - 1) / perByte;
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::uint8_t* src = fb.Row(y) + r.left;
        std::fill(row, row + bytes, 0);
        for (int x = 0; x < r.Width(); ++x) {
            const int shift = 8 - colours.bits * (x % perByte + 1);
            row[x / perByte] |= static_cast<std::uint8_t>(colours.index[src[x]] << shift);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

std::vector<std::uint8_t> Encode(const Framebuffer& fb, const Rect& r, const PngColours& colours) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    out.reserve(16384);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(r.Width()));
    bool ok = EncodeRows(png, info, fb, r, colours, &out, row.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Framebuffer& fb, const Rect& area) {
    const Rect r = fb.Clip(area);
    if (r.Empty()) return {};
    // The 16 colours, 4 bits a pixel, fast: a full screen well under the time of a key press.
    PngColours colours;
    for (const platform::Rgb& c : bgi::kPalette) colours.entries.push_back({c.r, c.g, c.b});
    for (std::size_t c = 0; c < colours.index.size(); ++c)
        colours.index[c] = static_cast<std::uint8_t>(c & 15);
    return Encode(fb, r, colours);
}

std::vector<std::uint8_t> EncodePng(const Framebuffer& fb, const Rect& area,
                                    const platform::Rgb* palette, int colours) {
    const Rect r = fb.Clip(area);
    if (r.Empty() || colours <= 0 || colours > 256) return {};
    // Only the colours used, in as few bits as they need; a small picture (a patch) is
    // compressed hard, since its bytes matter more than the time.
    PngColours used;
    std::array<bool, 256> seen{};
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::uint8_t* row = fb.Row(y);
        for (int x = r.left; x <= r.right; ++x) seen[row[x] % colours] = true;
    }
    for (int c = 0; c < colours; ++c) {
        if (!seen[static_cast<std::size_t>(c)]) continue;
        used.index[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(used.entries.size());
        used.entries.push_back({palette[c].r, palette[c].g, palette[c].b});
    }
    for (std::size_t c = static_cast<std::size_t>(colours); c < used.index.size(); ++c)
        used.index[c] = used.index[c % static_cast<std::size_t>(colours)];
    const std::size_t n = used.entries.size();
    used.bits = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
    if (static_cast<long>(r.Width()) * r.Height() <= 65536) used.level = Z_BEST_COMPRESSION;
    return Encode(fb, r, used);
}

bool WritePng(const Framebuffer& fb, const std::string& path, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::vector<std::uint8_t> bytes = EncodePng(fb);
    if (bytes.empty()) return fail("no image to write");
    // Closes the file on the early return after a short write.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) return fail("cannot create the file");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return fail("cannot write the file");
    }
    // Buffered data may reach the disk only on closing, so the result counts. Releasing the
    // pointer first prevents a second close by its destructor.
    if (std::fclose(file.release()) != 0) return fail("cannot write the file");
    return true;
}

}  // namespace veruda::image
