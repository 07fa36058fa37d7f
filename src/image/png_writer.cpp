/*
 * Encodes a clipped part of the framebuffer as a PNG in memory and can write the whole of it to a
 * file. EncodePng owns the libpng structures and both buffers, while EncodeRows makes the libpng
 * calls that may jump out on an error. Encoded bytes reach the output vector through AppendBytes.
 * WritePng encodes before it opens the file, so a failed encoding leaves an existing file
 * untouched.
 */
#include "image/png_writer.h"

#include <png.h>
#include <zlib.h>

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

// libpng reports errors by longjmp; this function holds no object with a destructor between
// its setjmp and the calls that may jump, and the caller owns every buffer.
bool EncodeRows(png_structp png, png_infop info, const Framebuffer& fb, const Rect& r,
                std::vector<std::uint8_t>* out, std::uint8_t* row) {
    // Must come before the other libpng calls here: an error in any of them returns to this point
    // with a nonzero value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.Width()),
                 static_cast<png_uint_32>(r.Height()), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = bgi::kPalette[i].r;
        palette[i].green = bgi::kPalette[i].g;
        palette[i].blue = bgi::kPalette[i].b;
    }
    png_set_PLTE(png, info, palette, 16);
    // Indexed images compress best unfiltered; a fast level keeps a full screen well under the
    // time of one key press.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    // Two pixels share a byte, rounded up: a width of 5 takes 3 bytes, and the last low half is
    // filled with 0.
    int bytes = (r.Width() + 1) / 2;
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::uint8_t* src = fb.Row(y) + r.left;
        for (int i = 0; i < bytes; ++i) {
            std::uint8_t high = src[2 * i] & 15;
            std::uint8_t low = 2 * i + 1 < r.Width() ? src[2 * i + 1] & 15 : 0;
            // PNG puts the left pixel of a pair in the high four bits.
            row[i] = static_cast<std::uint8_t>(high << 4 | low);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Framebuffer& fb, const Rect& area) {
    std::vector<std::uint8_t> out;
    Rect r = fb.Clip(area);
    if (r.Empty()) return out;
    // With no handlers given, libpng uses its own error function, which makes the jump EncodeRows
    // waits for.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    out.reserve(16384);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(r.Width() + 1) / 2);
    bool ok = EncodeRows(png, info, fb, r, &out, row.data());
    png_destroy_write_struct(&png, &info);
    // An error midway leaves part of a PNG in the vector; clearing it lets callers take empty as
    // failure.
    if (!ok) out.clear();
    return out;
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
