#pragma once
// The one key reader of every menu and field: keyboard bytes in the PC's terms, with mouse
// motion as arrow keys and button releases as Enter and Esc. Waiting blocks.
#include "platform/devices.h"
#include "textui/mouse.h"

namespace veruda::textui {

inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBackspace = 8;
inline constexpr int kUp = 72, kDown = 80, kLeftKey = 75, kRightKey = 77;
inline constexpr int kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr int kCtrlLeft = 115, kCtrlRight = 116;

// Thrown by ReadKey when the break key (Ctrl-C) was pressed at a menu: the shell leaves the
// normal way, as after Esc in the main menu.
struct BreakRequested {};

class KeyReader {
  public:
    KeyReader(platform::Keyboard& keyboard, Mouse& mouse) : keyboard_(keyboard), mouse_(mouse) {}

    // The next key; throws BreakRequested after Ctrl-C.
    int ReadKey(bool mouseMotion);
    bool ExtendedKey() const { return extendedKey_; }
    void SetExtendedKey(bool e) { extendedKey_ = e; }

    platform::Keyboard& Keys() { return keyboard_; }
    Mouse& MouseState() { return mouse_; }

  private:
    platform::Keyboard& keyboard_;
    Mouse& mouse_;
    bool extendedKey_ = false;
};

}  // namespace veruda::textui
