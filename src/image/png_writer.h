#pragma once
// PNG images of the framebuffer: indexed colour, 4 bits with the 16-colour palette (or 8 with
// a larger one).
#include <cstdint>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"
#include "platform/palette.h"

namespace veruda::image {

using bgi::Framebuffer;
using bgi::Rect;

// The PNG bytes of area (clipped to the framebuffer); empty when nothing is left of the area
// or the encoder fails.
std::vector<std::uint8_t> EncodePng(const Framebuffer& fb, const Rect& area);
inline std::vector<std::uint8_t> EncodePng(const Framebuffer& fb) {
    return EncodePng(fb, fb.Bounds());
}
// The same with colour numbers of another palette of up to 256 colours.
std::vector<std::uint8_t> EncodePng(const Framebuffer& fb, const Rect& area,
                                    const platform::Rgb* palette, int colours);

// Writes the whole framebuffer to a PNG file. False, with a reason in *error, on failure.
bool WritePng(const Framebuffer& fb, const std::string& path, std::string* error = nullptr);

}  // namespace veruda::image
