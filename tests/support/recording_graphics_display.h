#pragma once
// A graphics display for tests that remembers what it was asked to show.
#include <cstdint>

#include "platform/graphics_display.h"

namespace veruda::platform {

class RecordingGraphicsDisplay final : public GraphicsDisplay {
  public:
    bool EnterGraphics(const std::uint8_t* p, int w, int h) override {
        pixels = p, width = w, height = h, ++entered;
        return available;
    }
    void LeaveGraphics() override { ++left; }
    bool available = true;
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0, entered = 0, left = 0;
};

}  // namespace veruda::platform
