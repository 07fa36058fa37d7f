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
    const int shownFg = colourCount_ >= 16 ? ansiFg : (ansiFg & 7);
    const int shownBg = colourCount_ >= 16 ? ansiBg : (ansiBg & 7);
    if (colourCount_ < 16 && (fg & 8)) bold = true;
    const short pair = static_cast<short>(1 + shownFg + 16 * shownBg);
    if (pair >= COLOR_PAIRS) return 0;
    init_pair(pair, static_cast<short>(shownFg), static_cast<short>(shownBg));
    return pair;
}

void Terminal::Present() {
    if (!started_) return;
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
            if (colourCount_ < 8 && bg != 0 && fg == 0) attrs |= A_REVERSE;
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
