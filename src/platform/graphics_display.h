#pragma once
// The graphics screen as the program sees it: a framebuffer of palette indices that is shown
// in place of the text screen while a chart is up. Drawing goes to the framebuffer only; the
// display shows it whenever the program waits for a key or sleeps, as the text screen is.
#include <cstdint>

#include "platform/graphics_text.h"

namespace veruda::platform {

class GraphicsDisplay {
  public:
    virtual ~GraphicsDisplay() = default;
    // Switches to graphics showing the pixels (one byte a pixel, colour 0-15, rows of width
    // bytes), which stay valid and owned by the caller until LeaveGraphics. False when this
    // display cannot show graphics at all.
    virtual bool EnterGraphics(const std::uint8_t* pixels, int width, int height) = 0;
    // Gives the text screen back exactly as it was.
    virtual void LeaveGraphics() = 0;
    // The texts on the graphics screen (owned by the caller, valid until LeaveGraphics), for a
    // display that writes them as characters.
    virtual void ShowTexts(const GraphicsTexts* /*texts*/) {}
    // The pixel of the graphics screen under a mouse position (pixels of 8 x 8 cells, as the
    // mouse reports it); false when the display cannot tell.
    virtual bool FramePoint(int /*mouseX*/, int /*mouseY*/, int& /*x*/, int& /*y*/) const {
        return false;
    }
};

// A display with no screen behind it: it takes the pixels and shows nothing, for a program
// run without a terminal. Drawing still goes to the framebuffer.
class HeadlessGraphicsDisplay final : public GraphicsDisplay {
  public:
    bool EnterGraphics(const std::uint8_t*, int, int) override { return true; }
    void LeaveGraphics() override {}
};

}  // namespace veruda::platform
