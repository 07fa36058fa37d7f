// The presenters in memory on a real chart: what a cursor step costs, that patches rebuild
// exactly the picture they patch, that nothing is sent while nothing changes, and where the
// pictures go in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../support/image_decoders.h"
#include "chart/chart_screen.h"
#include "image/base64.h"
#include "image/frame_fit.h"
#include "places/place_report.h"
#include "terminal/pixel_presenter.h"
#include "textui/key_reader.h"

namespace veruda::terminal {
namespace {

// Everything a presenter writes, in order.
class RecordingOutput final : public FrameOutput {
  public:
    struct Piece {
        int column, row;  // the cursor when the bytes went out
        std::string bytes;
    };
    void Bytes(std::string_view bytes) override {
        pieces.push_back({column_, row_, std::string(bytes)});
        sent += bytes.size();
    }
    void MoveTo(int column, int row) override {
        column_ = column, row_ = row;
        sent += 8;  // "ESC [ rr ; cc H"
    }
    void Cell(int column, int row, char32_t ch, int fg, int bg) override {
        cells[{column, row}] = {ch, fg, bg};
    }
    void Clear() override { ++clears; }
    void Flush() override {}

    std::vector<Piece> pieces;
    std::map<std::pair<int, int>, std::tuple<char32_t, int, int>> cells;
    std::size_t sent = 0;
    int clears = 0;

  private:
    int column_ = 0, row_ = 0;
};

// The terminal's part in the key loop: the screen is presented each time the chart waits for
// a key, then the next scripted key arrives.
class PresentingKeyboard final : public platform::Keyboard {
  public:
    std::function<void()> present;
    std::deque<int> keys;  // extended scan codes, then Esc to leave
    bool KeyWaiting() override { return pending_ > 0; }
    int ReadByte() override {
        if (pending_ == 2) {
            pending_ = 1;
            return 0;
        }
        pending_ = 0;
        return current_;
    }
    void WaitForInput() override {
        present();
        if (keys.empty()) {
            current_ = 27;
            pending_ = 1;  // Esc leaves
            return;
        }
        current_ = keys.front();
        keys.pop_front();
        pending_ = 2;
    }
    bool TakeBreak() override { return false; }

  private:
    int current_ = 0;
    int pending_ = 0;
};

class NoWait final : public platform::Clock {
  public:
    void Sleep(int) override {}
    platform::CivilDate Today(const platform::LocalTimeConversion&) override { return {}; }
};

class FramebufferDisplay final : public platform::GraphicsDisplay {
  public:
    bool EnterGraphics(const std::uint8_t*, int, int) override { return true; }
    void LeaveGraphics() override {}
};

// A chart of Prattville on 21 June, its key loop driven through a presenter.
struct PresentedChart {
    explicit PresentedChart(const char* place = "Prattville") {
        places::PlaceResolution p =
            places::ResolvePlace(place, *locations.gazetteer, locations.specialPlaces);
        EXPECT_TRUE(p.ok);
        locations.selection = p.selection;
        locations.LoadCurrentPlace();
        dates.date.month = 5;
        dates.date.day = 21;
        dates.UpdateFirstWeekday();
        chart = std::make_unique<chart::ChartScreen>(
            chart::ChartDevices{display, keyboard, clock, mouse, nullptr, nullptr},
            chart::ChartInputs{locations, dates, localTime, caches}, 480);
    }
    // Runs the chart's keys; each present's bytes (after the first, whole one) are recorded.
    void Run(PixelPresenter& presenter, const TerminalWindow& window, RecordingOutput& out) {
        bool first = true;
        keyboard.present = [&] {
            const std::size_t before = out.sent;
            const bgi::Graphics& g = chart->Graphics();
            presenter.Show(g.framebuffer(), g.texts(), window, first, out);
            if (!first) steps.push_back(out.sent - before);
            first = false;
            frames.push_back(g.framebuffer());
        };
        chart->OpenGraphics();
        chart->DrawPrediction();
        chart->ChartKeyLoop();
        chart->CloseGraphics();
    }

    places::Locations locations;
    calendar::DateState dates{1994};
    platform::UsRuleLocalTime localTime{6, true};
    astro::AstroCaches caches;
    PresentingKeyboard keyboard;
    NoWait clock;
    FramebufferDisplay display;
    textui::Mouse mouse;
    std::unique_ptr<chart::ChartScreen> chart;
    std::vector<std::size_t> steps;
    std::vector<bgi::Framebuffer> frames;
};

// Keys that take the cursor over the whole chart: hour steps to the left edge, six-minute
// steps there and back, and hour steps to the right edge.
std::deque<int> SweepKeys() {
    std::deque<int> keys;
    for (int n = 0; n < 62; ++n) keys.push_back(textui::kCtrlLeft);
    for (int n = 0; n < 6; ++n) keys.push_back(textui::kLeftKey);
    for (int n = 0; n < 6; ++n) keys.push_back(textui::kRightKey);
    for (int n = 0; n < 60; ++n) keys.push_back(textui::kCtrlRight);
    for (int n = 0; n < 5; ++n) keys.push_back(textui::kLeftKey);
    return keys;
}

TEST(Presenters, ACursorStepCostsAtMostOneAndAHalfKilobytes) {
    struct Case {
        PixelMethod method;
        TerminalWindow window;
    } cases[] = {
        {PixelMethod::kKitty, {80, 25, 640, 400}},    // 8 x 16 cells
        {PixelMethod::kKitty, {80, 25, 0, 0}},        // pixels unknown
        {PixelMethod::kSixel, {80, 25, 640, 425}},    // the picture shrunk
        {PixelMethod::kSixel, {100, 37, 1000, 740}},  // 1:1 with room about it
        {PixelMethod::kSixel, {80, 25, 0, 0}},        // pixels unknown
    };
    for (const Case& c : cases) {
        PresentedChart chart;
        chart.keyboard.keys = SweepKeys();
        const auto presenter = MakePresenter(c.method, false);
        RecordingOutput out;
        chart.Run(*presenter, c.window, out);
        ASSERT_EQ(chart.steps.size(), SweepKeys().size());
        const std::size_t worst = *std::max_element(chart.steps.begin(), chart.steps.end());
        EXPECT_LE(worst, 1536u) << PixelMethodName(c.method) << " " << c.window.columns << "x"
                                << c.window.rows << " " << c.window.pixelWidth;
        std::printf("%s %dx%d %dx%d px: first %zu bytes, worst step %zu bytes\n",
                    PixelMethodName(c.method), c.window.columns, c.window.rows, c.window.pixelWidth,
                    c.window.pixelHeight, out.pieces.front().bytes.size(), worst);
        // Nothing goes out while nothing changes.
        const std::size_t sent = out.sent;
        presenter->Show(chart.frames.back(), {}, c.window, false, out);
        presenter->Show(chart.frames.back(), {}, c.window, false, out);
        EXPECT_EQ(out.sent, sent);
    }
}

// The picture a sixel presenter leaves on a canvas of columns x rows real cells, whole frame
// and patches laid over each other where the cursor stood when each went out.
std::vector<int> SixelCanvas(const RecordingOutput& out, int columns, int rows, int cw, int ch) {
    const int width = columns * cw, height = rows * ch;
    std::vector<int> canvas(static_cast<std::size_t>(width) * height, -1);
    for (const auto& piece : out.pieces) {
        const int left = piece.column * cw, top = piece.row * ch;
        const auto image = bgi::testing::DecodeSixel(piece.bytes, width - left, height - top);
        EXPECT_TRUE(image.has_value());
        if (!image) continue;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
                if (image->At(x, y) >= 0)
                    canvas[static_cast<std::size_t>(top + y) * width + left + x] = image->At(x, y);
    }
    return canvas;
}

TEST(Presenters, SixelPatchesRebuildTheFittedPictureExactly) {
    // The window as told, and the real cells; with the pixels unknown the presenter assumes
    // 8 x 16 cells, and its patches must land right on cells of another size too.
    struct Case {
        TerminalWindow window;
        int cw, ch;
    } cases[] = {
        {{80, 25, 640, 425}, 8, 17},
        {{100, 37, 1000, 740}, 10, 20},
        {{80, 25, 0, 0}, 10, 20},
    };
    for (const Case& c : cases) {
        PresentedChart chart;
        chart.keyboard.keys = {textui::kLeftKey, textui::kCtrlLeft, textui::kCtrlLeft,
                               textui::kLeftKey, textui::kRightKey};
        const auto presenter = MakePresenter(PixelMethod::kSixel, false);
        RecordingOutput out;
        chart.Run(*presenter, c.window, out);
        ASSERT_GT(out.pieces.size(), 5u);
        const TerminalWindow& w = c.window;
        const std::vector<int> canvas = SixelCanvas(out, w.columns, w.rows, c.cw, c.ch);
        int cw = 0, ch = 0;
        CellSize(w, cw, ch);
        const bgi::Framebuffer fitted =
            image::FitFrame(chart.frames.back(), w.columns * cw, (w.rows - 1) * ch);
        const int left = presenter->Placed().column * c.cw, top = presenter->Placed().row * c.ch;
        // Centred: as much room left as right, within a cell.
        EXPECT_LE(std::abs(w.columns * cw - fitted.Width() - 2 * presenter->Placed().column * cw),
                  2 * cw);
        int wrong = 0;
        for (int y = 0; y < fitted.Height(); ++y)
            for (int x = 0; x < fitted.Width(); ++x)
                wrong += canvas[static_cast<std::size_t>(top + y) * w.columns * c.cw + left + x] !=
                         fitted.At(x, y);
        EXPECT_EQ(wrong, 0) << w.columns << "x" << w.rows << " " << w.pixelWidth;
    }
}

// The PNG a kitty command sequence carries (its chunks joined), in numbers of FitPalette.
struct KittyPicture {
    int x = 0, y = 0;
    bgi::Framebuffer pixels;
};
KittyPicture DecodeKittyPng(const std::string& b) {
    KittyPicture picture;
    std::sscanf(b.c_str(), "\x1b_Ga=f,q=2,r=1,f=100,i=1,x=%d,y=%d", &picture.x, &picture.y);
    std::string payload;
    for (std::size_t at = 0; (at = b.find(';', at)) != std::string::npos;) {
        const std::size_t end = b.find("\x1b\\", at);
        payload += b.substr(at + 1, end - at - 1);
        at = end;
    }
    const auto png = image::Base64Decode(payload);
    EXPECT_TRUE(png.has_value());
    if (!png) return picture;
    const auto decoded = bgi::testing::DecodePng(*png);
    EXPECT_TRUE(decoded.has_value());
    if (!decoded) return picture;
    picture.pixels = bgi::Framebuffer(decoded->width, decoded->height);
    const auto& palette = image::FitPalette();
    for (int py = 0; py < decoded->height; ++py)
        for (int px = 0; px < decoded->width; ++px) {
            const std::uint8_t* rgb = &decoded->rgb[3 * (py * decoded->width + px)];
            for (int c = image::kFitColours - 1; c >= 0; --c) {
                const platform::Rgb& p = palette[static_cast<std::size_t>(c)];
                if (p.r == rgb[0] && p.g == rgb[1] && p.b == rgb[2])
                    picture.pixels.Set(px, py, static_cast<std::uint8_t>(c));
            }
        }
    return picture;
}

TEST(Presenters, KittyShowsTheFittedPictureOneToOneAndItsEditsRebuildIt) {
    const TerminalWindow window{80, 25, 640, 425};  // cells of 8 x 17: the picture shrunk
    PresentedChart chart;
    chart.keyboard.keys = {textui::kLeftKey, textui::kCtrlLeft, textui::kLeftKey};
    const auto presenter = MakePresenter(PixelMethod::kKitty, false);
    RecordingOutput out;
    chart.Run(*presenter, window, out);
    const bgi::Framebuffer fitted = image::FitFrame(chart.frames.back(), 640, 425);
    ASSERT_EQ(fitted.Height(), 425);
    // The first picture is placed at once (a=T) at the fitted size, so the terminal draws it
    // pixel for pixel, on whole cells, centred.
    const std::string& first = out.pieces.front().bytes;
    ASSERT_EQ(first.rfind("\x1b_Ga=T,", 0), 0u);
    EXPECT_EQ(first.find(",c="), std::string::npos);
    const Placement& placed = presenter->Placed();
    EXPECT_EQ(placed.columns, (fitted.Width() + 7) / 8);
    EXPECT_EQ(placed.rows, 25);
    EXPECT_LE(std::abs(80 - placed.columns - 2 * placed.column), 1);
    EXPECT_EQ(out.pieces.front().column, placed.column);
    bgi::Framebuffer picture = DecodeKittyPng(first).pixels;
    EXPECT_EQ(picture, image::FitFrame(chart.frames.front(), 640, 425));
    // Each later piece is a frame edit of the fitted picture: a PNG for a rectangle at x, y.
    for (std::size_t k = 1; k < out.pieces.size(); ++k) {
        const std::string& b = out.pieces[k].bytes;
        ASSERT_EQ(b.rfind("\x1b_Ga=f,q=2,r=1,f=100,i=1,x=", 0), 0u);
        const KittyPicture edit = DecodeKittyPng(b);
        for (int py = 0; py < edit.pixels.Height(); ++py)
            for (int px = 0; px < edit.pixels.Width(); ++px)
                picture.Set(edit.x + px, edit.y + py, edit.pixels.At(px, py));
    }
    EXPECT_EQ(picture, fitted);
}

TEST(Presenters, KittyNeverPlacesABlankPictureAndPlacesAgainAfterALongEdit) {
    const TerminalWindow window{80, 25, 640, 400};
    const auto presenter = MakePresenter(PixelMethod::kKitty, false);
    RecordingOutput out;
    bgi::Framebuffer frame(640, 480);
    presenter->Show(frame, {}, window, true, out);  // the black screen before the drawing
    EXPECT_TRUE(out.pieces.empty());
    EXPECT_EQ(out.clears, 1);
    frame.Set(10, 10, 15);
    presenter->Show(frame, {}, window, false, out);  // still the first picture: placed whole
    ASSERT_EQ(out.pieces.size(), 1u);
    EXPECT_EQ(out.pieces[0].bytes.rfind("\x1b_Ga=T,", 0), 0u);
    // A change too large for one command: its edit, then the picture placed again where it is.
    std::uint32_t noise = 1;
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 400; ++x) {
            noise = noise * 1103515245u + 12345u;
            frame.Set(x, y, static_cast<std::uint8_t>(noise >> 28));
        }
    presenter->Show(frame, {}, window, false, out);
    ASSERT_GE(out.pieces.size(), 3u);
    EXPECT_NE(out.pieces[1].bytes.find("m=1;"), std::string::npos);
    const auto& last = out.pieces.back();
    EXPECT_EQ(last.bytes, "\x1b_Ga=p,q=2,C=1,i=1,p=1\x1b\\");
    EXPECT_EQ(last.column, presenter->Placed().column);
    EXPECT_EQ(last.row, presenter->Placed().row);
    // A frame gone blank again (the screen cleared for a redraw) keeps the picture shown.
    const std::size_t pieces = out.pieces.size();
    presenter->Show(bgi::Framebuffer(640, 480), {}, window, false, out);
    EXPECT_EQ(out.pieces.size(), pieces);
}

TEST(Presenters, CellPresentersCoverTheWindowAndMapTheMouse) {
    for (PixelMethod method : {PixelMethod::kText, PixelMethod::kBlocks}) {
        const auto presenter = MakePresenter(method, false);
        bgi::Framebuffer frame(640, 480);
        frame.Set(320, 240, 15);
        RecordingOutput out;
        presenter->Show(frame, {}, {100, 30, 0, 0}, true, out);
        EXPECT_EQ(out.cells.size(), 3000u);
        EXPECT_EQ(out.clears, 1);
        EXPECT_TRUE(out.pieces.empty());
        out.cells.clear();
        presenter->Show(frame, {}, {100, 30, 0, 0}, false, out);
        EXPECT_TRUE(out.cells.empty());  // unchanged: nothing drawn
        // Cell 50 of 100 (mouse x 400) is frame column 323, the middle of its 6.4 pixels.
        int x = 0, y = 0;
        ASSERT_TRUE(FramePointAt(presenter->Placed(), 640, 480, 400, 0, x, y));
        EXPECT_EQ(x, 323);
        EXPECT_EQ(y, 8);
        // Beyond the right edge: the last cell's middle.
        ASSERT_TRUE(FramePointAt(presenter->Placed(), 640, 480, 900, 0, x, y));
        EXPECT_EQ(x, 636);
        EXPECT_FALSE(FramePointAt(Placement{}, 640, 480, 0, 0, x, y));
    }
}

TEST(Presenters, ChangedRegionsKeepTheCursorAndTheClockApart) {
    bgi::Framebuffer before(640, 480), after(640, 480);
    for (int y = 79; y <= 446; ++y) after.Set(600, y, 15);  // the cursor line
    for (int x = 580; x < 630; ++x) after.Set(x, 20, 15);   // the clock text
    after.Set(100, 200, 3);
    const std::vector<bgi::Rect> regions = ChangedRegions(before, after, 8);
    EXPECT_EQ(regions, (std::vector<bgi::Rect>{
                           {100, 200, 100, 200}, {580, 20, 629, 20}, {600, 79, 600, 446}}));
    EXPECT_TRUE(ChangedRegions(after, after, 8).empty());
}

}  // namespace
}  // namespace veruda::terminal
