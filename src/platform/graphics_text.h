#pragma once
// A text as the graphics screen wrote it: its characters (code page 437), its colour and
// the box of pixels it took. Where a terminal cannot show pixels, these texts are written
// as real characters at the cells nearest their boxes.
#include <string>
#include <vector>

namespace veruda::platform {

// How a text was set against its point: it starts there, is centred on it, or ends there.
enum class TextAlign { kLeft, kCentre, kRight };

struct GraphicsText {
    int left = 0, top = 0, right = -1, bottom = -1;  // pixels, edges included
    int colour = 15;
    std::string text;
    TextAlign align = TextAlign::kCentre;
    bool operator==(const GraphicsText&) const = default;
};

// The texts on the screen now, oldest first.
using GraphicsTexts = std::vector<GraphicsText>;

}  // namespace veruda::platform
