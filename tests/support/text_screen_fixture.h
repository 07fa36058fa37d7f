#pragma once
// A text interface on plain video memory with a scripted keyboard, for screen tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/devices.h"
#include "platform/video_memory.h"
#include "support/scripted_devices.h"
#include "textui/key_reader.h"
#include "textui/menus.h"
#include "textui/mouse.h"
#include "textui/screen.h"
#include "textui/windows.h"

namespace veruda::testing {

// Motion and button events fed by a test, as a terminal's mouse reports would.
class ScriptedMouseDriver final : public textui::MouseDriver {
  public:
    bool Reset() override { return ++resets, present; }
    void SetEventMask(int mask) override { eventMask = mask; }
    void SetSensitivity(int h, int v) override { sensitivityH = h, sensitivityV = v; }
    void SetRange(bool horizontal, int minimum, int maximum) override {
        (horizontal ? rangeX : rangeY) = {minimum, maximum};
    }
    void ReadMotion(int& h, int& v) override {
        h = motionH, v = motionV;
        motionH = motionV = 0;
    }
    bool present = true;
    int resets = 0, eventMask = -1, sensitivityH = 0, sensitivityV = 0;
    std::pair<int, int> rangeX{}, rangeY{};
    int motionH = 0, motionV = 0;
};

class TextScreenTest : public ::testing::Test {
  public:
    platform::VideoMemory video;
    platform::CountingSpeaker speaker;
    platform::ScriptedKeyboard keyboard;
    textui::Mouse mouse;
    textui::Screen screen{video, speaker};
    textui::WindowStack windows{screen};
    textui::KeyReader keys{keyboard, mouse};
    textui::MenuTable menus{windows, keys};

    // The characters of a row from column first to last, as code-page-437 bytes.
    std::string Row(int row, int first = 0, int last = 79) const {
        std::string s;
        for (int c = first; c <= last; ++c) s += static_cast<char>(video.Read(row, c).ch);
        return s;
    }
    int Attr(int row, int column) const { return video.Read(row, column).attr; }
    std::array<platform::Cell, 2000> Snapshot() const { return video.Cells(); }
    void Fill(char ch, int attr) {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                video.Write(r, c,
                            {static_cast<std::uint8_t>(ch + (r * 80 + c) % 7),
                             static_cast<std::uint8_t>(attr)});
    }
};

}  // namespace veruda::testing
