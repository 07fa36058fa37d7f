#pragma once
// The real keyboard, speaker and screen: ncursesw on the user's terminal. The text video
// memory is copied to the terminal whenever the program waits for input or sleeps, and
// terminal keys are decoded into the PC's key codes.
#include <signal.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/framebuffer.h"
#include "platform/devices.h"
#include "platform/graphics_display.h"
#include "platform/input_decoder.h"
#include "platform/video_memory.h"
#include "terminal/pixel_presenter.h"

struct termios;

namespace veruda::terminal {

using platform::Cell;
using platform::CivilDate;
using platform::Clock;
using platform::GraphicsDisplay;
using platform::InputEvent;
using platform::Keyboard;
using platform::Speaker;
using platform::VideoMemory;

// Thrown out of a wait when the program was asked to end (SIGTERM, SIGHUP, SIGINT) or the
// terminal is gone (hang-up, EIO, end of file): the shell catches it and leaves the normal way.
struct QuitRequested {};

// Receives mouse reports: condition bits, buttons, position and motion in pixels of 8 x 8 cells.
using MouseReport = std::function<void(int condition, int buttons, int x, int y, int dx, int dy)>;

class Terminal final : public Keyboard, public Speaker, public Clock, public GraphicsDisplay {
  public:
    explicit Terminal(VideoMemory& video);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Takes over the terminal (alternate screen, raw keys). False with a message when the
    // standard input or output is not a terminal.
    bool Start(std::string& error);
    // Gives the terminal back as it was; safe to call more than once.
    void Stop();

    void Present();

    bool KeyWaiting() override;
    int ReadByte() override;
    void WaitForInput() override;
    bool TakeBreak() override;
    void Beep() override;
    void Sleep(int milliseconds) override;
    CivilDate Today(const platform::LocalTimeConversion& placeClock) override;
    std::optional<std::int64_t> Now() override;

    // Mouse reporting, switched on only when someone listens; false when the terminal has
    // no mouse.
    bool EnableMouse(MouseReport report);
    void DisableMouse();

    bool EnterGraphics(const std::uint8_t* pixels, int width, int height) override;
    void LeaveGraphics() override;
    void ShowTexts(const platform::GraphicsTexts* texts) override { graphicsTexts_ = texts; }
    bool FramePoint(int mouseX, int mouseY, int& x, int& y) const override;
    PixelMethod Method() const { return method_; }

    int Rows() const;
    int Columns() const;

  private:
    // Reads what the terminal has sent, waiting up to timeoutMs (-1: until something comes).
    void Pump(int timeoutMs);
    void ReadInput(short revents);
    std::vector<InputEvent> Decode(std::string_view bytes);
    // Keys into the PC's bytes, mouse reports to the listener; replies are dropped.
    void Take(const std::vector<InputEvent>& events);
    void DeliverMouse(const InputEvent& event);
    void CheckSignals();
    // The text screen does not fit: the too-small message shows instead.
    bool TooSmall() const;
    void FollowWindowSize();
    void DrawTooSmall();
    // After a stop: the program's screen entered again and drawn whole.
    void Resume(bool leftScreen);
    void DetectPixelMethod();
    void PresentGraphics();
    // The window now: cells, and pixels from the terminal driver or else from the cell size
    // the terminal reported at start-up.
    TerminalWindow CurrentWindow() const;
    // The colour pair of a PC foreground and background (0-15); bold set where the terminal
    // shows bright colours only as bold.
    short PairFor(int fg, int bg, bool& bold);

    VideoMemory& video_;
    platform::InputDecoder decoder_;
    std::deque<int> bytes_;
    bool started_ = false;
    bool cursorSaved_ = false;  // the user's cursor was saved (ESC 7) before the screen
    bool breakPending_ = false;
    bool breakWoke_ = false;  // the pending break has already ended one wait
    bool colours256_ = false;
    bool full_ = true;  // the next Present redraws every cell
    int shownLines_ = 0, shownColumns_ = 0;
    int colourCount_ = 0;
    std::array<Cell, VideoMemory::kRows * VideoMemory::kColumns> shown_{};
    MouseReport mouse_;
    int lastMouseX_ = -1, lastMouseY_ = -1;
    bool mouseArrived_ = false;

    PixelMethod method_ = PixelMethod::kText;
    std::unique_ptr<PixelPresenter> presenter_;
    bool inTmux_ = false;
    int reportedCellWidth_ = 0, reportedCellHeight_ = 0;  // from the CSI 14 t reply
    const std::uint8_t* graphicsPixels_ = nullptr;
    const platform::GraphicsTexts* graphicsTexts_ = nullptr;
    int graphicsWidth_ = 0, graphicsHeight_ = 0;
};

struct MouseReportFields {
    int condition = 0;  // the mouse driver's condition bits
    int buttons = 0;
    int x = 0, y = 0;  // pixels of 8 x 8 cells
};
// The mouse driver's view of a decoded mouse report (cells from 1 become 8 x 8 pixels).
MouseReportFields MouseFieldsFor(const InputEvent& event);
// An SGR mouse report without its leading "ESC [": false when it is not one.
bool ParseSgrMouse(std::string_view sequence, MouseReportFields& out);

// Takes the character set (LC_CTYPE) from the environment, UTF-8 where it names none, and
// nothing else of the locale.
void UseCharacterLocale();

// What start-up detection finds: the way to show pictures (VERUDA_GRAPHICS first, then the
// terminal's answers; inside tmux the outer terminal where the passthrough is on, else text)
// and the cell size the terminal reported (0 when it did not answer).
struct TerminalDetection {
    PixelMethod method = PixelMethod::kText;
    bool tmux = false;
    int cellWidth = 0, cellHeight = 0;
};
// Asks the terminal on standard input and output, which must be in raw mode.
// Replies are decoded by decode; other input (keys typed meanwhile) goes to keep.
TerminalDetection DetectTerminal(
    int columns, int rows, const std::function<std::vector<InputEvent>(std::string_view)>& decode,
    const std::function<void(const InputEvent&)>& keep);
// The window as the program believes it: cells and pixels capped at what it can draw (a
// reported 65535 x 65535 window must not make a picture of gigabytes), the cell size kept.
inline constexpr int kMostColumns = 1000, kMostRows = 500;
inline constexpr int kMostPixelWidth = 4096, kMostPixelHeight = 4096;
TerminalWindow CapWindow(TerminalWindow window);

// The same for a command that prints to the terminal without taking it over: raw mode only
// for the questions; the window's size in cells and pixels. Nothing when standard input and
// output are not both a terminal.
std::optional<TerminalDetection> DetectTerminalOutside(TerminalWindow& window);

// Signals, installed once by the entry point: SIGTERM, SIGHUP and SIGINT end the program the
// normal way; SIGQUIT, SIGSEGV, SIGABRT, SIGBUS and SIGFPE give the terminal back and then
// take their default action; SIGTSTP gives it back and stops, and after SIGCONT the screen is
// drawn again.
void InstallQuitSignals();
bool QuitSignalled();
// A file-size limit makes a write fail with an error instead of ending the process.
void IgnoreFileSizeSignal();

// The way back that the handlers take: the bytes that leave the program's screen and the
// terminal modes of the shell and of the program. Armed by Terminal::Start.
void ArmTerminalRestore(const std::string& leave, const ::termios& shellModes,
                        const ::termios& programModes);
void DisarmTerminalRestore();
// True once after the program was continued; leftScreen tells whether it had given the
// terminal back before it stopped.
bool TakeResumed(bool& leftScreen);

// For a command that changes the terminal's modes for a moment (the questions of
// DetectTerminalOutside): made before the change, it has every signal that would end or stop
// the program put the shell's modes back first (then the signal takes its default action);
// dropped, the handlers are as they were.
class TerminalModeGuard {
  public:
    TerminalModeGuard(const ::termios& shellModes, const ::termios& programModes);
    ~TerminalModeGuard();
    TerminalModeGuard(const TerminalModeGuard&) = delete;
    TerminalModeGuard& operator=(const TerminalModeGuard&) = delete;

  private:
    struct sigaction previous_[9];
};

}  // namespace veruda::terminal
