/*
 * Finds out how the terminal can show pictures and how large its cells are, then draws the
 * program's frames by that method. DetectTerminal combines the environment, tmux and the replies
 * AskTerminal collects; DetectPixelMethod stores the result in the Terminal and makes the
 * presenter, which has to exist before PresentGraphics runs. EnterGraphics only records the pixel
 * buffer, PresentGraphics hands a copy of it to the presenter together with the current window,
 * and LeaveGraphics removes the picture and returns to text. TerminalOutput sits between presenter
 * and terminal and keeps ncurses cells and raw bytes in order.
 */
#include "terminal/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
// Has to be defined before curses.h is included, or the wide-character calls used below (cchar_t,
// setcchar, mvadd_wch) may not be declared.
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncursesw/curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace veruda::terminal {

namespace {

// Inside tmux: whether the pane lets sequences through to the outer terminal; nothing when
// tmux cannot be asked.
std::optional<bool> TmuxPassthroughOn() {
    std::FILE* answer = popen("tmux show-options -Apv allow-passthrough 2>/dev/null", "r");
    if (!answer) return std::nullopt;
    char line[32] = {};
    const bool read = std::fgets(line, sizeof line, answer) != nullptr;
    const int status = pclose(answer);
    // No output or a failing exit status counts as unknown, not as off. The caller tells them
    // apart: a definite off turns a forced picture into text, while unknown leaves the forced
    // method alone.
    if (!read || status != 0) return std::nullopt;
    return std::strncmp(line, "on", 2) == 0 || std::strncmp(line, "all", 3) == 0;
}

// Inside tmux with passthrough: the outer terminal as tmux knows it.
std::optional<PixelMethod> TmuxOuterMethod() {
    std::FILE* answer =
        popen("tmux display-message -p '#{client_termname} #{client_termtype}' 2>/dev/null", "r");
    if (!answer) return std::nullopt;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, answer) != nullptr;
    pclose(answer);
    if (!read) return std::nullopt;
    // The name and the type arrive on one line, so a match in either is enough. No match leaves
    // the method open, which ends as text unless one is forced.
    if (std::strstr(line, "kitty")) return PixelMethod::kKitty;
    if (std::strstr(line, "iTerm")) return PixelMethod::kIterm;
    return std::nullopt;
}

// Sends the queries and collects the replies, read by form through the decoder, until the
// device attributes arrive (every terminal answers those, last) or 300 ms pass. Other input
// (keys typed meanwhile) is kept; whatever comes after the wait is dropped as it arrives.
platform::TerminalReplies AskTerminal(
    const std::string& queries,
    const std::function<std::vector<InputEvent>(std::string_view)>& decode,
    const std::function<void(const InputEvent&)>& keep) {
    platform::TerminalReplies replies;
    if (write(STDOUT_FILENO, queries.data(), queries.size()) < 0) return replies;
    // One deadline covers the whole exchange, so a terminal that sends its replies in small pieces
    // cannot stretch the wait beyond 300 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!replies.attributes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        // A timeout and an interrupting signal both end the questions here, with whatever replies
        // have come so far.
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) break;
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        // One read may hold replies and typed keys together, so each event is offered to the
        // replies first and kept only when they refuse it. The batch is finished even if the
        // device attributes are in the middle of it.
        for (const InputEvent& event : decode({buffer, static_cast<std::size_t>(n)}))
            if (!replies.Take(event)) keep(event);
    }
    return replies;
}

// What a presenter writes, put on the terminal: cells through ncurses, pictures as bytes
// after ncurses has sent its own.
class TerminalOutput final : public FrameOutput {
  public:
    // The colour lookup comes in as a function pointer because PairFor is private: lambdas written
    // inside Terminal's own members may call it, this class may not.
    explicit TerminalOutput(Terminal& terminal, short (*pair)(Terminal&, int, int, bool&))
        : terminal_(terminal), pair_(pair) {}
    // Pending cells are sent first; otherwise a later refresh could draw over a picture that was
    // meant to lie on top of them.
    void Bytes(std::string_view bytes) override {
        SyncCells();
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
    void MoveTo(int column, int row) override {
        SyncCells();
        // Callers count from 0, the terminal from 1: column 0, row 0 becomes ESC [1;1H.
        std::fprintf(stdout, "\x1b[%d;%dH", row + 1, column + 1);
    }
    void Cell(int column, int row, char32_t ch, int fg, int bg) override {
        bool bold = false;
        const short pair = pair_(terminal_, fg, bg, bold);
        // setcchar expects a string ended by a zero, hence the second element.
        wchar_t text[2] = {static_cast<wchar_t>(ch), 0};
        cchar_t out;
        setcchar(&out, text, bold ? A_BOLD : A_NORMAL, pair, nullptr);
        mvadd_wch(row, column, &out);
        cellsPending_ = true;
    }
    // Sent at once instead of left pending, so the screen is already empty when the next bytes go
    // out.
    void Clear() override {
        erase();
        cellsPending_ = true;
        SyncCells();
    }
    void Flush() override {
        SyncCells();
        std::fflush(stdout);
    }

  private:
    // Does nothing unless a cell or a clear is waiting, so a run of picture bytes does not cause a
    // refresh for every piece.
    void SyncCells() {
        if (!cellsPending_) return;
        refresh();
        std::fflush(stdout);
        cellsPending_ = false;
    }
    Terminal& terminal_;
    short (*pair_)(Terminal&, int, int, bool&);
    bool cellsPending_ = false;
};

}  // namespace

TerminalDetection DetectTerminal(
    int columns, int rows, const std::function<std::vector<InputEvent>(std::string_view)>& decode,
    const std::function<void(const InputEvent&)>& keep) {
    TerminalDetection found;
    found.tmux = std::getenv("TMUX") != nullptr;
    std::optional<PixelMethod> forced;
    if (const char* word = std::getenv("VERUDA_GRAPHICS")) forced = ParsePixelMethod(word);
    std::optional<PixelMethod> method;
    platform::TerminalReplies replies;
    if (found.tmux) {
        // tmux answers the queries itself; the outer terminal is reached only through the
        // passthrough, and only when the pane allows it.
        const std::optional<bool> on = TmuxPassthroughOn();
        // When tmux gives no answer and no method is forced, the outer terminal is not looked up
        // and the result is text.
        if (on.value_or(forced.has_value())) method = TmuxOuterMethod();
        replies = AskTerminal(DetectionQueries(true), decode, keep);
        // A picture forced through a passthrough that is off would only blank the screen.
        if (forced && *forced != PixelMethod::kBlocks && *forced != PixelMethod::kText && on &&
            !*on)
            forced = PixelMethod::kText;
    } else {
        const char* program = std::getenv("TERM_PROGRAM");
        if (program && std::strcmp(program, "iTerm.app") == 0) method = PixelMethod::kIterm;
        // The size is asked even when the method is forced.
        replies =
            AskTerminal(DetectionQueries(forced.has_value() || method.has_value()), decode, keep);
        // Kitty graphics win over sixel when the terminal reports both, and neither replaces a
        // method already found from TERM_PROGRAM.
        if (!method && replies.graphicsOk) method = PixelMethod::kKitty;
        if (!method && replies.sixel) method = PixelMethod::kSixel;
    }
    // Order of precedence: the forced method, then the detected one, then text.
    found.method = forced.value_or(method.value_or(PixelMethod::kText));
    // A cell size reported directly is preferred. Otherwise it is worked out from the window and
    // rounded down: 1285 pixels over 80 columns give 16. With neither reply both stay 0, which
    // means unknown.
    if (replies.cellWidth > 0 && replies.cellHeight > 0) {
        found.cellWidth = replies.cellWidth;
        found.cellHeight = replies.cellHeight;
    } else if (replies.windowWidth > 0 && replies.windowHeight > 0 && columns > 0 && rows > 0) {
        found.cellWidth = replies.windowWidth / columns;
        found.cellHeight = replies.windowHeight / rows;
    }
    return found;
}

TerminalWindow CapWindow(TerminalWindow window) {
    const int columns = std::clamp(window.columns, 0, kMostColumns);
    const int rows = std::clamp(window.rows, 0, kMostRows);
    // All four values must be known, both to avoid dividing by zero and because one pixel
    // dimension alone is useless; otherwise both pixel sizes become 0.
    if (window.pixelWidth > 0 && window.pixelHeight > 0 && window.columns > 0 && window.rows > 0) {
        // The cells keep their shape, as few pixels as the window has for them.
        const long cellWidth = std::max(1, window.pixelWidth / window.columns);
        // The lower bound of 1 covers a window reporting fewer pixels than cells, where the
        // division gives 0.
        const long cellHeight = std::max(1, window.pixelHeight / window.rows);
        window.pixelWidth = static_cast<int>(std::min<long>(cellWidth * columns, kMostPixelWidth));
        window.pixelHeight = static_cast<int>(std::min<long>(cellHeight * rows, kMostPixelHeight));
    } else {
        window.pixelWidth = window.pixelHeight = 0;
    }
    // The capped counts are stored last because the cell size must come from the original ones:
    // 16000 pixels over 2000 columns are 8 per cell, but dividing by the capped 1000 would give
    // 16.
    window.columns = columns;
    window.rows = rows;
    return window;
}

std::optional<TerminalDetection> DetectTerminalOutside(TerminalWindow& window) {
    // Each early return leaves the caller's window untouched; it is written only after the
    // detection has run.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return std::nullopt;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return std::nullopt;
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return std::nullopt;
    termios raw = saved;
    // Only line buffering and echo go, so replies arrive without a newline and are not printed.
    // ISIG is left as it was, so Ctrl-C can still raise its signal.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With both at 0 a read returns at once with what is there; the waiting is done by poll in
    // AskTerminal.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // Ctrl-C or a kill while the terminal is asked must leave its modes as they were.
    const TerminalModeGuard guard(saved, raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    platform::InputDecoder decoder;
    const auto start = std::chrono::steady_clock::now();
    TerminalDetection found = DetectTerminal(
        size.ws_col, size.ws_row,
        [&](std::string_view bytes) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            return decoder.Feed(bytes, ms);
        },
        [](const InputEvent&) {});  // a command reads no keys
    // The modes go back while the guard still holds the handlers; it is dropped only on return, so
    // a signal in between still finds the shell's modes armed.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    window = {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
    // Many terminal drivers leave the pixel size at 0; the cell size from the replies then stands
    // in, multiplied by the cell count.
    if ((window.pixelWidth <= 0 || window.pixelHeight <= 0) && found.cellWidth > 0) {
        window.pixelWidth = found.cellWidth * window.columns;
        window.pixelHeight = found.cellHeight * window.rows;
    }
    window = CapWindow(window);
    return found;
}

// Uses the Terminal's own decoder and Take, so keys typed during the questions reach the input
// queue and a Ctrl-C is noted as a break.
void Terminal::DetectPixelMethod() {
    const TerminalDetection found = DetectTerminal(
        COLS, LINES, [this](std::string_view bytes) { return Decode(bytes); },
        [this](const InputEvent& event) { Take({event}); });
    inTmux_ = found.tmux;
    method_ = found.method;
    reportedCellWidth_ = found.cellWidth;
    reportedCellHeight_ = found.cellHeight;
    // The presenter's second argument is true only for picture methods inside tmux; blocks and
    // text are ordinary cells that tmux handles itself.
    const bool pixels = method_ != PixelMethod::kBlocks && method_ != PixelMethod::kText;
    presenter_ = MakePresenter(method_, inTmux_ && pixels);
}

TerminalWindow Terminal::CurrentWindow() const {
    TerminalWindow window{COLS, LINES, 0, 0};
    winsize size{};
    // The driver's pixels give a cell size that is then scaled to ncurses' count: 1280 pixels over
    // 80 columns are 16 each, so with COLS at 100 the width is 1600. Without driver pixels the
    // size reported at start-up is used, and without that the pixels stay 0.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_ypixel > 0 &&
        size.ws_col > 0 && size.ws_row > 0) {
        // The driver's pixels are for its own cell count, which may lag a resize.
        window.pixelWidth = size.ws_xpixel / size.ws_col * COLS;
        window.pixelHeight = size.ws_ypixel / size.ws_row * LINES;
    } else if (reportedCellWidth_ > 0 && reportedCellHeight_ > 0) {
        window.pixelWidth = reportedCellWidth_ * COLS;
        window.pixelHeight = reportedCellHeight_ * LINES;
    }
    return CapWindow(window);
}

// Keeps the pointer, not a copy: the buffer holds one byte per pixel, rows width bytes apart, and
// must stay valid until LeaveGraphics. Nothing is drawn here; full_ makes the next frame a
// complete one.
bool Terminal::EnterGraphics(const std::uint8_t* pixels, int width, int height) {
    if (!started_ || pixels == nullptr || width <= 0 || height <= 0) return false;
    graphicsPixels_ = pixels;
    graphicsWidth_ = width;
    graphicsHeight_ = height;
    full_ = true;
    curs_set(0);
    return true;
}

void Terminal::LeaveGraphics() {
    if (!graphicsPixels_) return;
    // Cleared before Present is called below, because a set pointer marks graphics mode and also
    // makes TooSmall answer false.
    graphicsPixels_ = nullptr;
    graphicsTexts_ = nullptr;
    if (started_ && presenter_) {
        TerminalOutput output(
            *this, [](Terminal& t, int fg, int bg, bool& bold) { return t.PairFor(fg, bg, bold); });
        presenter_->Hide(output);
    }
    full_ = true;
    if (started_) {
        // Pictures were written past ncurses, so its idea of the screen is out of date; this makes
        // the next refresh repaint everything instead of only the differences.
        clearok(curscr, TRUE);
        Present();
    }
}

bool Terminal::FramePoint(int mouseX, int mouseY, int& x, int& y) const {
    // Without a picture or a presenter there is no placement to map the mouse to, and x and y are
    // left alone.
    if (!graphicsPixels_ || !presenter_) return false;
    return FramePointAt(presenter_->Placed(), graphicsWidth_, graphicsHeight_, mouseX, mouseY, x,
                        y);
}

void Terminal::PresentGraphics() {
    TerminalOutput output(
        *this, [](Terminal& t, int fg, int bg, bool& bold) { return t.PairFor(fg, bg, bold); });
    // Checked here because TooSmall ignores the window size while graphics are on.
    if (LINES < VideoMemory::kRows || COLS < VideoMemory::kColumns) {
        // The picture goes; it is shown again whole once the window is large enough.
        presenter_->Hide(output);
        DrawTooSmall();
        return;
    }
    bgi::Framebuffer frame(graphicsWidth_, graphicsHeight_);
    // Copied row by row through Row, so the frame's own row layout does not have to match the
    // source. The offset is computed as size_t, which keeps a large picture from overflowing int.
    for (int y = 0; y < graphicsHeight_; ++y)
        std::memcpy(frame.Row(y), graphicsPixels_ + static_cast<std::size_t>(y) * graphicsWidth_,
                    static_cast<std::size_t>(graphicsWidth_));
    static const platform::GraphicsTexts kNoTexts;
    presenter_->Show(frame, graphicsTexts_ ? *graphicsTexts_ : kNoTexts, CurrentWindow(), full_,
                     output);
    // Cleared only once a frame has been shown; the too-small path returns earlier and leaves a
    // pending full redraw in place.
    full_ = false;
}

}  // namespace veruda::terminal
