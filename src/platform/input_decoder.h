#pragma once
// What the terminal sends, decoded: keys in the PC's codes, mouse reports and the terminal's
// own replies. Pure: bytes and the time they arrived go in, events come out, so the same
// decoder runs on the terminal, in table tests and under a fuzzer.
//
//   InputDecoder decoder;
//   for (const InputEvent& e : decoder.Feed(bytes, nowMs)) ...   // as bytes arrive
//   for (const InputEvent& e : decoder.Flush(nowMs)) ...         // when the wait times out
//
// A sequence that starts with Esc waits for its next byte; when none comes within
// kEscDelayMs of the last one, Flush ends it: a lone Esc is the Esc key, "ESC O" is Alt+O and
// any other unfinished sequence is dropped. Feed also ends a sequence that has waited too
// long before it reads newer bytes. Malformed, unknown and overlong sequences are dropped
// whole, never read as keys. The state is a handful of fields: any run of bytes costs
// constant stack and memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veruda::platform {

struct InputEvent {
    enum class Type : std::uint8_t {
        kKey,               // code (1-255), or 0 then code (a scan code) when extended
        kMouse,             // an SGR report (1006, or its pixel form 1016)
        kDeviceAttributes,  // primary device attributes: CSI ? params c
        kWindowPixels,      // CSI 4 ; height ; width t, the reply to CSI 14 t
        kCellPixels,        // CSI 6 ; height ; width t, the reply to CSI 16 t
        kGraphicsReply,     // ESC _ G text ESC \, the kitty graphics reply
    };
    Type type = Type::kKey;
    int code = 0;  // kKey: the byte or scan code; kMouse: the SGR button code
    bool extended = false;
    // kMouse: the position as reported (cells from 1, or pixels in the pixel form), and
    // whether the report was a release. Window and cell sizes: x is the width, y the height.
    int x = 0, y = 0;
    bool release = false;
    std::vector<int> params;  // kDeviceAttributes: the attribute numbers (4 is sixel)
    std::string text;         // kGraphicsReply: what follows the G, e.g. "i=31;OK"

    static InputEvent Of(Type type, int code = 0, bool extended = false) {
        InputEvent event;
        event.type = type;
        event.code = code;
        event.extended = extended;
        return event;
    }
    static InputEvent Key(int code) { return Of(Type::kKey, code); }
    static InputEvent Extended(int scan) { return Of(Type::kKey, scan, true); }
    bool operator==(const InputEvent&) const = default;
};

class InputDecoder {
  public:
    // How long a sequence that has begun waits for its next byte.
    static constexpr int kEscDelayMs = 25;
    // Numbers in sequences stop growing here, whatever the terminal sends.
    static constexpr int kMaxNumber = 9'999'999;
    static constexpr int kMaxParams = 32;
    static constexpr int kMaxControlLength = 64;  // bytes after ESC [ or ESC O
    static constexpr int kMaxStringLength = 512;  // bytes between ESC _ and ESC backslash

    // Decodes bytes that arrived at nowMs (milliseconds on any steady clock).
    std::vector<InputEvent> Feed(std::string_view bytes, std::int64_t nowMs);
    // Ends the waiting sequence once kEscDelayMs have passed since its last byte.
    std::vector<InputEvent> Flush(std::int64_t nowMs);
    // Milliseconds from nowMs until Flush will end the waiting sequence (0 when it is due);
    // -1 when nothing waits.
    int PendingMs(std::int64_t nowMs) const;

  private:
    enum class State : std::uint8_t {
        kGround,
        kEscape,        // ESC
        kControl,       // ESC [ (CSI) or ESC O (SS3), collecting parameters
        kLinuxFKey,     // ESC [ [: the Linux console's F1-F5
        kLegacyMouse,   // ESC [ M: three bytes of an X10 mouse report
        kString,        // ESC _: up to the string terminator
        kStringEscape,  // ESC inside the string
        kUtf8,          // continuation bytes of a character
    };
    void Step(unsigned char byte, std::vector<InputEvent>& out);
    void Ground(unsigned char byte, std::vector<InputEvent>& out);
    void Escape(unsigned char byte, std::vector<InputEvent>& out);
    void Control(unsigned char byte, std::vector<InputEvent>& out);
    void StartControl(bool ss3);
    void FinishControl(unsigned char final, std::vector<InputEvent>& out);
    void FinishString(std::vector<InputEvent>& out);
    void End(std::vector<InputEvent>& out);

    State state_ = State::kGround;
    std::int64_t lastByteMs_ = 0;
    // The control sequence being read.
    bool ss3_ = false;
    char marker_ = 0;        // a leading private marker: < = > ?
    char intermediate_ = 0;  // the first intermediate byte (0x20-0x2F)
    bool malformed_ = false;
    int length_ = 0;
    int paramCount_ = 0;  // 0 until a parameter byte was seen
    int params_[kMaxParams] = {};
    bool digits_ = false;  // the current parameter has digits
    // The legacy mouse report, the string, the character.
    unsigned char legacy_[3] = {};
    int legacyButton_ = 0;  // the button of the last legacy press (a legacy release names none)
    std::string string_;
    char32_t utf8_ = 0;
    int utf8Left_ = 0;
    char32_t utf8Min_ = 0;
};

// The replies to the start-up queries, gathered from the events.
struct TerminalReplies {
    bool graphicsOk = false;  // the kitty graphics query (image 31) was answered OK
    bool attributes = false;  // the primary device attributes arrived (the last reply)
    bool sixel = false;       // they list 4
    int windowWidth = 0, windowHeight = 0;  // pixels; 0 when not told
    int cellWidth = 0, cellHeight = 0;

    // True when the event is one of these replies (it is then taken in).
    bool Take(const InputEvent& event);
};

}  // namespace veruda::platform
