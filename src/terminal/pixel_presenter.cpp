#include "terminal/pixel_presenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "image/frame_fit.h"
#include "image/half_blocks.h"
#include "image/iterm_encoder.h"
#include "image/kitty_encoder.h"
#include "image/sixel_encoder.h"
#include "image/text_cells.h"

namespace veruda::terminal {

std::optional<PixelMethod> ParsePixelMethod(std::string_view word) {
    if (word == "kitty") return PixelMethod::kKitty;
    if (word == "sixel") return PixelMethod::kSixel;
    if (word == "iterm") return PixelMethod::kIterm;
    if (word == "blocks") return PixelMethod::kBlocks;
    if (word == "text") return PixelMethod::kText;
    return std::nullopt;
}

const char* PixelMethodName(PixelMethod method) {
    switch (method) {
        case PixelMethod::kKitty:
            return "kitty";
        case PixelMethod::kSixel:
            return "sixel";
        case PixelMethod::kIterm:
            return "iterm";
        case PixelMethod::kBlocks:
            return "blocks";
        case PixelMethod::kText:
            return "text";
    }
    return "text";
}

std::string DetectionQueries(bool sizeOnly) {
    // Kitty query of a 1x1 image (answered only by terminals with the protocol), the window
    // size in pixels, then the primary device attributes.
    std::string queries = sizeOnly ? "" : "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    return queries + "\x1b[14t\x1b[c";
}

std::string TmuxPassthrough(std::string_view sequence) {
    std::string out = "\x1bPtmux;";
    for (char c : sequence) {
        if (c == '\x1b') out += '\x1b';
        out += c;
    }
    out += "\x1b\\";
    return out;
}

void CellSize(const TerminalWindow& window, int& width, int& height) {
    if (window.pixelWidth > 0 && window.pixelHeight > 0 && window.columns > 0 && window.rows > 0) {
        width = std::max(1, window.pixelWidth / window.columns);
        height = std::max(1, window.pixelHeight / window.rows);
        return;
    }
    width = 8, height = 16;
}

bool FramePointAt(const Placement& placed, int frameWidth, int frameHeight, int mouseX, int mouseY,
                  int& frameX, int& frameY) {
    if (placed.Empty()) return false;
    // Outside the picture, the nearest cell of its edge: the pointer in the margin holds the
    // cursor at the chart's edge.
    const int column = std::clamp(mouseX / 8 - placed.column, 0, placed.columns - 1);
    const int row = std::clamp(mouseY / 8 - placed.row, 0, placed.rows - 1);
    frameX = static_cast<int>((column + 0.5) * frameWidth / placed.columns);
    frameY = static_cast<int>((row + 0.5) * frameHeight / placed.rows);
    return true;
}

std::vector<bgi::Rect> ChangedRegions(const bgi::Framebuffer& before, const bgi::Framebuffer& after,
                                      int gap) {
    std::vector<bgi::Rect> regions;
    if (before.Width() != after.Width() || before.Height() != after.Height()) {
        if (!after.Empty()) regions.push_back(after.Bounds());
        return regions;
    }
    const auto changed = bgi::ChangedRect(before, after);
    if (!changed) return regions;
    auto differs = [&](int x, int y) { return before.At(x, y) != after.At(x, y); };
    // Runs of changed lines along one axis within a rectangle, split by `gap` unchanged ones.
    auto runs = [&](const bgi::Rect& r, bool columns) {
        std::vector<std::pair<int, int>> found;
        const int from = columns ? r.left : r.top, to = columns ? r.right : r.bottom;
        int start = -1, last = -1;
        for (int k = from; k <= to; ++k) {
            bool any = false;
            if (columns) {
                for (int y = r.top; y <= r.bottom && !any; ++y) any = differs(k, y);
            } else {
                for (int x = r.left; x <= r.right && !any; ++x) any = differs(x, k);
            }
            if (!any) continue;
            if (start >= 0 && k - last > gap) found.emplace_back(start, last), start = -1;
            if (start < 0) start = k;
            last = k;
        }
        if (start >= 0) found.emplace_back(start, last);
        return found;
    };
    for (const auto& [left, right] : runs(*changed, true)) {
        const bgi::Rect band{left, changed->top, right, changed->bottom};
        for (const auto& [top, bottom] : runs(band, false)) {
            const bgi::Rect piece{left, top, right, bottom};
            for (const auto& [l, r] : runs(piece, true)) regions.push_back({l, top, r, bottom});
        }
    }
    return regions;
}

namespace {

// The cells a picture of the frame's shape takes when the terminal scales it: as large as
// the window allows, centred.
Placement ScaledPlacement(const bgi::Framebuffer& frame, const TerminalWindow& window) {
    int cw = 0, ch = 0;
    CellSize(window, cw, ch);
    const double scale = std::min(static_cast<double>(window.columns) * cw / frame.Width(),
                                  static_cast<double>(window.rows) * ch / frame.Height());
    Placement placed;
    placed.columns =
        std::clamp(static_cast<int>(std::lround(frame.Width() * scale / cw)), 1, window.columns);
    placed.rows =
        std::clamp(static_cast<int>(std::lround(frame.Height() * scale / ch)), 1, window.rows);
    placed.column = (window.columns - placed.columns) / 2;
    placed.row = (window.rows - placed.rows) / 2;
    return placed;
}

class Presenter : public PixelPresenter {
  public:
    explicit Presenter(bool tmux) : tmux_(tmux) {}

  protected:
    // Whether anything must be shown, and whether as a whole.
    bool Changed(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
                 const TerminalWindow& window, bool& whole) {
        whole = whole || !shownAny_ || window != window_ || frame.Width() != shown_.Width() ||
                frame.Height() != shown_.Height();
        if (!whole && frame == shown_ && texts == shownTexts_) return false;
        return true;
    }
    void Remember(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
                  const TerminalWindow& window) {
        shown_ = frame;
        shownTexts_ = texts;
        window_ = window;
        shownAny_ = true;
    }
    void Send(FrameOutput& out, const std::string& bytes) const {
        if (!bytes.empty()) out.Bytes(tmux_ ? TmuxPassthrough(bytes) : bytes);
    }
    // Bytes that draw at a cell. Inside tmux the outer terminal's cursor is moved in the same
    // passthrough, since tmux may move it between two of them.
    void SendAt(FrameOutput& out, int column, int row, const std::string& bytes) const {
        if (bytes.empty()) return;
        if (!tmux_) {
            out.MoveTo(column, row);
            Send(out, bytes);
            return;
        }
        char position[32];
        std::snprintf(position, sizeof position, "\x1b[%d;%dH", row + 1, column + 1);
        Send(out, position + bytes);
    }

    bool tmux_;
    bool shownAny_ = false;
    bgi::Framebuffer shown_;
    platform::GraphicsTexts shownTexts_;
    TerminalWindow window_;
};

// Pictures in the terminal's own pixels (kitty, sixel): the frame is fitted here, to the cells
// the picture is placed on (whole factors up, area averaging down, so one-pixel lines and the
// 8 x 8 texts stay whole), centred on whole cells; changes go as patches of the fitted
// picture. A frame with nothing lit is never sent (the blank screen before a drawing): it
// would only stand in for the real picture, which follows it.
class FittedPresenter : public Presenter {
  public:
    FittedPresenter(bool tmux, int spareRows) : Presenter(tmux), spareRows_(spareRows) {}
    void Show(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
              const TerminalWindow& window, bool whole, FrameOutput& out) override {
        whole = whole || wholePending_;
        if (!Changed(frame, texts, window, whole)) return;
        if (Blank(frame)) {
            if (whole) out.Clear(), out.Flush();
            wholePending_ = wholePending_ || whole;
            return;
        }
        wholePending_ = false;
        CellSize(window, cw_, ch_);
        knownCells_ = window.pixelWidth > 0 && window.pixelHeight > 0;
        const int width = window.columns * cw_;
        const int height = std::max(1, window.rows - spareRows_) * ch_;
        const bgi::Framebuffer fitted = image::FitFrame(frame, width, height);
        if (whole || fitted.Width() != shownFitted_.Width() ||
            fitted.Height() != shownFitted_.Height()) {
            placed_.column = std::max(0, (width - fitted.Width()) / 2 / cw_);
            placed_.row = std::max(0, (height - fitted.Height()) / 2 / ch_);
            placed_.columns = std::min(window.columns, (fitted.Width() + cw_ - 1) / cw_);
            placed_.rows = std::min(window.rows, (fitted.Height() + ch_ - 1) / ch_);
            if (whole) out.Clear();
            SendWhole(out, fitted);
        } else {
            for (const bgi::Rect& r : ChangedRegions(shownFitted_, fitted, PatchGap()))
                SendPatch(out, fitted, r);
        }
        out.Flush();
        shownFitted_ = fitted;
        Remember(frame, texts, window);
    }

  protected:
    virtual void SendWhole(FrameOutput& out, const bgi::Framebuffer& fitted) = 0;
    // The unchanged lines between two changes that make them two patches.
    virtual int PatchGap() const { return 8; }
    virtual void SendPatch(FrameOutput& out, const bgi::Framebuffer& fitted,
                           const bgi::Rect& changed) = 0;
    static bool Blank(const bgi::Framebuffer& frame) {
        for (int y = 0; y < frame.Height(); ++y) {
            const std::uint8_t* row = frame.Row(y);
            if (std::any_of(row, row + frame.Width(), [](std::uint8_t c) { return c != 0; }))
                return false;
        }
        return true;
    }

    int cw_ = 8, ch_ = 16;     // the cell in pixels, assumed 8 x 16 when the window does not say
    bool knownCells_ = false;  // whether the window said
    bgi::Framebuffer shownFitted_;

  private:
    int spareRows_;
    bool wholePending_ = false;
};

// kitty: the fitted picture shown 1:1 (or, when the window's pixels are unknown, scaled by
// the terminal over the cells it was fitted to), then frame edits of the changed rectangles
// as small PNGs. A terminal may not redraw after an edit of more than one command, so such an
// edit is followed by placing the picture again.
class KittyPresenter final : public FittedPresenter {
  public:
    explicit KittyPresenter(bool tmux) : FittedPresenter(tmux, 0) {}
    PixelMethod Method() const override { return PixelMethod::kKitty; }
    void Hide(FrameOutput& out) override {
        if (!shownAny_) return;
        Send(out, "\x1b_Ga=d,q=2\x1b\\");
        out.Flush();
        shownAny_ = false;
    }

  private:
    void SendWhole(FrameOutput& out, const bgi::Framebuffer& fitted) override {
        image::KittyOptions options;
        options.palette = image::FitPalette().data();
        options.colours = image::kFitColours;
        if (!knownCells_) options.columns = placed_.columns, options.rows = placed_.rows;
        SendAt(out, placed_.column, placed_.row, image::EncodeKitty(fitted, options));
    }
    void SendPatch(FrameOutput& out, const bgi::Framebuffer& fitted,
                   const bgi::Rect& changed) override {
        const std::string edit = image::EncodeKittyPngRegion(
            fitted, changed, 1, image::FitPalette().data(), image::kFitColours);
        Send(out, edit);
        if (edit.find("m=1;") == std::string::npos) return;
        SendAt(out, placed_.column, placed_.row,
               image::EncodeKittyPlacement(1, 1, knownCells_ ? 0 : placed_.columns,
                                           knownCells_ ? 0 : placed_.rows));
    }
};

// sixel: one row kept free so the picture never scrolls; a change goes as a transparent
// patch of only the changed pixels. Where the cell size is assumed, a patch starts at the
// picture's own first cell, which is right whatever the cells really are.
class SixelPresenter final : public FittedPresenter {
  public:
    explicit SixelPresenter(bool tmux) : FittedPresenter(tmux, 1) {}
    PixelMethod Method() const override { return PixelMethod::kSixel; }
    void Hide(FrameOutput&) override { shownAny_ = false; }

  private:
    void SendWhole(FrameOutput& out, const bgi::Framebuffer& fitted) override {
        SendAt(out, placed_.column, placed_.row,
               image::EncodeSixel(fitted, fitted.Bounds(), image::FitPalette().data(),
                                  image::kFitColours));
    }
    void SendPatch(FrameOutput& out, const bgi::Framebuffer& fitted,
                   const bgi::Rect& changed) override {
        bgi::Rect r = changed;
        if (knownCells_) {
            r.left -= r.left % cw_;
            r.top -= r.top % ch_;
        } else {
            r.left = 0;
            r.top = 0;
        }
        SendAt(out, placed_.column + r.left / cw_, placed_.row + r.top / ch_,
               image::EncodeSixel(fitted, r, image::FitPalette().data(), image::kFitColours,
                                  &shownFitted_));
    }
};

// iTerm2: the whole picture whenever it changes, scaled by the terminal with its shape kept.
class ItermPresenter final : public Presenter {
  public:
    using Presenter::Presenter;
    PixelMethod Method() const override { return PixelMethod::kIterm; }
    void Show(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
              const TerminalWindow& window, bool whole, FrameOutput& out) override {
        if (!Changed(frame, texts, window, whole)) return;
        placed_ = ScaledPlacement(frame, window);
        if (whole) out.Clear();
        image::ItermOptions options;
        options.width = std::to_string(placed_.columns);
        options.height = std::to_string(placed_.rows);
        options.preserveAspectRatio = true;
        SendAt(out, placed_.column, placed_.row, image::EncodeIterm(frame, options));
        out.Flush();
        Remember(frame, texts, window);
    }
    void Hide(FrameOutput&) override { shownAny_ = false; }
};

// Terminal cells over the whole window; the terminal library sends only the cells that
// changed.
class CellPresenter : public Presenter {
  public:
    using Presenter::Presenter;
    void Show(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
              const TerminalWindow& window, bool whole, FrameOutput& out) override {
        if (!Changed(frame, texts, window, whole)) return;
        placed_ = {0, 0, window.columns, window.rows};
        if (whole) out.Clear();
        Draw(frame, texts, window, out);
        out.Flush();
        Remember(frame, texts, window);
    }
    void Hide(FrameOutput&) override { shownAny_ = false; }

  protected:
    virtual void Draw(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
                      const TerminalWindow& window, FrameOutput& out) = 0;
};

class BlocksPresenter final : public CellPresenter {
  public:
    using CellPresenter::CellPresenter;
    PixelMethod Method() const override { return PixelMethod::kBlocks; }

  private:
    void Draw(const bgi::Framebuffer& frame, const platform::GraphicsTexts&,
              const TerminalWindow& window, FrameOutput& out) override {
        const image::HalfBlockGrid grid =
            image::RenderHalfBlocks(frame, window.columns, window.rows);
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column) {
                const image::HalfBlockCell cell = grid.At(column, row);
                out.Cell(column, row, U'\u2580', cell.upper & 15, cell.lower & 15);
            }
    }
};

class TextPresenter final : public CellPresenter {
  public:
    using CellPresenter::CellPresenter;
    PixelMethod Method() const override { return PixelMethod::kText; }

  private:
    void Draw(const bgi::Framebuffer& frame, const platform::GraphicsTexts& texts,
              const TerminalWindow& window, FrameOutput& out) override {
        const image::TextCellGrid grid =
            image::RenderTextCells(frame, texts, window.columns, window.rows);
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column) {
                const image::TextCell& cell = grid.At(column, row);
                out.Cell(column, row, cell.ch, cell.fg, cell.bg);
            }
    }
};

}  // namespace

std::unique_ptr<PixelPresenter> MakePresenter(PixelMethod method, bool tmux) {
    switch (method) {
        case PixelMethod::kKitty:
            return std::make_unique<KittyPresenter>(tmux);
        case PixelMethod::kSixel:
            return std::make_unique<SixelPresenter>(tmux);
        case PixelMethod::kIterm:
            return std::make_unique<ItermPresenter>(tmux);
        case PixelMethod::kBlocks:
            return std::make_unique<BlocksPresenter>(tmux);
        case PixelMethod::kText:
            return std::make_unique<TextPresenter>(tmux);
    }
    return std::make_unique<TextPresenter>(tmux);
}

}  // namespace veruda::terminal
