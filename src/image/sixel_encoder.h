#pragma once
// Sixel images of the framebuffer, for terminals that draw DEC sixel graphics.
#include <string>

#include "bgi/framebuffer.h"

namespace veruda::image {

using bgi::Framebuffer;
using bgi::Rect;

// The complete sixel sequence (DCS ... ST) of area, clipped to the framebuffer: 1:1 pixels, the
// 16 palette colours as registers 0..15, run-length coded. Shown at the cursor by the terminal.
// Empty for an empty area.
std::string EncodeSixel(const Framebuffer& fb, const Rect& area);
inline std::string EncodeSixel(const Framebuffer& fb) {
    return EncodeSixel(fb, fb.Bounds());
}

}  // namespace veruda::image
