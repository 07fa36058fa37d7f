#pragma once
// Scripted keyboard, counting speaker and fixed clock: the tests' devices, in the platform's
// namespace beside the interfaces they stand in for.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/devices.h"

namespace veruda::platform {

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
    // Runs `look` once the keys before it are read, when the program asks for the next one:
    // the test sees the screen as the program shows it while it waits for that key.
    void Look(std::function<void()> look) {
        bytes_.push_back(kLook);
        looks_.push_back(std::move(look));
    }
    bool Empty() const { return bytes_.empty(); }

    bool KeyWaiting() override {
        RunLooks();
        return !bytes_.empty();
    }
    int ReadByte() override {
        RunLooks();
        if (bytes_.empty()) throw ScriptExhausted();
        int b = bytes_.front();
        bytes_.pop_front();
        return b;
    }
    void WaitForInput() override {
        ++waits;
        RunLooks();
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
    static constexpr int kLook = -1000;
    void RunLooks() {
        while (!bytes_.empty() && bytes_.front() == kLook) {
            bytes_.pop_front();
            std::function<void()> look = std::move(looks_.front());
            looks_.pop_front();
            look();
        }
    }

    std::deque<int> bytes_;
    std::deque<std::function<void()>> looks_;
    bool breakPending_ = false;
};

class CountingSpeaker final : public Speaker {
  public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(CivilDate today = {}) : today_(today) {}
    void Sleep(int milliseconds) override { slept += milliseconds; }
    CivilDate Today(const LocalTimeConversion&) override { return today_; }
    std::optional<std::int64_t> Now() override { return now; }
    int slept = 0;
    std::optional<std::int64_t> now;  // none unless a test sets it

  private:
    CivilDate today_;
};

}  // namespace veruda::platform
