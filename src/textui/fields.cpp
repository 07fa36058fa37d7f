#include "textui/fields.h"

#include <string>

namespace veruda::textui {

namespace {
constexpr int kAltX = 45;
constexpr int kAltD = 32;

// The next keyboard byte of a field; Ctrl-C ends the run as it does at a menu.
int ReadFieldByte(platform::Keyboard& keyboard) {
    while (!keyboard.KeyWaiting()) {
        if (keyboard.TakeBreak()) throw BreakRequested{};
        keyboard.WaitForInput();
    }
    return keyboard.ReadByte();
}
}  // namespace

bool IsLeavingKey(int scan) {
    switch (scan) {
        case 71:  // Home
        case 72:  // Up
        case 73:  // PgUp
        case 79:  // End
        case 80:  // Down
        case 81:  // PgDn
        case 16:  // Alt+Q
        case 18:  // Alt+E
        case 35:  // Alt+H
            return true;
        default:
            return false;
    }
}

namespace {

// One EditText session: the text, the cursor and the insert mode, and what each key does to
// them and to the field on the screen.
class TextEditor {
  public:
    TextEditor(WindowStack& windows, int window, int row, int column, int width,
               std::string_view templateText)
        : windows_(windows),
          screen_(windows.Scr()),
          window_(window),
          row_(row),
          column_(column),
          width_(width),
          template_(templateText.substr(0, static_cast<std::size_t>(width))),
          text_(template_) {}

    const std::string& Text() const { return text_; }

    // The dots of the empty field with the text over them, the cursor in place.
    void ShowField() {
        windows_.WindowGoto(window_, row_, column_);
        screen_.PutCharRepeat('.', kAttr, width_);
        screen_.PutText(text_, kAttr);
        GotoCursor();
    }

    // A plain key other than Enter and Esc: a printable character or Backspace edits (the
    // first key of all empties the field first); anything else is refused with a tone.
    void PlainKey(int key) {
        const bool printable = key >= 32 && key <= 126;
        if (!printable && key != kBackspace) {
            screen_.ErrorTone();
            return;
        }
        if (firstKey_) Empty();
        if (key == kBackspace) {
            Backspace();
        } else {
            TypeCharacter(static_cast<char>(key));
        }
    }

    // An extended key: moves, deletes, switches the insert mode, empties or restores the
    // field. True when the key ends the editing instead.
    bool ExtendedKey(int key) {
        switch (key) {
            case kLeftKey:
                if (cursor_ > 0) --cursor_, GotoCursor();
                return false;
            case kRightKey:
                MoveRight();
                return false;
            case kDel:
                DeleteAtCursor();
                return false;
            case kIns:
                ToggleInsert();
                return false;
            case kAltX:
                Empty();
                return false;
            case kAltD:
                Restore();
                return false;
            default:
                return IsLeavingKey(key);
        }
    }

    // Only the very first key of the session empties the field.
    void KeyDone() { firstKey_ = false; }

  private:
    static constexpr auto kAttr = static_cast<std::uint8_t>(kTextFieldColour);

    int Length() const { return static_cast<int>(text_.size()); }
    void GotoCursor() { windows_.WindowGoto(window_, row_, column_ + cursor_); }

    void Empty() {
        text_.clear();
        cursor_ = 0;
        ShowField();
    }

    void Restore() {
        text_ = template_;
        cursor_ = 0;
        ShowField();
    }

    // Backspace removes the last character only, with the cursor at the end.
    void Backspace() {
        if (cursor_ != Length() || Length() == 0) {
            screen_.ErrorTone();
            return;
        }
        text_.pop_back();
        --cursor_;
        GotoCursor();
        screen_.PutCharStay('.', kAttr);
    }

    // Inserts or overwrites at the cursor, or appends at the end while there is room.
    void TypeCharacter(char c) {
        const int length = Length();
        if (length == width_ && cursor_ == length) {
            screen_.ErrorTone();
        } else if (cursor_ < length && insert_) {
            text_.insert(text_.begin() + cursor_, c);
            if (Length() > width_) text_.resize(width_);
            ++cursor_;
            windows_.WindowGoto(window_, row_, column_);
            screen_.PutText(text_, kAttr);
            GotoCursor();
        } else {
            if (cursor_ < length) {
                text_[cursor_] = c;
            } else {
                text_.push_back(c);
            }
            screen_.PutChar(static_cast<std::uint8_t>(c), kAttr);
            ++cursor_;
            GotoCursor();
        }
    }

    void MoveRight() {
        if (cursor_ >= Length()) return;
        screen_.PutChar(static_cast<std::uint8_t>(text_[cursor_]), kAttr);
        ++cursor_;
        GotoCursor();
    }

    void DeleteAtCursor() {
        if (cursor_ >= Length()) return;
        text_.erase(text_.begin() + cursor_);
        windows_.WindowGoto(window_, row_, column_);
        screen_.PutText(text_, kAttr);
        screen_.PutChar('.', kAttr);
        GotoCursor();
    }

    // Insert mode shows a half-height cursor.
    void ToggleInsert() {
        insert_ = !insert_;
        if (!insert_) {
            screen_.NormalCursor();
        } else if (screen_.Video().Mode() == 7) {
            screen_.SetCursorShape(5, 13);
        } else {
            screen_.SetCursorShape(3, 7);
        }
    }

    WindowStack& windows_;
    Screen& screen_;
    const int window_, row_, column_, width_;
    const std::string template_;
    std::string text_;
    int cursor_ = 0;
    bool insert_ = false;
    bool firstKey_ = true;
};

}  // namespace

int Fields::EditText(int window, int row, int column, int width, std::string& result,
                     std::string_view templateText) {
    platform::Keyboard& keyboard = menus_.Keys().Keys();
    TextEditor editor(menus_.Windows(), window, row, column, width, templateText);
    editor.ShowField();
    for (;;) {
        int key = ReadFieldByte(keyboard);
        const bool extended = key == 0;
        if (extended) key = keyboard.ReadByte();
        if (!extended && (key == kEnter || key == kEsc)) {
            result = editor.Text();
            return key == kEnter ? 0 : kEsc;
        }
        if (!extended) {
            editor.PlainKey(key);
        } else if (editor.ExtendedKey(key)) {
            result = editor.Text();
            return key;
        }
        editor.KeyDone();
    }
}

int Fields::ReadNumber(int window, int row, int column, int width, int& result, int defaultValue,
                       CalendarField* calendar) {
    WindowStack& windows = menus_.Windows();
    Screen& screen = windows.Scr();
    KeyReader& keys = menus_.Keys();
    const auto attr = static_cast<std::uint8_t>(kFieldColour);

    windows.WindowGoto(window, row, column);
    screen.PutCharRepeat(' ', attr, width);
    screen.PutText(std::to_string(defaultValue), attr);
    windows.WindowGoto(window, row, column);

    std::string digits;
    int lastMove = 0;
    if (calendar) calendar->MoveCalendarDay(0);
    for (;;) {
        const int key = keys.ReadKey(true);
        const bool extended = keys.ExtendedKey();
        if (!extended && key == kEsc) return kEsc;
        if (!extended && key == kEnter) {
            if (!digits.empty()) {
                long value = 0;
                for (char d : digits) value = value < 100000000 ? value * 10 + (d - '0') : value;
                result = static_cast<int>(value);
            } else {
                result = (calendar && lastMove != 0) ? calendar->ForecastDay() : defaultValue;
            }
            return 0;
        }
        if (!extended && key == kBackspace) {
            if (!digits.empty()) {
                digits.pop_back();
                windows.WindowGoto(window, row, column + static_cast<int>(digits.size()));
                screen.PutCharStay(' ', attr);
            }
            continue;
        }
        if (!extended && key >= '0' && key <= '9') {
            if (digits.empty()) {
                windows.WindowGoto(window, row, column);
                screen.PutCharRepeat(' ', attr, width);
            }
            if (static_cast<int>(digits.size()) >= width) {
                screen.ErrorTone();
            } else {
                windows.WindowGoto(window, row, column + static_cast<int>(digits.size()));
                digits.push_back(static_cast<char>(key));
                screen.PutChar(static_cast<std::uint8_t>(key), attr);
                windows.WindowGoto(window, row, column + static_cast<int>(digits.size()));
            }
            continue;
        }
        if (calendar) {
            int direction = 0;
            if (extended) {
                if (key == kUp) direction = 1;
                if (key == kRightKey) direction = 2;
                if (key == kDown) direction = 3;
                if (key == kLeftKey) direction = 4;
            }
            if (extended && (key == kPgUp || key == kPgDn) &&
                calendar->MoveCalendarYear(key == kPgUp ? -1 : 1)) {
                lastMove = -1;  // Enter now takes the day the calendar shows
                continue;
            }
            lastMove = direction;
            if (direction != 0) calendar->MoveCalendarDay(direction);
        }
    }
}

int Fields::EnterNumber(int window, int row, int column, int width, int& result, int minimum,
                        int maximum, int defaultValue, CalendarField* calendar) {
    if (minimum == maximum) {
        result = defaultValue;
        return result;
    }
    WindowStack& windows = menus_.Windows();
    bool complaint = false;
    for (;;) {
        int number = 0;
        const int status = ReadNumber(window, row, column, width, number, defaultValue, calendar);
        if (complaint) {
            windows.WindowReframe(window, windows.At(window).style);
            complaint = false;
        }
        if (status == kEsc) return kNumberCancelled;
        const int low = calendar ? 1 : minimum;
        const int high = calendar ? calendar->DaysInMonth() : maximum;
        if (number >= low && number <= high) {
            result = number;
            return number;
        }
        windows.WindowBottomLabel(window, " Out of Range, Rekey ", kCentred);
        complaint = true;
    }
}

void Fields::MessageBox(int& key, std::string_view text) {
    WindowStack& windows = menus_.Windows();
    const int length = static_cast<int>(text.size());
    const int w = windows.OpenShadowedWindow(11, (76 - length) / 2, 13, (length + 80) / 2, 1);
    if (w < 0) return;
    windows.WindowWrite(w, text);
    key = menus_.Keys().ReadKey(false);
    windows.CloseShadowedWindow(w);
}

}  // namespace veruda::textui
