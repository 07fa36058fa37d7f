#include "terminal/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pinned_now.h"
#include "terminal/terminal_info.h"

namespace veruda::terminal {

using namespace platform;

namespace {

// ncurses's screen for the terminal, no larger than the program draws: a window that says
// it is 65535 x 65535 would otherwise have ncurses allocate a screen of gigabytes.
SCREEN* NewScreenNoLargerThanDrawn(const std::string& type) {
    winsize size{};
    const bool huge = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
                      (size.ws_col > kMostColumns || size.ws_row > kMostRows);
    // LINES and COLUMNS of the environment take the place of the driver's size.
    const char* lines = std::getenv("LINES");
    const char* columns = std::getenv("COLUMNS");
    const std::string savedLines = lines ? lines : "", savedColumns = columns ? columns : "";
    if (huge) {
        ::setenv("LINES", std::to_string(std::min<int>(size.ws_row, kMostRows)).c_str(), 1);
        ::setenv("COLUMNS", std::to_string(std::min<int>(size.ws_col, kMostColumns)).c_str(), 1);
    }
    SCREEN* screen = newterm(type.empty() ? nullptr : type.c_str(), stdout, stdin);
    if (huge) {
        if (lines)
            ::setenv("LINES", savedLines.c_str(), 1);
        else
            ::unsetenv("LINES");
        if (columns)
            ::setenv("COLUMNS", savedColumns.c_str(), 1);
        else
            ::unsetenv("COLUMNS");
    }
    return screen;
}

std::string ChooseTerminalType() {
    const char* term = std::getenv("TERM");
    std::string name = term ? term : "";
    // Inside tmux the outer terminal's colours reach the user even when TERM says "screen".
    if (std::getenv("TMUX") && name.find("256color") == std::string::npos &&
        (name.rfind("screen", 0) == 0 || name.rfind("tmux", 0) == 0)) {
        for (const char* candidate : {"tmux-256color", "screen-256color"})
            if (TerminalTypeKnown(candidate)) return candidate;
    }
    return name;
}

}  // namespace

void UseCharacterLocale() {
    // Only the character set: numbers keep their point, messages and collation stay C.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

Terminal::Terminal(VideoMemory& video) : video_(video) {}

Terminal::~Terminal() {
    Stop();
}

bool Terminal::Start(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "Veruda needs a terminal: standard input and output must not be redirected.";
        return false;
    }
    UseCharacterLocale();
    const std::string type = ChooseTerminalType();
    const TerminalAbilities abilities = AbilitiesOf(type.empty() ? nullptr : type.c_str());
    if (abilities.known && !abilities.cursorAddressing) {
        error = "Veruda needs a terminal that can move its cursor; TERM=" + type +
                " cannot. Set TERM to your terminal's type (for example xterm-256color).";
        return false;
    }
    termios shellModes{};
    ::tcgetattr(STDIN_FILENO, &shellModes);
    // The alternate screen gives back the user's screen, so the cursor goes back where it
    // was too: saved here, restored after ncurses has left.
    cursorSaved_ = !abilities.leaveScreen.empty();
    if (cursorSaved_) {
        std::fputs("\0337", stdout);
        std::fflush(stdout);
    }
    SCREEN* screen = NewScreenNoLargerThanDrawn(type);
    if (screen == nullptr) {
        error = "Veruda cannot drive this terminal (TERM=" + type + ").";
        return false;
    }
    set_term(screen);
    started_ = true;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // ncurses decodes nothing: the input is read and decoded by our own decoder (one Esc
    // delay, our own mouse decoding), and screen updates never wait for typed-ahead keys.
    keypad(stdscr, FALSE);
    typeahead(-1);
    meta(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    // Raw keys, except that the suspend key (Ctrl-Z) still stops the program; Ctrl-C stays a
    // key (the chart's break) and Ctrl-\ a plain byte.
    termios programModes{};
    if (::tcgetattr(STDIN_FILENO, &programModes) == 0) {
        programModes.c_lflag |= ISIG;
        programModes.c_cc[VINTR] = _POSIX_VDISABLE;
        programModes.c_cc[VQUIT] = _POSIX_VDISABLE;
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes);
        def_prog_mode();
    }
    ArmTerminalRestore(std::string("\033[?1003l\033[?1006l\033[?1000l\033[0m") +
                           abilities.normalCursor + abilities.keypadOff + abilities.leaveScreen +
                           (cursorSaved_ ? "\0338" : ""),
                       shellModes, programModes);
    if (has_colors()) {
        start_color();
        colourCount_ = COLORS;
        colours256_ = COLORS >= 256 && COLOR_PAIRS >= 129;
        // Pair 0 is white on black, so that all 64 pairs of an 8-colour terminal are usable.
        if (!colours256_ && (COLORS < 16 || COLOR_PAIRS <= 16 * 8))
            assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    }
    full_ = true;
    DetectPixelMethod();
    return true;
}

void Terminal::Stop() {
    if (!started_) return;
    started_ = false;
    if (mouse_) {
        std::fputs("\033[?1003l\033[?1006l\033[?1000l", stdout);
        std::fflush(stdout);
    }
    curs_set(1);
    endwin();
    if (cursorSaved_) std::fputs("\0338", stdout);
    std::fflush(stdout);
    DisarmTerminalRestore();
}

int Terminal::Rows() const {
    return started_ ? LINES : 0;
}
int Terminal::Columns() const {
    return started_ ? COLS : 0;
}

void Terminal::Beep() {
    if (started_) beep();
}

void Terminal::Sleep(int milliseconds) {
    Present();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        if (started_) {
            Pump(static_cast<int>(left));
        } else {
            timespec ts{static_cast<time_t>(left / 1000),
                        static_cast<long>(left % 1000) * 1000000L};
            nanosleep(&ts, nullptr);
        }
    }
}

CivilDate Terminal::Today(const platform::LocalTimeConversion& placeClock) {
    // The command line has refused a VERUDA_TODAY it cannot read before the program starts.
    std::optional<platform::PinnedNow> pinned;
    if (const char* text = std::getenv("VERUDA_TODAY"); text != nullptr && *text != '\0')
        pinned = platform::ParsePinnedNow(text);
    return platform::TodayOn(placeClock, static_cast<std::int64_t>(std::time(nullptr)), pinned);
}

std::optional<std::int64_t> Terminal::Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace veruda::terminal
