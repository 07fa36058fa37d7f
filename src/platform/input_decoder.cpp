#include "platform/input_decoder.h"

#include <algorithm>

#include "platform/cp437.h"

namespace veruda::platform {

namespace {

constexpr unsigned char kEsc = 0x1B;

// Scan codes of Alt+letter, A to Z.
constexpr int kAltScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// A key that terminals send as a sequence: its scan code plain, with Ctrl and with Alt
// (0 where the PC has no code the program knows).
struct KeyScans {
    int plain, ctrl, alt;
};
constexpr KeyScans kUp{72, 141, 152}, kDown{80, 145, 160}, kLeft{75, 115, 155},
    kRight{77, 116, 157}, kHome{71, 119, 0}, kEnd{79, 117, 0}, kPageUp{73, 132, 0},
    kPageDown{81, 118, 0}, kInsert{82, 0, 0}, kDelete{83, 0, 0}, kCentre{76, 0, 0};
constexpr KeyScans FunctionKey(int n) {
    return {n <= 10 ? 58 + n : 122 + n, 0, 0};  // F1-F10 are 59-68, F11 and F12 133 and 134
}

// The xterm modifier parameter: 1 plus 1 for Shift, 2 for Alt, 4 for Ctrl.
constexpr int kPlain = 1, kAlt = 3, kCtrl = 5;

void EmitKey(const KeyScans& key, int modifier, std::vector<InputEvent>& out) {
    const int scan = modifier <= kPlain  ? key.plain
                     : modifier == kCtrl ? key.ctrl
                     : modifier == kAlt  ? key.alt
                                         : 0;
    if (scan != 0) out.push_back(InputEvent::Extended(scan));
}

// The cursor keys by the final byte of CSI or SS3.
const KeyScans* CursorKey(unsigned char final) {
    switch (final) {
        case 'A':
            return &kUp;
        case 'B':
            return &kDown;
        case 'C':
            return &kRight;
        case 'D':
            return &kLeft;
        case 'H':
            return &kHome;
        case 'F':
            return &kEnd;
        case 'E':
        case 'G':  // the Linux console's keypad 5
            return &kCentre;
        default:
            return nullptr;
    }
}

// The keys of "CSI n ~" (xterm, the vt220 and Linux console forms, rxvt's Home and End).
bool TildeKey(int n, KeyScans& key) {
    static const struct {
        int n;
        KeyScans key;
    } kTable[] = {{1, kHome},
                  {2, kInsert},
                  {3, kDelete},
                  {4, kEnd},
                  {5, kPageUp},
                  {6, kPageDown},
                  {7, kHome},
                  {8, kEnd},
                  {11, FunctionKey(1)},
                  {12, FunctionKey(2)},
                  {13, FunctionKey(3)},
                  {14, FunctionKey(4)},
                  {15, FunctionKey(5)},
                  {17, FunctionKey(6)},
                  {18, FunctionKey(7)},
                  {19, FunctionKey(8)},
                  {20, FunctionKey(9)},
                  {21, FunctionKey(10)},
                  {23, FunctionKey(11)},
                  {24, FunctionKey(12)}};
    for (const auto& entry : kTable)
        if (entry.n == n) {
            key = entry.key;
            return true;
        }
    return false;
}

// SS3 keys of the application keypad: the keys themselves, or the characters they show.
bool KeypadKey(unsigned char final, std::vector<InputEvent>& out) {
    static constexpr char kCharacters[] = "j*k+l,m-o/X=";
    for (int i = 0; kCharacters[i] != 0; i += 2)
        if (kCharacters[i] == static_cast<char>(final)) {
            out.push_back(InputEvent::Key(static_cast<unsigned char>(kCharacters[i + 1])));
            return true;
        }
    static const struct {
        char final;
        KeyScans key;
    } kKeys[] = {{'p', kInsert}, {'q', kEnd},    {'r', kDown},  {'s', kPageDown},
                 {'t', kLeft},   {'u', kCentre}, {'v', kRight}, {'w', kHome},
                 {'x', kUp},     {'y', kPageUp}, {'n', kDelete}};
    for (const auto& entry : kKeys)
        if (entry.final == static_cast<char>(final)) {
            EmitKey(entry.key, kPlain, out);
            return true;
        }
    if (final == 'M') {
        out.push_back(InputEvent::Key(13));  // keypad Enter
        return true;
    }
    return false;
}

// The code-page-437 byte of a character typed on the terminal, or 0 when it has none.
int Cp437Byte(char32_t c) {
    if (c < 128) return static_cast<int>(c);
    const auto& unicode = Cp437ToUnicode();
    for (int i = 128; i < 256; ++i)
        if (unicode[i] == c) return i;
    return 0;
}

}  // namespace

std::vector<InputEvent> InputDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
    std::vector<InputEvent> out;
    if (state_ != State::kGround && nowMs - lastByteMs_ >= kEscDelayMs) End(out);
    for (char c : bytes) Step(static_cast<unsigned char>(c), out);
    if (!bytes.empty()) lastByteMs_ = nowMs;
    return out;
}

std::vector<InputEvent> InputDecoder::Flush(std::int64_t nowMs) {
    std::vector<InputEvent> out;
    if (state_ != State::kGround && nowMs - lastByteMs_ >= kEscDelayMs) End(out);
    return out;
}

int InputDecoder::PendingMs(std::int64_t nowMs) const {
    if (state_ == State::kGround) return -1;
    const std::int64_t left = lastByteMs_ + kEscDelayMs - nowMs;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, kEscDelayMs));
}

void InputDecoder::End(std::vector<InputEvent>& out) {
    if (state_ == State::kEscape) out.push_back(InputEvent::Key(27));
    // "ESC O" with nothing after it is Alt+O, not the start of a key.
    if (state_ == State::kControl && ss3_ && length_ == 0)
        out.push_back(InputEvent::Extended(kAltScan['O' - 'A']));
    state_ = State::kGround;
}

void InputDecoder::Step(unsigned char byte, std::vector<InputEvent>& out) {
    switch (state_) {
        case State::kGround:
            Ground(byte, out);
            return;
        case State::kEscape:
            Escape(byte, out);
            return;
        case State::kControl:
            Control(byte, out);
            return;
        case State::kLinuxFKey:
            state_ = State::kGround;
            if (byte >= 'A' && byte <= 'E') {
                EmitKey(FunctionKey(byte - 'A' + 1), kPlain, out);
            } else if (byte < 0x20 || byte > 0x7E) {
                Ground(byte, out);
            }
            return;
        case State::kLegacyMouse:
            // Each byte of the report is at least 32; a control byte means it was cut off
            // (it would give a position left of the screen), so the report is dropped and the
            // byte read as itself.
            if (byte < 0x20) {
                state_ = State::kGround;
                Ground(byte, out);
                return;
            }
            legacy_[length_++] = byte;
            if (length_ == 3) {
                state_ = State::kGround;
                // Each byte is 32 more than its value; a release names no button.
                int code = legacy_[0] - 32;
                InputEvent event = InputEvent::Of(InputEvent::Type::kMouse);
                if ((code & 3) == 3 && !(code & (32 | 64))) {
                    code = (code & ~3) | legacyButton_;
                    event.release = true;
                } else if (!(code & (32 | 64))) {
                    legacyButton_ = code & 3;
                }
                event.code = code;
                event.x = legacy_[1] - 32;
                event.y = legacy_[2] - 32;
                out.push_back(event);
            }
            return;
        case State::kString:
            if (byte == kEsc) {
                state_ = State::kStringEscape;
            } else if (byte == 0x07) {
                FinishString(out);
            } else if (string_.size() < kMaxStringLength) {
                string_ += static_cast<char>(byte);
            } else {
                malformed_ = true;
            }
            return;
        case State::kStringEscape:
            if (byte == '\\') {
                FinishString(out);
            } else {
                // Esc ends an unterminated string and begins what follows.
                state_ = State::kEscape;
                Escape(byte, out);
            }
            return;
        case State::kUtf8:
            if ((byte & 0xC0) != 0x80) {
                state_ = State::kGround;
                Ground(byte, out);
                return;
            }
            utf8_ = (utf8_ << 6) | (byte & 0x3F);
            if (--utf8Left_ > 0) return;
            state_ = State::kGround;
            if (utf8_ >= utf8Min_ && utf8_ <= 0x10FFFF && !(utf8_ >= 0xD800 && utf8_ <= 0xDFFF))
                if (const int b = Cp437Byte(utf8_)) out.push_back(InputEvent::Key(b));
            return;
    }
}

void InputDecoder::Ground(unsigned char byte, std::vector<InputEvent>& out) {
    if (byte == kEsc) {
        state_ = State::kEscape;
    } else if (byte == 127 || byte == 8) {
        out.push_back(InputEvent::Key(8));
    } else if (byte == 10 || byte == 13) {
        out.push_back(InputEvent::Key(13));
    } else if (byte == 0) {
        out.push_back(InputEvent::Extended(3));  // Ctrl+@, as the PC reports it
    } else if (byte < 128) {
        out.push_back(InputEvent::Key(byte));
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        state_ = State::kUtf8;
        utf8Left_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        utf8Min_ = utf8Left_ == 1 ? 0x80 : utf8Left_ == 2 ? 0x800 : 0x10000;
        utf8_ = byte & (0x3F >> utf8Left_);
    }
    // Other bytes above 127 begin no character: dropped.
}

void InputDecoder::Escape(unsigned char byte, std::vector<InputEvent>& out) {
    if (byte == '[' || byte == 'O') {
        StartControl(byte == 'O');
    } else if (byte == '_') {
        state_ = State::kString;
        string_.clear();
        malformed_ = false;
    } else if (byte == kEsc) {
        out.push_back(InputEvent::Key(27));  // the first Esc was a key; the second waits
    } else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
        out.push_back(InputEvent::Extended(kAltScan[(byte | 0x20) - 'a']));
        state_ = State::kGround;
    } else {
        out.push_back(InputEvent::Key(27));
        state_ = State::kGround;
        Ground(byte, out);
    }
}

void InputDecoder::StartControl(bool ss3) {
    state_ = State::kControl;
    ss3_ = ss3;
    marker_ = 0;
    intermediate_ = 0;
    malformed_ = false;
    length_ = 0;
    paramCount_ = 0;
    digits_ = false;
}

void InputDecoder::Control(unsigned char byte, std::vector<InputEvent>& out) {
    const bool first = length_ == 0;
    if (length_ < kMaxControlLength + 1) ++length_;
    if (length_ > kMaxControlLength) malformed_ = true;  // overlong: read to its end, dropped
    if (byte >= '0' && byte <= '9') {
        if (intermediate_ != 0) malformed_ = true;
        if (paramCount_ == 0) {
            paramCount_ = 1;
            params_[0] = -1;
        }
        int& value = params_[paramCount_ - 1];
        const int digit = byte - '0';
        if (value < 0) value = 0;
        value = value <= (kMaxNumber - digit) / 10 ? value * 10 + digit : kMaxNumber;
        return;
    }
    if (byte == ';' || byte == ':') {
        if (intermediate_ != 0) malformed_ = true;
        if (paramCount_ == 0) {
            paramCount_ = 1;
            params_[0] = -1;
        }
        if (paramCount_ == kMaxParams) {
            malformed_ = true;
        } else {
            params_[paramCount_++] = -1;
        }
        return;
    }
    if (byte >= '<' && byte <= '?') {
        if (first && !ss3_) {
            marker_ = static_cast<char>(byte);
        } else {
            malformed_ = true;
        }
        return;
    }
    if (byte >= 0x20 && byte <= 0x2F) {
        // rxvt ends its shifted keys with "$", which is otherwise an intermediate byte.
        if (byte == '$' && !ss3_ && marker_ == 0 && intermediate_ == 0) {
            state_ = State::kGround;
            return;
        }
        if (intermediate_ == 0) intermediate_ = static_cast<char>(byte);
        return;
    }
    if (byte >= 0x40 && byte <= 0x7E) {
        if (first && !ss3_ && byte == '[') {
            state_ = State::kLinuxFKey;
            return;
        }
        if (first && !ss3_ && byte == 'M') {
            state_ = State::kLegacyMouse;
            length_ = 0;
            return;
        }
        state_ = State::kGround;
        if (!malformed_) FinishControl(byte, out);
        return;
    }
    // Anything else cuts the sequence short: it is dropped and the byte read afresh.
    if (ss3_ && first) out.push_back(InputEvent::Extended(kAltScan['O' - 'A']));
    if (byte == kEsc) {
        state_ = State::kEscape;
    } else {
        state_ = State::kGround;
        Ground(byte, out);
    }
}

void InputDecoder::FinishControl(unsigned char final, std::vector<InputEvent>& out) {
    const int n = paramCount_;
    auto param = [&](int i, int fallback) {
        return i < n && params_[i] >= 0 ? params_[i] : fallback;
    };
    if (intermediate_ != 0) return;
    if (marker_ == '<') {
        // SGR mouse: button ; x ; y, then M for a press or motion, m for a release.
        if ((final != 'M' && final != 'm') || n != 3) return;
        for (int i = 0; i < 3; ++i)
            if (params_[i] < 0) return;
        InputEvent event = InputEvent::Of(InputEvent::Type::kMouse, params_[0]);
        event.x = params_[1];
        event.y = params_[2];
        event.release = final == 'm';
        out.push_back(event);
        return;
    }
    if (marker_ == '?') {
        if (final != 'c') return;
        InputEvent event = InputEvent::Of(InputEvent::Type::kDeviceAttributes);
        for (int i = 0; i < n; ++i) event.params.push_back(std::max(params_[i], 0));
        out.push_back(event);
        return;
    }
    if (marker_ != 0) return;
    if (ss3_) {
        // SS3 keys: the cursor keys in application mode, F1-F4, rxvt's Ctrl+arrows and the
        // application keypad. A modifier comes as "1;m" or alone.
        const int modifier = n >= 2 ? param(1, kPlain) : param(0, kPlain);
        if (n > 2 || (n == 2 && param(0, 1) != 1)) return;
        if (const KeyScans* key = CursorKey(final)) {
            EmitKey(*key, modifier, out);
        } else if (final >= 'P' && final <= 'S') {
            EmitKey(FunctionKey(final - 'P' + 1), modifier, out);
        } else if (final >= 'a' && final <= 'd') {
            static const KeyScans* const kRxvtCtrl[] = {&kUp, &kDown, &kRight, &kLeft};
            if (n == 0) EmitKey(*kRxvtCtrl[final - 'a'], kCtrl, out);
        } else if (n == 0) {
            KeypadKey(final, out);
        }
        return;
    }
    if (final == 't') {
        // Window and cell sizes in pixels: 4 or 6 ; height ; width.
        if (n != 3 || params_[1] < 0 || params_[2] < 0) return;
        const int kind = param(0, 0);
        if (kind != 4 && kind != 6) return;
        InputEvent event = InputEvent::Of(kind == 4 ? InputEvent::Type::kWindowPixels
                                                    : InputEvent::Type::kCellPixels);
        event.x = params_[2];
        event.y = params_[1];
        out.push_back(event);
        return;
    }
    if (n > 2) return;
    if (const KeyScans* key = CursorKey(final)) {
        if (param(0, 1) == 1) EmitKey(*key, param(1, kPlain), out);
        return;
    }
    KeyScans key{};
    if (final == '~' && n >= 1 && TildeKey(param(0, 0), key)) {
        EmitKey(key, param(1, kPlain), out);
    } else if (final == '^' && n == 1 && TildeKey(param(0, 0), key)) {
        EmitKey(key, kCtrl, out);  // rxvt's Ctrl forms end with "^" instead of a modifier
    }
    // Everything else (Shift+Tab, rxvt's shifted arrows, modified F1-F4, focus reports,
    // cursor position reports and the rest) means nothing to the program.
}

void InputDecoder::FinishString(std::vector<InputEvent>& out) {
    state_ = State::kGround;
    if (malformed_ || string_.empty() || string_[0] != 'G') return;
    InputEvent event = InputEvent::Of(InputEvent::Type::kGraphicsReply);
    event.text = string_.substr(1);
    out.push_back(event);
}

bool TerminalReplies::Take(const InputEvent& event) {
    auto plausible = [](int v) { return v > 0 && v <= 65535; };
    switch (event.type) {
        case InputEvent::Type::kGraphicsReply: {
            // "i=31;OK": the keys of the query's image, then the answer.
            const std::string_view text = event.text;
            const auto semicolon = text.find(';');
            if (semicolon != std::string_view::npos && text.substr(semicolon + 1) == "OK") {
                std::string_view keys = text.substr(0, semicolon);
                while (!keys.empty()) {
                    const auto comma = keys.find(',');
                    if (keys.substr(0, comma) == "i=31") graphicsOk = true;
                    if (comma == std::string_view::npos) break;
                    keys.remove_prefix(comma + 1);
                }
            }
            return true;
        }
        case InputEvent::Type::kDeviceAttributes:
            attributes = true;
            for (int p : event.params)
                if (p == 4) sixel = true;
            return true;
        case InputEvent::Type::kWindowPixels:
            if (plausible(event.x) && plausible(event.y))
                windowWidth = event.x, windowHeight = event.y;
            return true;
        case InputEvent::Type::kCellPixels:
            if (plausible(event.x) && plausible(event.y)) cellWidth = event.x, cellHeight = event.y;
            return true;
        default:
            return false;
    }
}

}  // namespace veruda::platform
