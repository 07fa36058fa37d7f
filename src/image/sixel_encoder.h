#pragma once
// Sixel images of the framebuffer, for terminals that draw DEC sixel graphics.
#include <string>

#include "bgi/framebuffer.h"
#include "platform/palette.h"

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

// The same with colour numbers of another palette (up to 256 colours), and, given the frame
// shown before, only the pixels that differ from it: the others get no bit, so the terminal
// keeps what it shows there (a patch). Only the colours used are defined.
std::string EncodeSixel(const Framebuffer& fb, const Rect& area, const platform::Rgb* palette,
                        int colours, const Framebuffer* before = nullptr);

}  // namespace veruda::image
