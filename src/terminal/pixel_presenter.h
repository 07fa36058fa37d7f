#pragma once
// How the graphics screen reaches the terminal: as real pixels (kitty graphics, sixel,
// iTerm2 inline images) where the terminal draws them, else as coloured half blocks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"

namespace veruda::terminal {

enum class PixelMethod { kKitty, kSixel, kIterm, kBlocks };

// VERUDA_GRAPHICS: "kitty", "sixel", "iterm" or "blocks"; nothing for anything else.
std::optional<PixelMethod> ParsePixelMethod(std::string_view word);
const char* PixelMethodName(PixelMethod method);

// The queries sent at start-up: the kitty graphics query first, the primary device
// attributes last (every terminal answers that one, so its reply ends the wait).
std::string DetectionQueries();
// What the replies tell: kitty when the graphics query was answered OK, sixel when the
// device attributes list 4, nothing otherwise. `complete` is set once the device attributes
// reply has arrived.
std::optional<PixelMethod> ParseDetectionReplies(std::string_view replies,
                                                 bool* complete = nullptr);

// The terminal's window size in pixels from a "CSI 4 ; height ; width t" reply, if present.
bool ParseWindowPixels(std::string_view replies, int& width, int& height);

// Inside tmux, a sequence for the outer terminal goes through tmux's passthrough.
std::string TmuxPassthrough(std::string_view sequence);

// The bytes that show the framebuffer over the whole terminal of columns x rows cells (and
// pixelWidth x pixelHeight pixels when known, else 0): the cursor is homed first. Blocks are
// not drawn this way (the terminal draws them as cells).
std::string EncodeFrame(PixelMethod method, const bgi::Framebuffer& frame, int columns, int rows,
                        int pixelWidth, int pixelHeight);

// The bytes that redraw only the changed part of a sixel frame shown before, when the
// terminal's cell size is known and the frame is shown unscaled: the changed rectangle
// widened to whole cells, drawn at its cell. Empty when a whole frame must be sent instead.
std::string EncodeSixelUpdate(const bgi::Framebuffer& before, const bgi::Framebuffer& after,
                              int columns, int rows, int pixelWidth, int pixelHeight);

// A copy of the framebuffer scaled down (nearest pixel) to fit within width x height, or the
// framebuffer itself when it fits or the size is unknown.
bgi::Framebuffer FitWithin(const bgi::Framebuffer& frame, int width, int height);

}  // namespace veruda::terminal
