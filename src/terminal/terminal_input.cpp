#include "terminal/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncursesw/curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "terminal/terminal_info.h"

namespace veruda::terminal {

using namespace platform;

namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void Terminal::CheckSignals() {
    if (QuitSignalled()) throw QuitRequested{};
}

std::vector<InputEvent> Terminal::Decode(std::string_view bytes) {
    return decoder_.Feed(bytes, NowMs());
}

bool Terminal::TooSmall() const {
    return started_ && graphicsPixels_ == nullptr &&
           (LINES < VideoMemory::kRows || COLS < VideoMemory::kColumns);
}

void Terminal::FollowWindowSize() {
    // ncurses reads no input here, so the new size is taken from the terminal directly.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        // No larger than the program can draw: the rest of a huge window stays blank.
        const int rows = std::min<int>(size.ws_row, kMostRows);
        const int columns = std::min<int>(size.ws_col, kMostColumns);
        if (rows != LINES || columns != COLS) resizeterm(rows, columns);
    }
    if (LINES != shownLines_ || COLS != shownColumns_) {
        shownLines_ = LINES;
        shownColumns_ = COLS;
        full_ = true;
    }
}

void Terminal::Take(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        if (event.type == InputEvent::Type::kMouse) {
            if (!TooSmall()) DeliverMouse(event);
        } else if (event.type == InputEvent::Type::kKey) {
            if (!event.extended && event.code == 3) {
                breakPending_ = true;
                breakWoke_ = false;
            } else if (!TooSmall()) {
                // At the too-small message keys do nothing: the screen they would act on
                // cannot be seen.
                if (event.extended) bytes_.push_back(0);
                bytes_.push_back(event.code);
            }
        }
        // A reply of the terminal is never a key; after start-up it is simply dropped.
    }
}

MouseReportFields MouseFieldsFor(const InputEvent& event) {
    MouseReportFields out;
    const int b = event.code;
    out.x = (event.x - 1) * 8;
    out.y = (event.y - 1) * 8;
    if (b & 64) return out;  // the wheel has no meaning here
    const int button = b & 3;
    if (b & 32) {
        out.condition = 0x01;
    } else if (!event.release) {
        out.condition = button == 0 ? 0x02 : button == 2 ? 0x08 : button == 1 ? 0x20 : 0;
    } else {
        out.condition = button == 0 ? 0x04 : button == 2 ? 0x10 : button == 1 ? 0x40 : 0;
    }
    return out;
}

bool ParseSgrMouse(std::string_view sequence, MouseReportFields& out) {
    InputDecoder decoder;
    const std::vector<InputEvent> events = decoder.Feed("\x1b[" + std::string(sequence), 0);
    if (events.size() != 1 || events[0].type != InputEvent::Type::kMouse ||
        decoder.PendingMs(0) >= 0)
        return false;
    out = MouseFieldsFor(events[0]);
    return true;
}

void Terminal::DeliverMouse(const InputEvent& event) {
    if (!mouse_) return;
    const MouseReportFields report = MouseFieldsFor(event);
    int dx = 0, dy = 0;
    // Motion in pixels of an 8 x 8 text cell; the driver turns it into mickeys.
    if (lastMouseX_ >= 0) dx = report.x - lastMouseX_, dy = report.y - lastMouseY_;
    lastMouseX_ = report.x, lastMouseY_ = report.y;
    if (report.condition == 0x01 && dx == 0 && dy == 0) return;
    if (report.condition == 0) return;
    mouse_(report.condition, report.buttons, report.x, report.y, dx, dy);
    mouseArrived_ = true;
}

void Terminal::ReadInput(short revents) {
    if (revents & POLLNVAL) throw QuitRequested{};
    char buffer[4096];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
        Take(Decode(std::string_view(buffer, static_cast<std::size_t>(n))));
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // End of file, a hang-up or EIO: the terminal is gone (whether or not SIGHUP came), and
    // the run ends the normal way.
    throw QuitRequested{};
}

void Terminal::Pump(int timeoutMs) {
    if (!started_) {
        if (timeoutMs != 0) throw QuitRequested{};
        return;
    }
    CheckSignals();
    // ncurses only draws; the bytes are read here and decoded by our own decoder, whose Esc
    // delay is the only one.
    int wait = timeoutMs;
    const int pending = decoder_.PendingMs(NowMs());
    if (pending >= 0 && (wait < 0 || pending < wait)) wait = pending;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&fd, 1, wait);
    CheckSignals();
    FollowWindowSize();
    if (ready < 0 && errno != EINTR && errno != EAGAIN) throw QuitRequested{};
    if (ready > 0) ReadInput(fd.revents);
    Take(decoder_.Flush(NowMs()));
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
    // Terminals that report a mouse name a mouse key in their description. The reports are
    // decoded by our decoder on every terminal, never by ncurses.
    if (!TerminalHasMouseKey()) {
        mouse_ = nullptr;
        return false;
    }
    // Any-motion tracking with SGR coordinates; switched off again in Stop.
    std::fputs("\033[?1003h\033[?1006h", stdout);
    std::fflush(stdout);
    return true;
}

void Terminal::DisableMouse() {
    if (!mouse_) return;
    mouse_ = nullptr;
    if (!started_) return;
    std::fputs("\033[?1003l\033[?1006l\033[?1000l", stdout);
    std::fflush(stdout);
}

}  // namespace veruda::terminal
