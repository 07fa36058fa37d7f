#pragma once
// The 16 colours of the graphics screen and their RGB values.
#include <array>
#include <cstdint>

#include "platform/palette.h"

namespace veruda::bgi {

enum Colour : int {
    Black = 0,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

using platform::Rgb;

// The colours are the PC's, from the one palette table.
inline constexpr const std::array<Rgb, 16>& kPalette = platform::kPcPalette;

}  // namespace veruda::bgi
