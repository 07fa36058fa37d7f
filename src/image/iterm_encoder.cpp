/*
 * Wraps the framebuffer's PNG in a single iTerm2 inline image sequence, or returns an empty string
 * when EncodePng yields nothing.
 */
#include "image/iterm_encoder.h"

#include "image/base64.h"
#include "image/png_writer.h"

namespace veruda::image {

std::string EncodeIterm(const Framebuffer& fb, const ItermOptions& options) {
    std::vector<std::uint8_t> png = EncodePng(fb);
    if (png.empty()) return {};
    // The size key counts the PNG's bytes, before Base64 makes them longer.
    std::string out = "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
                      ";width=" + options.width + ";height=" + options.height +
                      ";preserveAspectRatio=" + (options.preserveAspectRatio ? "1" : "0") + ":";
    out += Base64Encode(png);
    out.push_back('\a');
    return out;
}

}  // namespace veruda::image
