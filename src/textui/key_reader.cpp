#include "textui/key_reader.h"

namespace veruda::textui {

int KeyReader::ReadKey(bool mouseMotion) {
    int key = 0;
    int horizontalSum = 0, verticalSum = 0;
    while (key == 0) {
        if (keyboard_.TakeBreak()) throw BreakRequested{};
        if (mouseMotion) key = mouse_.MouseMotionKey(horizontalSum, verticalSum, extendedKey_);
        if (mouse_.event.condition == kLeftReleased) {
            key = kEnter;
            extendedKey_ = false;
        } else if (mouse_.event.condition == kRightReleased) {
            key = kEsc;
            extendedKey_ = false;
        }
        mouse_.event.condition = 0;
        if (keyboard_.KeyWaiting()) {
            const int b = keyboard_.ReadByte();
            if (b == 0) {
                key = keyboard_.ReadByte();
                extendedKey_ = true;
            } else {
                key = b;
                extendedKey_ = false;
            }
        }
        // Nothing yet: sleep until the terminal has something, rather than polling.
        if (key == 0) keyboard_.WaitForInput();
    }
    return key;
}

}  // namespace veruda::textui
