/*
 * Builds kitty graphics commands from framebuffer pixels. The transmitting functions collect a key
 * list, turn the pixels into PNG or raw RGB bytes, and hand both to one helper that does the
 * base64 and the splitting. Showing an image again sends no pixels, so it bypasses that helper.
 * Nothing to draw or a failed PNG gives an empty string, not a broken command.
 */
#include "image/kitty_encoder.h"

#include <vector>

#include "image/base64.h"
#include "image/png_writer.h"

namespace veruda::image {

namespace {

// The keys go on the first command only; continuation commands carry just "m".
std::string Chunked(const std::string& keys, const std::vector<std::uint8_t>& payload) {
    std::string data = Base64Encode(payload);
    std::string out;
    // Framing costs 9 bytes a command plus one comma after the keys, so 16 a chunk and 16 spare
    // cover it without reallocation.
    out.reserve(data.size() + data.size() / kKittyChunkSize * 16 + keys.size() + 16);
    std::size_t offset = 0;
    bool first = true;
    do {
        std::size_t size = std::min(kKittyChunkSize, data.size() - offset);
        // 10000 characters go as 4096, 4096 and 1808 with m=1, m=1, m=0; exactly 8192 end with m=0
        // on the second chunk, with no empty one after it.
        bool more = offset + size < data.size();
        out += "\x1b_G";
        if (first) {
            out += keys;
            out.push_back(',');
        }
        out += more ? "m=1;" : "m=0;";
        out.append(data, offset, size);
        out += "\x1b\\";
        offset += size;
        first = false;
    } while (offset < data.size());
    return out;
}

// The leading comma lets the result follow other keys directly; unless both counts are positive,
// neither is sent.
std::string CellsKeys(int columns, int rows) {
    if (columns <= 0 || rows <= 0) return {};
    return ",c=" + std::to_string(columns) + ",r=" + std::to_string(rows);
}

}  // namespace

std::string EncodeKitty(const Framebuffer& fb, const KittyOptions& options) {
    if (fb.Empty()) return {};
    std::string keys = "a=T,q=2,C=1,i=" + std::to_string(options.imageId);
    if (options.placementId != 0) keys += ",p=" + std::to_string(options.placementId);
    keys += CellsKeys(options.columns, options.rows);
    std::vector<std::uint8_t> payload;
    if (options.format == KittyFormat::Png) {
        keys += ",f=100";
        payload = options.palette ? EncodePng(fb, fb.Bounds(), options.palette, options.colours)
                                  : EncodePng(fb);
    } else {
        // Raw RGB has no header, so the keys must give its size; a PNG carries its own.
        keys += ",f=24,s=" + std::to_string(fb.Width()) + ",v=" + std::to_string(fb.Height());
        payload = ToRgb(fb, fb.Bounds());
    }
    if (payload.empty()) return {};
    return Chunked(keys, payload);
}

std::string EncodeKittyRegion(const Framebuffer& fb, const Rect& area, std::uint32_t imageId) {
    // Clipping comes first so that offset, size and pixels all describe the same rectangle.
    Rect r = fb.Clip(area);
    if (r.Empty()) return {};
    std::string keys = "a=f,q=2,r=1,f=24,i=" + std::to_string(imageId) +
                       ",x=" + std::to_string(r.left) + ",y=" + std::to_string(r.top) +
                       ",s=" + std::to_string(r.Width()) + ",v=" + std::to_string(r.Height());
    return Chunked(keys, ToRgb(fb, r));
}

std::string EncodeKittyPngRegion(const Framebuffer& fb, const Rect& area, std::uint32_t imageId,
                                 const platform::Rgb* palette, int colours) {
    Rect r = fb.Clip(area);
    if (r.Empty()) return {};
    const std::vector<std::uint8_t> png =
        palette ? EncodePng(fb, r, palette, colours) : EncodePng(fb, r);
    if (png.empty()) return {};
    std::string keys = "a=f,q=2,r=1,f=100,i=" + std::to_string(imageId) +
                       ",x=" + std::to_string(r.left) + ",y=" + std::to_string(r.top);
    return Chunked(keys, png);
}

std::string EncodeKittyPlacement(std::uint32_t imageId, std::uint32_t placementId, int columns,
                                 int rows) {
    return "\x1b_Ga=p,q=2,C=1,i=" + std::to_string(imageId) + ",p=" + std::to_string(placementId) +
           CellsKeys(columns, rows) + "\x1b\\";
}

}  // namespace veruda::image
