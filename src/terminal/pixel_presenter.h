#pragma once
// How the graphics screen reaches the terminal. One presenter per method, chosen by one
// factory from what detection found: real pixels (kitty graphics, sixel, iTerm2 inline
// images), fitted to the window with their shape kept and updated by patches, else terminal
// cells (half blocks, or braille with the screen's texts as real characters). A presenter
// only computes; it writes through a FrameOutput, which the Terminal gives it (ncurses cells
// and raw bytes) and tests replace with memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/framebuffer.h"
#include "platform/graphics_text.h"

namespace veruda::terminal {

enum class PixelMethod { kKitty, kSixel, kIterm, kBlocks, kText };

// VERUDA_GRAPHICS: "kitty", "sixel", "iterm", "blocks" or "text"; nothing for anything else.
std::optional<PixelMethod> ParsePixelMethod(std::string_view word);
const char* PixelMethodName(PixelMethod method);

// The queries sent at start-up: the kitty graphics query first, the window size in pixels,
// the primary device attributes last (every terminal answers that one, so its reply ends the
// wait). With a method forced, only the size and the device attributes are asked.
std::string DetectionQueries(bool sizeOnly = false);
// Inside tmux, a sequence for the outer terminal goes through tmux's passthrough.
std::string TmuxPassthrough(std::string_view sequence);

// The terminal as a presenter sees it: its size in cells and, when known, in pixels.
struct TerminalWindow {
    int columns = 0, rows = 0;
    int pixelWidth = 0, pixelHeight = 0;  // 0: unknown
    bool operator==(const TerminalWindow&) const = default;
};

// The cell size in pixels; a common 1:2 cell of the window's size class when unknown.
void CellSize(const TerminalWindow& window, int& width, int& height);

// Where the frame is on the screen: the cells it covers, for mapping the mouse to it.
struct Placement {
    int column = 0, row = 0, columns = 0, rows = 0;
    bool Empty() const { return columns <= 0 || rows <= 0; }
};

// The frame pixel under the middle of a cell (x, y as the mouse gives them: pixels of 8 x 8
// cells), outside the picture that of the nearest cell of its edge; false with no picture.
bool FramePointAt(const Placement& placed, int frameWidth, int frameHeight, int mouseX, int mouseY,
                  int& frameX, int& frameY);

class FrameOutput {
  public:
    virtual ~FrameOutput() = default;
    // Escape sequences for the terminal, sent as they are (already wrapped for tmux).
    virtual void Bytes(std::string_view bytes) = 0;
    // Moves the cursor to a cell (0-based) before bytes that draw at the cursor.
    virtual void MoveTo(int column, int row) = 0;
    // One character cell in two PC colours.
    virtual void Cell(int column, int row, char32_t ch, int fg, int bg) = 0;
    // Blanks every cell (and any picture drawn over them).
    virtual void Clear() = 0;
    // Shows what was written.
    virtual void Flush() = 0;
};

class PixelPresenter {
  public:
    virtual ~PixelPresenter() = default;
    virtual PixelMethod Method() const = 0;
    // Shows the frame and its texts. Whole after entering graphics or a change of the window;
    // else only what changed since the last frame, and nothing when nothing did.
    virtual void Show(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
                      const TerminalWindow& window, bool whole, FrameOutput& out) = 0;
    // Takes the picture off the screen (the text screen comes back over it).
    virtual void Hide(FrameOutput& out) = 0;
    const Placement& Placed() const { return placed_; }

  protected:
    Placement placed_;
};

// The presenter of a method; tmux set when sequences must pass through tmux to the outer
// terminal.
std::unique_ptr<PixelPresenter> MakePresenter(PixelMethod method, bool tmux);

// Rectangles that hold every pixel changed between two frames of the same size, apart where
// at least `gap` unchanged columns or rows lie between them (the cursor line and the clock
// box are two).
std::vector<bgi::Rect> ChangedRegions(const bgi::Framebuffer& before, const bgi::Framebuffer& after,
                                      int gap);

}  // namespace veruda::terminal
