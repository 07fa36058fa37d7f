#include "terminal/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncursesw/curses.h>

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/palette.h"

namespace veruda::terminal {

using namespace platform;

void Terminal::DrawTooSmall() {
    erase();
    const char* message = "Please make this window at least 80 x 25 characters.";
    const int length = static_cast<int>(std::strlen(message));
    int column = (COLS - length) / 2;
    if (column < 0) column = 0;
    mvaddnstr(LINES / 2, column, message, COLS);
    curs_set(0);
    refresh();
    full_ = true;
}

void Terminal::Resume(bool leftScreen) {
    if (leftScreen) {
        const char* enter = tigetstr(const_cast<char*>("smcup"));
        if (enter != nullptr && enter != reinterpret_cast<const char*>(-1)) putp(enter);
        if (mouse_) std::fputs("\033[?1003h\033[?1006h", stdout);
        std::fflush(stdout);
    }
    // Everything again: the cells, the cursor's state and the picture (a whole frame).
    clearok(curscr, TRUE);
    curs_set(1);
    full_ = true;
}

namespace {
// How bright a PC colour looks, for the monochrome mapping.
int Brightness(int pcColour) {
    const Rgb c = PcPalette()[pcColour];
    return 2 * c.r + 5 * c.g + c.b;
}
}  // namespace

short Terminal::PairFor(int fg, int bg, bool& bold) {
    bold = false;
    if (colours256_) {
        const short pair = static_cast<short>(1 + fg + 16 * bg);
        if (pair >= COLOR_PAIRS) return 0;
        init_pair(pair, static_cast<short>(Nearest256(PcPalette()[fg])),
                  static_cast<short>(Nearest256(PcPalette()[bg])));
        return pair;
    }
    if (colourCount_ < 8) return 0;
    const int ansiFg = PcToAnsi(fg), ansiBg = PcToAnsi(bg);
    if (colourCount_ >= 16 && COLOR_PAIRS > 16 * 8) {
        const short pair = static_cast<short>(1 + ansiFg + 16 * ansiBg);
        init_pair(pair, static_cast<short>(ansiFg), static_cast<short>(ansiBg));
        return pair;
    }
    // Eight colours: a bright colour is its dark twin made bold (which such terminals show
    // bright), and the 64 pairs are numbered from white on black, the default pair 0.
    const int shownFg = ansiFg & 7, shownBg = ansiBg & 7;
    bold = (fg & 8) != 0;
    const short pair = static_cast<short>(8 * shownBg + (7 - shownFg));
    if (pair == 0 || pair >= COLOR_PAIRS) return 0;
    init_pair(pair, static_cast<short>(shownFg), static_cast<short>(shownBg));
    return pair;
}

void Terminal::Present() {
    if (!started_) return;
    if (bool leftScreen = false; TakeResumed(leftScreen)) Resume(leftScreen);
    FollowWindowSize();
    if (graphicsPixels_) {
        PresentGraphics();
        return;
    }
    if (TooSmall()) {
        DrawTooSmall();
        return;
    }
    if (full_) erase();
    const int top = (LINES - VideoMemory::kRows) / 2;
    const int left = (COLS - VideoMemory::kColumns) / 2;
    const auto& unicode = Cp437ToUnicode();
    const auto& cells = video_.Cells();
    for (int row = 0; row < VideoMemory::kRows; ++row) {
        for (int column = 0; column < VideoMemory::kColumns; ++column) {
            const std::size_t i = static_cast<std::size_t>(row * VideoMemory::kColumns + column);
            const Cell cell = cells[i];
            if (!full_ && cell == shown_[i]) continue;
            shown_[i] = cell;
            const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
            attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
            bool bold = false;
            const short pair = PairFor(fg, bg, bold);
            if (bold) attrs |= A_BOLD;
            if (colourCount_ < 8) {
                // No colour: light on dark as it is, dark on light reversed, bright bold.
                if (Brightness(bg) > Brightness(fg)) attrs |= A_REVERSE;
                if (fg & 8) attrs |= A_BOLD;
            }
            wchar_t text[2] = {static_cast<wchar_t>(unicode[cell.ch]), 0};
            cchar_t out;
            setcchar(&out, text, attrs, pair, nullptr);
            mvadd_wch(top + row, left + column, &out);
        }
    }
    full_ = false;
    if (video_.CursorVisible()) {
        move(top + video_.cursorRow, left + video_.cursorColumn);
        curs_set(video_.cursorLast - video_.cursorFirst >= 3 ? 2 : 1);
    } else {
        curs_set(0);
    }
    refresh();
}

}  // namespace veruda::terminal
