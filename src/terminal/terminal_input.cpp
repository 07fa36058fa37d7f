#include "terminal/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "image/half_blocks.h"
#include "platform/cp437.h"
#include "platform/palette.h"

#include "terminal/terminal_info.h"

namespace veruda::terminal {

using namespace platform;

namespace {

// Scan codes of Alt+letter, A to Z.
constexpr int kAltScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int ExtendedScanFor(int key) {
    switch (key) {
        case KEY_UP:
            return 72;
        case KEY_DOWN:
            return 80;
        case KEY_LEFT:
            return 75;
        case KEY_RIGHT:
            return 77;
        case KEY_HOME:
            return 71;
        case KEY_END:
            return 79;
        case KEY_PPAGE:
            return 73;
        case KEY_NPAGE:
            return 81;
        case KEY_IC:
            return 82;
        case KEY_DC:
            return 83;
        case KEY_B2:
            return 76;
        case KEY_A1:
            return 71;
        case KEY_A3:
            return 73;
        case KEY_C1:
            return 79;
        case KEY_C3:
            return 81;
        default:
            break;
    }
    if (key >= KEY_F(1) && key <= KEY_F(10)) return 59 + (key - KEY_F(1));
    if (key == KEY_F(11)) return 133;
    if (key == KEY_F(12)) return 134;
    const char* name = keyname(key);
    if (name == nullptr) return 0;
    // Modified cursor keys: 3 Alt, 5 Ctrl.
    struct Named {
        const char* name;
        int scan;
    };
    static const Named kNamed[] = {
        {"kLFT5", 115}, {"kRIT5", 116}, {"kHOM5", 119}, {"kEND5", 117},
        {"kPRV5", 132}, {"kNXT5", 118}, {"kUP5", 141},  {"kDN5", 145},
        {"kLFT3", 155}, {"kRIT3", 157}, {"kUP3", 152},  {"kDN3", 160},
    };
    for (const Named& n : kNamed)
        if (std::strcmp(name, n.name) == 0) return n.scan;
    return 0;
}

}  // namespace

void Terminal::CheckSignals() {
    if (QuitSignalled()) throw QuitRequested{};
}

void Terminal::Decode(int status, unsigned key) {
    if (status == KEY_CODE_YES) {
        if (key == KEY_RESIZE) {
            full_ = true;
            return;
        }
        if (key == KEY_BACKSPACE) {
            bytes_.push_back(8);
            return;
        }
        if (key == KEY_ENTER) {
            bytes_.push_back(13);
            return;
        }
        if (key == KEY_MOUSE) {
            MEVENT event;
            while (getmouse(&event) == OK) {
                if (!mouse_) continue;
                int condition = 0;
                if (event.bstate & BUTTON1_RELEASED) condition |= 0x04;
                if (event.bstate & BUTTON1_PRESSED) condition |= 0x02;
                if (event.bstate & BUTTON3_RELEASED) condition |= 0x10;
                if (event.bstate & BUTTON3_PRESSED) condition |= 0x08;
                if (event.bstate & BUTTON2_RELEASED) condition |= 0x40;
                if (event.bstate & BUTTON2_PRESSED) condition |= 0x20;
                if (event.bstate & REPORT_MOUSE_POSITION) condition |= 0x01;
                if (event.bstate & (BUTTON1_CLICKED)) condition |= 0x04;
                if (event.bstate & (BUTTON3_CLICKED)) condition |= 0x10;
                const int x = event.x * 8, y = event.y * 8;
                int dx = 0, dy = 0;
                if (lastMouseX_ >= 0) {
                    // Motion in pixels of an 8 x 8 text cell; the driver turns it into mickeys.
                    dx = x - lastMouseX_;
                    dy = y - lastMouseY_;
                }
                if (dx == 0 && dy == 0 && condition == 0x01) {
                    lastMouseX_ = x, lastMouseY_ = y;
                    continue;
                }
                lastMouseX_ = x, lastMouseY_ = y;
                if (condition != 0) {
                    mouse_(condition, 0, x, y, dx, dy);
                    mouseArrived_ = true;
                }
            }
            return;
        }
        const int scan = ExtendedScanFor(static_cast<int>(key));
        if (scan != 0) {
            bytes_.push_back(0);
            bytes_.push_back(scan);
        }
        return;
    }
    if (key == 3) {
        breakPending_ = true;
        breakWoke_ = false;
        return;
    }
    if (key == 27) {
        // Esc then a letter within the escape delay is Alt+letter.
        wint_t next = 0;
        wtimeout(stdscr, 25);
        const int nextStatus = wget_wch(stdscr, &next);
        if (nextStatus == OK && next < 128 && std::isalpha(static_cast<int>(next))) {
            bytes_.push_back(0);
            bytes_.push_back(kAltScan[std::toupper(static_cast<int>(next)) - 'A']);
            return;
        }
        if (nextStatus == OK && next == '[') {
            // A control sequence that ncurses did not know: a mouse report, or a key or
            // answer we have no use for. Never an Esc.
            std::string sequence;
            for (int i = 0; i < 64; ++i) {
                wint_t c = 0;
                wtimeout(stdscr, 25);
                if (wget_wch(stdscr, &c) != OK) break;
                sequence += static_cast<char>(c & 0x7F);
                if (c >= 0x40 && c <= 0x7E) break;
            }
            DecodeControlSequence(sequence);
            return;
        }
        bytes_.push_back(27);
        if (nextStatus != ERR) Decode(nextStatus, next);
        return;
    }
    if (key == 127) {
        bytes_.push_back(8);
        return;
    }
    if (key == 10) {
        bytes_.push_back(13);
        return;
    }
    if (key < 128) {
        bytes_.push_back(static_cast<int>(key));
        return;
    }
    // Other characters: their code-page-437 byte where there is one.
    const auto& unicode = Cp437ToUnicode();
    for (int i = 128; i < 256; ++i)
        if (unicode[i] == key) {
            bytes_.push_back(i);
            return;
        }
}

void Terminal::DecodeControlSequence(const std::string& sequence) {
    MouseReportFields report;
    if (!ParseSgrMouse(sequence, report) || !mouse_) return;
    int dx = 0, dy = 0;
    if (lastMouseX_ >= 0) dx = report.x - lastMouseX_, dy = report.y - lastMouseY_;
    lastMouseX_ = report.x, lastMouseY_ = report.y;
    if (report.condition == 0x01 && dx == 0 && dy == 0) return;
    if (report.condition == 0) return;
    mouse_(report.condition, report.buttons, report.x, report.y, dx, dy);
    mouseArrived_ = true;
}

bool ParseSgrMouse(std::string_view sequence, MouseReportFields& out) {
    // "<b;x;yM" for a press or motion, "<b;x;ym" for a release; x and y count cells from 1.
    if (sequence.size() < 6 || sequence.front() != '<') return false;
    const char final = sequence.back();
    if (final != 'M' && final != 'm') return false;
    int values[3] = {0, 0, 0}, n = 0;
    bool digits = false;
    for (char c : sequence.substr(1, sequence.size() - 2)) {
        if (c == ';') {
            if (!digits || ++n > 2) return false;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            if (values[n] < 100000) values[n] = values[n] * 10 + (c - '0');
            digits = true;
        } else {
            return false;
        }
    }
    if (n != 2 || !digits) return false;
    const int b = values[0];
    out.x = (values[1] - 1) * 8;
    out.y = (values[2] - 1) * 8;
    out.buttons = 0;
    out.condition = 0;
    if (b & 64) return true;  // the wheel has no meaning here
    const int button = b & 3;
    if (b & 32) {
        out.condition = 0x01;
    } else if (final == 'M') {
        out.condition = button == 0 ? 0x02 : button == 2 ? 0x08 : button == 1 ? 0x20 : 0;
    } else {
        out.condition = button == 0 ? 0x04 : button == 2 ? 0x10 : button == 1 ? 0x40 : 0;
    }
    return true;
}

void Terminal::Pump(int timeoutMs) {
    if (!started_) {
        if (timeoutMs != 0) throw QuitRequested{};
        return;
    }
    CheckSignals();
    wint_t key = 0;
    wtimeout(stdscr, 0);
    int status = wget_wch(stdscr, &key);
    if (status == ERR && timeoutMs != 0) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&fd, 1, timeoutMs);
        CheckSignals();
        if (ready > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fd.revents & POLLIN))
            throw QuitRequested{};  // the terminal went away
        wtimeout(stdscr, 0);
        status = wget_wch(stdscr, &key);
    }
    while (status != ERR) {
        Decode(status, key);
        wtimeout(stdscr, 0);
        status = wget_wch(stdscr, &key);
    }
}

bool Terminal::KeyWaiting() {
    if (bytes_.empty()) Pump(0);
    return !bytes_.empty();
}

int Terminal::ReadByte() {
    while (bytes_.empty()) {
        Present();
        Pump(-1);
    }
    const int b = bytes_.front();
    bytes_.pop_front();
    return b;
}

void Terminal::WaitForInput() {
    mouseArrived_ = false;
    // A new break wakes the wait once: the chart polls for it between keys, and a menu,
    // which does not, simply waits again.
    while (bytes_.empty() && !mouseArrived_ && !(breakPending_ && !breakWoke_)) {
        Present();
        Pump(-1);
    }
    if (breakPending_) breakWoke_ = true;
}

bool Terminal::TakeBreak() {
    if (!breakPending_) Pump(0);
    const bool b = breakPending_;
    breakPending_ = false;
    breakWoke_ = false;
    return b;
}

bool Terminal::EnableMouse(MouseReport report) {
    mouse_ = std::move(report);
    if (!started_ || !mouse_) return false;
    // Terminals that report a mouse name a mouse key in their description. Where that key
    // is the SGR report's prefix, ncurses decodes the reports (KEY_MOUSE); elsewhere they
    // arrive as unknown sequences and are decoded here.
    if (!TerminalHasMouseKey()) {
        mouse_ = nullptr;
        return false;
    }
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
    // Any-motion tracking with SGR coordinates; switched off again in Stop.
    std::fputs("\033[?1003h\033[?1006h", stdout);
    std::fflush(stdout);
    return true;
}

void Terminal::DisableMouse() {
    if (!mouse_) return;
    mouse_ = nullptr;
    if (!started_) return;
    mousemask(0, nullptr);
    std::fputs("\033[?1003l\033[?1006l\033[?1000l", stdout);
    std::fflush(stdout);
}

}  // namespace veruda::terminal
