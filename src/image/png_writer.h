#pragma once
// PNG images of the framebuffer: 4-bit indexed colour with the 16-colour palette.
#include <cstdint>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"

namespace veruda::image {

using bgi::Framebuffer;
using bgi::Rect;

// The PNG bytes of area (clipped to the framebuffer); empty when nothing is left of the area
// or the encoder fails.
std::vector<std::uint8_t> EncodePng(const Framebuffer& fb, const Rect& area);
inline std::vector<std::uint8_t> EncodePng(const Framebuffer& fb) {
    return EncodePng(fb, fb.Bounds());
}

// Writes the whole framebuffer to a PNG file. False, with a reason in *error, on failure.
bool WritePng(const Framebuffer& fb, const std::string& path, std::string* error = nullptr);

}  // namespace veruda::image
