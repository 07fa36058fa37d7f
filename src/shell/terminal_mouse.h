#pragma once
// The mouse driver on the terminal's mouse reporting: events of the mask go to the program's
// handler, motion adds up in the counters in mickeys at the set sensitivity.
#include "terminal/terminal.h"
#include "textui/mouse.h"

namespace veruda::shell {

class TerminalMouse final : public textui::MouseDriver {
  public:
    explicit TerminalMouse(terminal::Terminal& terminal) : terminal_(terminal) {}
    // The program's mouse state, which the events are stored into.
    void SetHandler(textui::Mouse* mouse) { mouse_ = mouse; }

    bool Reset() override;
    void SetEventMask(int mask) override;
    void SetSensitivity(int horizontal, int vertical) override {
        sensitivityH_ = horizontal, sensitivityV_ = vertical;
    }
    void SetRange(bool, int, int) override {}
    void ReadMotion(int& horizontal, int& vertical) override;

    // What a report from the terminal does (also what the tests drive).
    void Report(int condition, int buttons, int x, int y, int dx, int dy);

  private:
    terminal::Terminal& terminal_;
    textui::Mouse* mouse_ = nullptr;
    int mask_ = 0;
    int sensitivityH_ = 8, sensitivityV_ = 16;
    int motionH_ = 0, motionV_ = 0;
    bool present_ = false, probed_ = false;
};

}  // namespace veruda::shell
