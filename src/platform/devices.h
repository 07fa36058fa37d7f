#pragma once
#include <cstdint>
#include <optional>
// The small device interfaces that the screens use: keyboard, speaker and clock. Each has a
// real implementation on the terminal and the C library; the tests' scripted ones are in
// tests/support/scripted_devices.h.
#include <cstdint>

#include "platform/civil_calendar.h"
#include "platform/local_time.h"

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

class Clock {
  public:
    virtual ~Clock() = default;
    // Shows the screen, then waits; never spins.
    virtual void Sleep(int milliseconds) = 0;
    // Today on the place's clock: the date it shows now (or the day VERUDA_TODAY pins).
    virtual CivilDate Today(const LocalTimeConversion& placeClock) = 0;
    // The present instant, seconds since 1970; nothing where there is no clock to read (a
    // chart drawn for a file).
    virtual std::optional<std::int64_t> Now() { return std::nullopt; }
};

}  // namespace veruda::platform
