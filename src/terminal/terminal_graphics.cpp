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

void Terminal::DetectPixelMethod() {
    inTmux_ = std::getenv("TMUX") != nullptr;
    const char* forced = std::getenv("VERUDA_GRAPHICS");
    if (forced) {
        if (const auto method = ParsePixelMethod(forced)) {
            method_ = *method;
            return;
        }
    }
    method_ = PixelMethod::kBlocks;
    const char* program = std::getenv("TERM_PROGRAM");
    if (program && std::strcmp(program, "iTerm.app") == 0) {
        method_ = PixelMethod::kIterm;
        return;
    }
    // tmux answers the queries itself; the outer terminal is not asked.
    if (inTmux_) return;
    const std::string queries = DetectionQueries();
    if (write(STDOUT_FILENO, queries.data(), queries.size()) < 0) return;
    // The replies are read by form; keys typed meanwhile are kept. The device attributes
    // come last, so they end the wait; whatever comes after the wait is dropped as it arrives.
    TerminalReplies replies;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!replies.attributes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) break;
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        for (const InputEvent& event : Decode({buffer, static_cast<std::size_t>(n)}))
            if (!replies.Take(event)) Take({event});
    }
    if (replies.graphicsOk) {
        method_ = PixelMethod::kKitty;
    } else if (replies.sixel) {
        method_ = PixelMethod::kSixel;
    }
    if (replies.windowWidth > 0)
        pixelWidth_ = replies.windowWidth, pixelHeight_ = replies.windowHeight;
}

bool Terminal::EnterGraphics(const std::uint8_t* pixels, int width, int height) {
    if (!started_ || pixels == nullptr || width <= 0 || height <= 0) return false;
    graphicsPixels_ = pixels;
    graphicsWidth_ = width;
    graphicsHeight_ = height;
    shownFrame_ = bgi::Framebuffer();
    full_ = true;
    curs_set(0);
    return true;
}

void Terminal::LeaveGraphics() {
    if (!graphicsPixels_) return;
    graphicsPixels_ = nullptr;
    if (started_ && method_ == PixelMethod::kKitty) {
        std::string remove = "\x1b_Ga=d,q=2\x1b\\";
        if (inTmux_) remove = TmuxPassthrough(remove);
        std::fwrite(remove.data(), 1, remove.size(), stdout);
        std::fflush(stdout);
    }
    full_ = true;
    if (started_) {
        clearok(curscr, TRUE);
        Present();
    }
}

void Terminal::DrawHalfBlocks(const bgi::Framebuffer& frame) {
    const image::HalfBlockGrid grid = image::RenderHalfBlocks(frame, COLS, LINES);
    wchar_t upperHalf[2] = {L'\u2580', 0};
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const image::HalfBlockCell cell = grid.At(column, row);
            bool bold = false;
            const short pair = PairFor(cell.upper & 15, cell.lower & 15, bold);
            cchar_t out;
            setcchar(&out, upperHalf, bold ? A_BOLD : A_NORMAL, pair, nullptr);
            mvadd_wch(row, column, &out);
        }
    }
    refresh();
}

void Terminal::PresentGraphics() {
    bgi::Framebuffer frame(graphicsWidth_, graphicsHeight_);
    for (int y = 0; y < graphicsHeight_; ++y)
        std::memcpy(frame.Row(y), graphicsPixels_ + static_cast<std::size_t>(y) * graphicsWidth_,
                    static_cast<std::size_t>(graphicsWidth_));
    if (!full_ && frame == shownFrame_) return;
    if (method_ == PixelMethod::kBlocks) {
        if (full_) erase();
        DrawHalfBlocks(frame);
    } else {
        if (full_) {
            erase();
            refresh();
        }
        // A few changed pixels (the chart cursor's clock box) are sent alone where possible.
        std::string bytes;
        if (!full_ && method_ == PixelMethod::kSixel)
            bytes = EncodeSixelUpdate(shownFrame_, frame, COLS, LINES, pixelWidth_, pixelHeight_);
        if (bytes.empty())
            bytes = EncodeFrame(method_, frame, COLS, LINES, pixelWidth_, pixelHeight_);
        if (inTmux_) bytes = TmuxPassthrough(bytes);
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
    }
    shownFrame_ = std::move(frame);
    full_ = false;
}

}  // namespace veruda::terminal
