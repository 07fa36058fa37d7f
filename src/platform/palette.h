#pragma once
// The PC's 16 colours and their nearest terminal colours.
#include <array>
#include <cstdint>

namespace veruda::platform {

struct Rgb {
    std::uint8_t r, g, b;
};

// The one table of the 16 colours (the EGA/VGA default palette): black, blue, green, cyan,
// red, magenta, brown, light grey, dark grey, light blue, light green, light cyan, light red,
// light magenta, yellow, white. The text screen, the graphics screen and its images all
// take their colours from here.
inline constexpr std::array<Rgb, 16> kPcPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

inline const std::array<Rgb, 16>& PcPalette() {
    return kPcPalette;
}

// The index in the xterm 256-colour palette (the 6 x 6 x 6 cube and the grey ramp, not the
// theme-dependent first 16) nearest to the colour.
int Nearest256(Rgb colour);

// The ANSI colour number (0-7, +8 for bright) of a PC colour number.
int PcToAnsi(int pcColour);

}  // namespace veruda::platform
