#pragma once
// Transmissions of the framebuffer in the kitty graphics protocol: APC "ESC _ G keys ; payload
// ESC \" commands, the payload base64 in chunks of at most 4096 characters, "m=1" on every chunk
// but the last.
#include <cstdint>
#include <string>

#include "bgi/framebuffer.h"
#include "platform/palette.h"

namespace veruda::image {

using bgi::Framebuffer;
using bgi::Rect;

enum class KittyFormat { Png, Rgb };

struct KittyOptions {
    std::uint32_t imageId = 1;      // a later transmission with the same id replaces the image
    std::uint32_t placementId = 1;  // and, with the same placement id, its place on the screen
    KittyFormat format = KittyFormat::Png;
    int columns = 0;  // cells to scale the image over; 0 leaves the image's own size
    int rows = 0;
    // The colours of the framebuffer's numbers (a PNG only); the 16 colours when none.
    const platform::Rgb* palette = nullptr;
    int colours = 16;
};

// Transmits the whole framebuffer and shows it at the cursor (a=T). The cursor does not move and
// the terminal sends no answer.
std::string EncodeKitty(const Framebuffer& fb, const KittyOptions& options);

// Replaces the pixels of one rectangle of an image shown before (a frame edit of its first and
// only frame, a=f), for terminals that offer kitty's animation commands; raw RGB.
std::string EncodeKittyRegion(const Framebuffer& fb, const Rect& area, std::uint32_t imageId);

// The same edit with the rectangle's pixels as a PNG, which a frame edit accepts too: for
// the few pixels of a cursor step far fewer bytes than raw RGB. The colours are the 16, or
// those of another palette.
std::string EncodeKittyPngRegion(const Framebuffer& fb, const Rect& area, std::uint32_t imageId,
                                 const platform::Rgb* palette = nullptr, int colours = 16);

// Shows an image transmitted before again at the cursor, over columns x rows cells when
// both are given: a terminal that does not redraw after an edit of many commands redraws
// then.
std::string EncodeKittyPlacement(std::uint32_t imageId, std::uint32_t placementId, int columns,
                                 int rows);

// The largest payload of one command, in base64 characters.
inline constexpr std::size_t kKittyChunkSize = 4096;

}  // namespace veruda::image
