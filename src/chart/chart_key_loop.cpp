// The keys of the finished chart: a cursor that shows the clock time of its column, "T" for
// the other display mode, "P" to print, anything else to leave.
#include <algorithm>

#include "calendar/chart_time.h"
#include "chart/chart_screen.h"
#include "chart/status_text.h"
#include "textui/key_reader.h"

namespace veruda::chart {

namespace {
constexpr int kPrintedMessageTime = 1500;  // ms
// The year whose charts are the 1994 edition's, exactly.
constexpr int kOriginalEditionYear = 1994;
}  // namespace

bool ChartScreen::ChartKeyLoop() {
    graphics_.setwritemode(bgi::XorPut);
    graphics_.setcolor(bgi::White);
    // The 1994 edition starts the cursor at the last column without a line, and the first
    // move draws it without removing one, so no line is left behind at column 638. The
    // current edition shows the cursor and its clock text with the chart.
    cursorX_ = activity::kLastStep;
    cursorDrawn_ = false;
    if (inputs_.dates.ForecastYear() != kOriginalEditionYear)
        MoveCursor(CursorStartColumn() - cursorX_);
    if (devices_.mouseDriver) {
        int dx = 0, dy = 0;
        devices_.mouseDriver->ReadMotion(dx, dy);
    }
    textui::MouseEvent& mouse = devices_.mouse.event;
    bool done = false;
    while (!done) {
        PollKeyboard();
        if (mouse.condition == textui::kMouseMoved) {
            int dx = 0, dy = 0;
            if (devices_.mouseDriver) devices_.mouseDriver->ReadMotion(dx, dy);
            MoveCursor(MouseColumnsToMove(mouse, dx));
            mouse.condition = 0;
        } else if (mouse.condition == 0) {
            platform::Keyboard& keys = devices_.keyboard;
            if (!keys.KeyWaiting()) {
                keys.WaitForInput();
                continue;
            }
            const int key = keys.ReadByte();
            if (key == 0) {
                switch (keys.ReadByte()) {
                    case textui::kLeftKey:
                        if (cursorX_ > 1) MoveCursor(-1);
                        break;
                    case textui::kRightKey:
                        if (cursorX_ < activity::kLastStep) MoveCursor(1);
                        break;
                    case textui::kCtrlLeft:
                        if (cursorX_ > 11) MoveCursor(-10);
                        break;
                    case textui::kCtrlRight:
                        if (cursorX_ < activity::kLastStep - 10) MoveCursor(10);
                        break;
                    default:
                        done = true;
                }
            } else if (key == 'P' || key == 'p') {
                done = !PrintLoop();
            } else if (key == 'T' || key == 't') {
                SwitchDisplayMode();
                return true;
            } else {
                done = true;
            }
        } else {
            done = true;  // a button
        }
    }
    return false;
}

int ChartScreen::MouseColumnsToMove(const textui::MouseEvent& mouse, int motion) const {
    // Where the display can tell which pixel the pointer is on, the cursor goes to that
    // column of the chart: a cell of motion then moves it by the columns the cell covers.
    int x = 0, y = 0;
    if (devices_.display.FramePoint(mouse.x, mouse.y, x, y))
        return std::clamp(x, 1, static_cast<int>(activity::kLastStep)) - cursorX_;
    return motion;  // the driver's motion count, without limit
}

void ChartScreen::SwitchDisplayMode() {
    state_.displayMode = ToggledMode(state_.displayMode);
    graphics_.cleardevice();
    state_.reuseDayEvents = true;
    graphics_.setwritemode(bgi::CopyPut);
}

int ChartScreen::CursorStartColumn() const {
    // On today's chart the cursor starts at the present time; on any other day at the
    // forecast day's best time.
    const int year = inputs_.dates.ForecastYear();
    const calendar::ForecastDate& date = inputs_.dates.date;
    const auto onTheDay = [&](std::int64_t t) {
        const platform::LocalDateTime local = inputs_.localTime.ToLocal(t);
        return local.year == year && local.month == date.month && local.day == date.day;
    };
    const int last = activity::kLastStep - 1;
    if (const std::optional<std::int64_t> now = devices_.clock.Now(); now && onTheDay(*now)) {
        const auto column = static_cast<int>((*now - chartStart_) / calendar::kStepSeconds) + 1;
        if (column >= 1 && column <= last) return column;
    }
    // The highest peak of the day, as `times` lists its best times (the first of equal ones).
    const auto at = [this](int i) { return curve_[static_cast<std::size_t>(i)]; };
    int best = 0;
    for (int i = 1; i <= last; ++i) {
        if (!onTheDay(calendar::StepTime(chartStart_, i))) continue;
        const bool peak = at(i) > at(i - 1) && at(i) >= at(i + 1);
        if (peak && (best == 0 || at(i) > at(best))) best = i;
    }
    // A chart without its day (not met inside 1901-2099): noon, 20 hours after the start.
    return best > 0 ? best : 1 + 20 * 3600 / calendar::kStepSeconds;
}

void ChartScreen::MoveCursor(int d) {
    const ChartLayout& layout = Layout();
    if (cursorDrawn_) graphics_.line(cursorX_, layout.chartBottomY, cursorX_, layout.rulerLineY);
    cursorX_ += d;
    graphics_.line(cursorX_, layout.chartBottomY, cursorX_, layout.rulerLineY);
    cursorDrawn_ = true;
    graphics_.bar(state_.maxX - 66, 18, state_.maxX - 2, 25);
    ShowCursorTime();
}

void ChartScreen::ShowCursorTime() {
    if (cursorX_ > 0 && cursorX_ < activity::kLastStep &&
        static_cast<std::size_t>(cursorX_) <= clockTexts_.size())
        graphics_.outtextxy(state_.maxX - 34, 18, ClockText(cursorX_));
}

int ChartScreen::WaitKey(bool& extended) {
    platform::Keyboard& keys = devices_.keyboard;
    extended = false;
    for (;;) {
        PollKeyboard();
        if (keys.KeyWaiting()) break;
        if (devices_.mouse.event.condition > textui::kMouseMoved) return -1;
        keys.WaitForInput();
    }
    int key = keys.ReadByte();
    if (key == 0) {
        extended = true;
        key = keys.ReadByte();
    }
    return key;
}

bool ChartScreen::PrintLoop() {
    if (!devices_.printer) return true;
    for (;;) {
        std::string message(devices_.printer->StatusMessage());
        if (message.empty()) {
            const PrintResult result = devices_.printer->Dump(graphics_);
            message = result.message;
            if (result.printed) {
                // For a moment, where the chart went; then the chart's keys again.
                if (!message.empty()) {
                    ShowStatus(message);
                    devices_.clock.Sleep(kPrintedMessageTime);
                    ShowStatus(ClosingStatusText());
                }
                graphics_.setwritemode(bgi::XorPut);
                graphics_.setcolor(bgi::White);
                return true;
            }
        }
        for (int n = 0; n < 5; ++n) {
            ShowStatus(" ");
            devices_.clock.Sleep(200);
            ShowStatus(message);
            devices_.clock.Sleep(500);
        }
        ShowStatus(kCorrectStatus);
        devices_.clock.Sleep(2000);
        ShowStatus(kAfterPrintErrorStatus);
        bool extended = false;
        const int key = WaitKey(extended);
        if (extended || (key != 'P' && key != 'p')) return false;
    }
}

}  // namespace veruda::chart
