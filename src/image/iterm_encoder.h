#pragma once
// iTerm2 inline images of the framebuffer: "OSC 1337 ; File=keys : base64 PNG BEL".
#include <string>

#include "bgi/framebuffer.h"

namespace veruda::image {

using bgi::Framebuffer;
using bgi::Rect;

struct ItermOptions {
    // Size on the screen in the protocol's terms: "auto", "N" cells, "Npx" or "N%".
    std::string width = "auto";
    std::string height = "auto";
    bool preserveAspectRatio = true;
};

std::string EncodeIterm(const Framebuffer& fb, const ItermOptions& options = {});

}  // namespace veruda::image
