#pragma once
// The small device interfaces that the screens use: keyboard, speaker and clock. Each has a
// real implementation on the terminal and the C library, and a scripted one for tests.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>

#include "platform/forecast_year.h"

namespace veruda::platform {

// The keyboard in the PC's terms: plain keys are one byte, extended keys a 0 byte followed
// by the scan code.
class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // True when a byte can be read without waiting. Never blocks.
    virtual bool KeyWaiting() = 0;
    // The next byte; blocks until there is one.
    virtual int ReadByte() = 0;
    // Blocks until a key or a mouse event has arrived (the screen is shown first).
    virtual void WaitForInput() = 0;
    // True once after the break key (Ctrl-C) was seen since the last call.
    virtual bool TakeBreak() = 0;
};

class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual void Beep() = 0;
};

struct CalendarDate {
    int year = kDefaultForecastYear;
    int month = 0;  // 0 = January
    int day = 1;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Shows the screen, then waits; never spins.
    virtual void Sleep(int milliseconds) = 0;
    virtual CalendarDate Today() = 0;
};

// Thrown by the scripted keyboard when a test's keys run out: a screen that waits for more
// keys than the test gave fails loudly instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("scripted keyboard ran out of keys") {}
};

class ScriptedKeyboard final : public Keyboard {
  public:
    // Plain characters, one byte each.
    void Type(std::string_view text) {
        for (char c : text) bytes_.push_back(static_cast<unsigned char>(c));
    }
    void Key(int code) { bytes_.push_back(code); }
    void Extended(int scan) {
        bytes_.push_back(0);
        bytes_.push_back(scan);
    }
    void Break() { breakPending_ = true; }
    bool Empty() const { return bytes_.empty(); }

    bool KeyWaiting() override { return !bytes_.empty(); }
    int ReadByte() override {
        if (bytes_.empty()) throw ScriptExhausted();
        int b = bytes_.front();
        bytes_.pop_front();
        return b;
    }
    void WaitForInput() override {
        ++waits;
        if (bytes_.empty() && !inputArrives) throw ScriptExhausted();
        inputArrives = false;
    }
    bool TakeBreak() override {
        bool b = breakPending_;
        breakPending_ = false;
        return b;
    }

    int waits = 0;
    // Lets one WaitForInput return without a key (a mouse event arrived instead).
    bool inputArrives = false;

  private:
    std::deque<int> bytes_;
    bool breakPending_ = false;
};

class CountingSpeaker final : public Speaker {
  public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(CalendarDate today = {}) : today_(today) {}
    void Sleep(int milliseconds) override { slept += milliseconds; }
    CalendarDate Today() override { return today_; }
    int slept = 0;

  private:
    CalendarDate today_;
};

}  // namespace veruda::platform
