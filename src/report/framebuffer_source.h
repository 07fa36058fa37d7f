/*
 * Lets the printer dump read a finished framebuffer through its pixel interface, passing each call
 * straight to the frame.
 */
#pragma once
// The framebuffer as the printer dump reads it.
#include "bgi/framebuffer.h"
#include "print/dump_screen.h"

namespace veruda::report {

class FramebufferSource final : public print::PixelSource {
  public:
    explicit FramebufferSource(const bgi::Framebuffer& frame) : frame_(frame) {}
    int Width() const override { return frame_.Width(); }
    int Height() const override { return frame_.Height(); }
    int GetPixel(int x, int y) const override { return frame_.At(x, y); }

  private:
    // Held by reference and not copied, so the frame must outlive this object.
    const bgi::Framebuffer& frame_;
};

}  // namespace veruda::report
