#pragma once
// The scripted keyboard, with a picture of the screen taken each time a byte is read: the
// screen exactly as the user sees it when pressing that key.
#include <array>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/video_memory.h"
#include "support/scripted_devices.h"

namespace veruda::testing {

using Shot =
    std::array<platform::Cell, platform::VideoMemory::kRows * platform::VideoMemory::kColumns>;

class RecordingKeyboard final : public platform::Keyboard {
  public:
    RecordingKeyboard(platform::ScriptedKeyboard& keys, const platform::VideoMemory& video)
        : keys_(keys), video_(video) {}
    bool KeyWaiting() override { return keys_.KeyWaiting(); }
    int ReadByte() override {
        shots.push_back(video_.Cells());
        return keys_.ReadByte();
    }
    void WaitForInput() override { keys_.WaitForInput(); }
    bool TakeBreak() override { return keys_.TakeBreak(); }
    std::vector<Shot> shots;

  private:
    platform::ScriptedKeyboard& keys_;
    const platform::VideoMemory& video_;
};

inline std::string Text(const Shot& shot, int row, int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(shot[row * 80 + c].ch);
    return s;
}
inline int AttrOf(const Shot& shot, int row, int column) {
    return shot[row * 80 + column].attr;
}

}  // namespace veruda::testing
