// The chart as the main menu runs it: the status bar and "Working" box, the cursor keys, "T",
// "P" with a printer that is ready or not, Ctrl-C at every stage, and graphics failures.
#include <gtest/gtest.h>

#include <optional>

#include "calendar/chart_time.h"
#include "chart/status_text.h"
#include "chart_fixture.h"
#include "platform/clock_text.h"

namespace veruda::chart {
namespace {

using testing::ChartRig;

// The pixels where two framebuffers differ, as a bounding box; none when equal.
std::optional<bgi::Rect> Differences(const bgi::Framebuffer& a, const bgi::Framebuffer& b) {
    return bgi::ChangedRect(a, b);
}

TEST(StatusBar, ToggleWorkingTwiceRestoresAndScrambledTextShowsPlain) {
    ChartRig rig("Prattville", 5, 21);
    rig.chart->OpenGraphics();
    rig.chart->DrawPrediction();
    const bgi::Framebuffer before = rig.Screen();
    const bool shown = rig.chart->State().workingShown;
    rig.chart->ToggleWorking();
    EXPECT_NE(rig.Screen(), before);
    std::optional<bgi::Rect> box = Differences(before, rig.Screen());
    ASSERT_TRUE(box);
    EXPECT_GE(box->left, 639 - 66);
    EXPECT_LE(box->right, 639 - 2);
    EXPECT_GE(box->top, 18);
    EXPECT_LE(box->bottom, 25);
    rig.chart->ToggleWorking();
    EXPECT_EQ(rig.Screen(), before);
    EXPECT_EQ(rig.chart->State().workingShown, shown);

    rig.chart->ShowStatus(ClosingStatusText());
    const bgi::Framebuffer scrambled = rig.Screen();
    rig.chart->ShowStatus(PlainStatusText(ClosingStatusText()));
    EXPECT_EQ(rig.Screen(), scrambled);
    rig.chart->ShowStatus("");
    EXPECT_NE(rig.Screen(), scrambled);
}

TEST(ChartKeyLoop, LeftFromTheStartShowsColumn637AndLeavesNoLineAt638) {
    ChartRig rig("Prattville", 5, 21);
    rig.keyboard.Type("P");
    rig.keyboard.Extended(77);  // Right at 638: ignored
    rig.keyboard.Type("P");
    rig.keyboard.Extended(75);  // Left: 637
    rig.keyboard.Type("P");
    rig.keyboard.Key(27);
    rig.chart->ShowChart();
    ASSERT_EQ(rig.printer.dumps, 3);
    EXPECT_TRUE(rig.keyboard.Empty());
    // Dumps are taken on each "P"; only the last one is kept by the double.
    EXPECT_EQ(rig.chart->CursorColumn(), 637);
    EXPECT_EQ(rig.display.entered, 1);
    EXPECT_EQ(rig.display.left, 1);
    EXPECT_FALSE(rig.chart->Graphics().IsOpen());
}

// A printer double that keeps every dump.
class KeepingPrinter final : public ChartPrinter {
  public:
    std::string_view StatusMessage() override { return {}; }
    PrintResult Dump(const bgi::Graphics& screen) override {
        dumps.push_back(screen.framebuffer());
        return {true, "Printed to LPT1"};
    }
    std::vector<bgi::Framebuffer> dumps;
};

struct KeepingRig {
    KeepingRig(const char* place, int lines = 480) : base(place, 5, 21, lines) {
        chart = std::make_unique<ChartScreen>(
            ChartDevices{base.display, base.keyboard, base.clock, base.mouse, &driver, &printer},
            ChartInputs{base.locations, base.dates, base.localTime, base.caches}, lines);
    }
    struct Driver final : textui::MouseDriver {
        bool Reset() override { return true; }
        void SetEventMask(int) override {}
        void SetSensitivity(int, int) override {}
        void SetRange(bool, int, int) override {}
        void ReadMotion(int& h, int& v) override {
            h = 0;
            if (!pending.empty()) {
                h = pending.front();
                pending.erase(pending.begin());
            }
            v = 0;
        }
        std::vector<int> pending;
    };
    ChartRig base;
    Driver driver;
    KeepingPrinter printer;
    std::unique_ptr<ChartScreen> chart;
};

TEST(ChartKeyLoop, TheCurrentEditionShowsTheCursorAndItsTimeWithTheChart) {
    // The chart as the first key finds it, and after one step left. In 1994 the first step
    // only draws the first line at 637 and the first time. In the current edition the cursor
    // stood with its clock text from the start: on another day than today at the day's best
    // time (its highest peak), on today's chart at the present time; the step changes that
    // column and the one before it.
    struct Case {
        int year;
        int nowHour;  // the clock's time of day on the forecast day; -1 for another day
    } cases[] = {{1994, -1}, {2027, -1}, {2027, 8}, {2027, 17}};
    for (const Case& c : cases) {
        KeepingRig rig("Prattville");
        rig.base.dates = calendar::DateState(c.year);
        rig.base.dates.date.month = 5;
        rig.base.dates.date.day = 21;
        rig.base.dates.UpdateFirstWeekday();
        const std::int64_t start = calendar::ChartStart(rig.base.localTime, 5, 21, c.year);
        if (c.nowHour >= 0)
            rig.base.clock.now =
                platform::LocalToUtc(rig.base.localTime, c.year, 5, 21, c.nowHour, 3);
        rig.base.keyboard.Type("P");
        rig.base.keyboard.Extended(75);
        rig.base.keyboard.Type("P");
        rig.base.keyboard.Key(27);
        rig.chart->ShowChart();
        ASSERT_EQ(rig.printer.dumps.size(), 2u) << c.year;
        const bgi::Framebuffer& first = rig.printer.dumps[0];
        const bgi::Framebuffer& second = rig.printer.dumps[1];
        const ChartLayout& layout = LayoutFor(0);
        // The time box: empty in 1994 until the first step, a time in the current edition.
        bool timeShown = false;
        for (int y = 18; y <= 25; ++y)
            for (int x = 639 - 66; x <= 639 - 2; ++x) timeShown = timeShown || first.At(x, y) != 0;
        EXPECT_EQ(timeShown, c.year != 1994) << c.year;
        int expected = activity::kLastStep - 1;
        if (c.year != 1994 && c.nowHour >= 0) {
            expected = static_cast<int>((*rig.base.clock.now - start) / calendar::kStepSeconds) + 1;
        } else if (c.year != 1994) {
            // The day's steps: 71 to 310 on this summer day (midnight to midnight, CDT).
            const activity::ActivityCurve& curve = rig.chart->Curve();
            int best = 0;
            for (int i = 71; i <= 310; ++i)
                if (curve[i] > curve[i - 1] && curve[i] >= curve[i + 1] &&
                    (best == 0 || curve[i] > curve[best]))
                    best = i;
            expected = best;
        }
        // The cursor's columns: what the step changed below the time box.
        int left = 640, right = -1;
        for (int y = layout.rulerLineY; y <= layout.chartBottomY; ++y)
            for (int x = 0; x < 640; ++x)
                if (first.At(x, y) != second.At(x, y))
                    left = std::min(left, x), right = std::max(right, x);
        EXPECT_EQ(left, c.year == 1994 ? 637 : expected - 1) << c.year << " " << c.nowHour;
        EXPECT_EQ(right, c.year == 1994 ? 637 : expected) << c.year << " " << c.nowHour;
    }
}

TEST(ChartKeyLoop, CursorMovesWithinItsLimits) {
    KeepingRig rig("Prattville");
    auto& keys = rig.base.keyboard;
    keys.Type("P");                                   // 0: the finished drawing
    keys.Extended(75);                                // 637
    keys.Type("P");                                   // 1
    keys.Extended(77);                                // 638
    keys.Type("P");                                   // 2: the line at 638, the box empty
    for (int n = 0; n < 62; ++n) keys.Extended(115);  // 638 - 620 = 18
    keys.Extended(115);                               // 8 would pass 11: ... 18 > 11, so 8
    keys.Extended(115);                               // 8 is not above 11: ignored
    keys.Type("P");                                   // 3
    keys.Key(27);
    rig.chart->ShowChart();
    ASSERT_EQ(rig.printer.dumps.size(), 4u);
    const auto& d = rig.printer.dumps;
    const ChartLayout& l = LayoutFor(2);

    // One step left: the line at 637 from the ruler to the chart bottom and the time box.
    int inColumn = 0, elsewhere = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (d[0].At(x, y) != d[1].At(x, y)) {
                const bool box = x >= 639 - 66 && x <= 637 && y >= 18 && y <= 25;
                const bool line = x == 637 && y >= l.rulerLineY && y <= l.chartBottomY;
                (box || line ? inColumn : elsewhere)++;
            }
    EXPECT_GT(inColumn, l.chartBottomY - l.rulerLineY);
    EXPECT_EQ(elsewhere, 0);
    // Back at 638: the cursor line is there, and the box is empty again.
    std::optional<bgi::Rect> at638 = Differences(d[0], d[2]);
    ASSERT_TRUE(at638);
    EXPECT_EQ(at638->left, 638);
    EXPECT_EQ(at638->right, 638);
    EXPECT_EQ(rig.chart->CursorColumn(), 8);
    // At 8 the line sits in column 8 and 638 is back as drawn.
    for (int y = l.rulerLineY; y <= l.chartBottomY; ++y) {
        EXPECT_EQ(d[3].At(638, y), d[0].At(638, y)) << y;
        EXPECT_NE(d[3].At(8, y), d[0].At(8, y)) << y;
    }
}

TEST(ChartKeyLoop, CtrlLeftAt12GoesTo2) {
    KeepingRig rig("Prattville");
    auto& keys = rig.base.keyboard;
    for (int n = 0; n < 626; ++n) keys.Extended(75);  // 12
    keys.Extended(115);                               // 2
    keys.Key('q');
    rig.chart->ShowChart();
    EXPECT_EQ(rig.chart->CursorColumn(), 2);
}

TEST(ChartKeyLoop, MouseMotionMovesWithoutLimitAndShowsNoTimeOutsideTheChart) {
    KeepingRig rig("Prattville");
    rig.base.keyboard.Type("P");
    rig.base.keyboard.Key('q');
    // The count waiting when the loop starts is discarded; the next motion moves 700 left.
    rig.base.mouse.event.condition = textui::kMouseMoved;
    rig.driver.pending = {99, -700};
    rig.chart->ShowChart();
    EXPECT_EQ(rig.chart->CursorColumn(), 638 - 700);
    EXPECT_EQ(rig.base.mouse.event.condition, 0);
    ASSERT_EQ(rig.printer.dumps.size(), 1u);
    int boxPixels = 0;
    for (int y = 18; y <= 25; ++y)
        for (int x = 639 - 66; x <= 637; ++x) boxPixels += rig.printer.dumps[0].At(x, y) != 0;
    EXPECT_EQ(boxPixels, 0);
}

TEST(ChartKeyLoop, ThePointerPicksTheColumnUnderItWhereTheDisplayKnowsIt) {
    // A display over 80 cells: a cell is 8 chart columns, the pointer takes its middle one.
    struct CellDisplay final : platform::GraphicsDisplay {
        bool EnterGraphics(const std::uint8_t*, int, int) override { return true; }
        void LeaveGraphics() override {}
        bool FramePoint(int mouseX, int, int& x, int& y) const override {
            if (mouseX >= 640) return false;
            x = mouseX / 8 * 8 + 4, y = 0;
            return true;
        }
    } display;
    struct Case {
        int mouseX;
        int motion;
        int column;
    } cases[] = {
        {400, 99, 404},   // cell 50, whatever the motion count says
        {0, -3150, 4},    // the left margin is column 4, not far off the chart
        {632, 5, 636},    // the last cell
        {700, -12, 626},  // beyond the picture: the motion count as before
    };
    for (const Case& c : cases) {
        KeepingRig rig("Prattville");
        rig.chart = std::make_unique<ChartScreen>(
            ChartDevices{display, rig.base.keyboard, rig.base.clock, rig.base.mouse, &rig.driver,
                         &rig.printer},
            ChartInputs{rig.base.locations, rig.base.dates, rig.base.localTime, rig.base.caches},
            480);
        rig.base.keyboard.Key('q');
        rig.base.mouse.event = {textui::kMouseMoved, 0, c.mouseX, 80};
        rig.driver.pending = {0, c.motion};
        rig.chart->ShowChart();
        EXPECT_EQ(rig.chart->CursorColumn(), c.column) << c.mouseX;
    }
}

TEST(ChartKeyLoop, MouseButtonLeaves) {
    KeepingRig rig("Prattville");
    rig.base.mouse.event.condition = textui::kLeftReleased;
    rig.chart->ShowChart();
    EXPECT_EQ(rig.base.display.left, 1);
    EXPECT_EQ(rig.base.mouse.event.condition, textui::kLeftReleased);  // not cleared here
}

TEST(ChartKeyLoop, TTwiceReturnsToTheFirstDrawingWithTheAstronomyComputedOnce) {
    for (const char* place : {"Prattville", "Mobile, Mobile River"}) {
        KeepingRig rig(place);
        rig.base.keyboard.Type("PTPTP");
        rig.base.keyboard.Key(27);
        rig.chart->ShowChart();
        ASSERT_EQ(rig.printer.dumps.size(), 3u) << place;
        EXPECT_EQ(rig.printer.dumps[2], rig.printer.dumps[0]) << place;
        EXPECT_NE(rig.printer.dumps[1], rig.printer.dumps[0]) << place;

        KeepingRig once(place);
        once.base.keyboard.Key(27);
        once.chart->ShowChart();
        EXPECT_EQ(rig.base.caches.nutation.evaluations, once.base.caches.nutation.evaluations);
        EXPECT_EQ(rig.base.caches.sidereal.evaluations, once.base.caches.sidereal.evaluations);
        EXPECT_GT(once.base.caches.sidereal.evaluations, 0);
    }
}

TEST(ChartKeyLoop, TideStationOpensInTheTideViewAgain) {
    ChartRig rig("Mobile, Mobile River", 5, 21);
    rig.keyboard.Type("T");
    rig.keyboard.Key(27);
    rig.chart->ShowChart();
    EXPECT_EQ(rig.chart->State().displayMode, kCoastLegend);
    const long computed = rig.caches.sidereal.evaluations;
    rig.keyboard.Key(27);
    rig.chart->ShowChart();
    EXPECT_EQ(rig.chart->State().displayMode, kTideView);
    // A chart opened from the menu computes its astronomy afresh.
    EXPECT_GT(rig.caches.sidereal.evaluations, computed);
}

TEST(PrintLoop, PrinterNotReadyBlinksThenAnyKeyLeaves) {
    ChartRig rig("Prattville", 5, 21);
    rig.printer.failuresLeft = 1;
    rig.keyboard.Type("Px");
    rig.chart->ShowChart();
    EXPECT_EQ(rig.printer.asked, 1);
    EXPECT_EQ(rig.printer.dumps, 0);
    EXPECT_EQ(rig.clock.slept, 500 + 5 * (200 + 500) + 2000);
    EXPECT_EQ(rig.display.left, 1);
    EXPECT_TRUE(rig.keyboard.Empty());
}

TEST(PrintLoop, RetryPrintsAndTheKeyLoopGoesOn) {
    ChartRig rig("Prattville", 5, 21);
    rig.printer.failuresLeft = 1;
    rig.keyboard.Type("Pp");
    rig.keyboard.Extended(75);
    rig.keyboard.Key(27);
    rig.chart->ShowChart();
    EXPECT_EQ(rig.printer.asked, 2);
    EXPECT_EQ(rig.printer.dumps, 1);
    EXPECT_EQ(rig.chart->CursorColumn(), 637);
}

// A clock that keeps the chart's status bar at every sleep.
class StatusClock final : public platform::Clock {
  public:
    void Sleep(int milliseconds) override {
        if (chart) shown.push_back({milliseconds, StatusBar(*chart)});
    }
    platform::CivilDate Today(const platform::LocalTimeConversion&) override { return {}; }
    static std::vector<std::uint8_t> StatusBar(const ChartScreen& chart) {
        std::vector<std::uint8_t> rows;
        const bgi::Framebuffer& f = chart.Graphics().framebuffer();
        for (int y = chart.Layout().statusTop; y <= chart.Layout().statusBottom; ++y)
            for (int x = 0; x < f.Width(); ++x) rows.push_back(f.At(x, y));
        return rows;
    }
    const ChartScreen* chart = nullptr;
    std::vector<std::pair<int, std::vector<std::uint8_t>>> shown;
};

// The status bar as it reads with the text, drawn on the chart itself.
std::vector<std::uint8_t> StatusReading(ChartScreen& chart, std::string_view text) {
    chart.ShowStatus(text);
    return StatusClock::StatusBar(chart);
}

TEST(PrintLoop, TheStatusBarTellsWhereThePrintoutWentOrWhyItFailed) {
    struct Case {
        const char* name;
        std::string dumpFailure;
        int notReady;
        std::string told;       // shown while the program sleeps
        std::string_view last;  // when P has done
    } cases[] = {
        {"printed", "", 0, "Printed to F0521.DAT", ClosingStatusText()},
        {"a port error", "Cannot print to COM2: /dev/ttyS1: No such file or directory", 0,
         "Cannot print to COM2: /dev/ttyS1: No such file or directory", kAfterPrintErrorStatus},
        {"not ready", "", 1, "Printer is not on line.", kAfterPrintErrorStatus},
    };
    for (const Case& c : cases) {
        ChartRig rig("Prattville", 5, 21);
        rig.printer.dumpFailure = c.dumpFailure;
        rig.printer.failuresLeft = c.notReady;
        StatusClock clock;
        ChartScreen chart({rig.display, rig.keyboard, clock, rig.mouse, nullptr, &rig.printer},
                          {rig.locations, rig.dates, rig.localTime, rig.caches}, 480);
        clock.chart = &chart;
        rig.keyboard.Type("P");
        rig.keyboard.Key(27);
        chart.OpenGraphics();
        chart.DrawPrediction();
        EXPECT_FALSE(chart.ChartKeyLoop());
        EXPECT_EQ(rig.printer.dumps, c.notReady ? 0 : 1) << c.name;
        const std::vector<std::uint8_t> last = StatusClock::StatusBar(chart);
        bool told = false;
        const std::vector<std::uint8_t> expected = StatusReading(chart, c.told);
        for (const auto& [ms, bar] : clock.shown) told = told || (ms >= 500 && bar == expected);
        EXPECT_TRUE(told) << c.name;
        EXPECT_EQ(last, StatusReading(chart, c.last)) << c.name;
        EXPECT_NE(last, StatusReading(chart, c.told)) << c.name;
        EXPECT_TRUE(rig.keyboard.Empty()) << c.name;
        chart.CloseGraphics();
    }
    EXPECT_EQ(PlainStatusText(kAfterPrintErrorStatus).find("T:"), std::string::npos);
}

// A keyboard that reports Ctrl-C at its n-th poll.
class BreakAt final : public platform::Keyboard {
  public:
    explicit BreakAt(long n) : n_(n) {}
    bool KeyWaiting() override { return false; }
    int ReadByte() override { return 27; }
    void WaitForInput() override { ++waits; }
    bool TakeBreak() override { return ++polls == n_; }
    long polls = 0;
    int waits = 0;

  private:
    long n_;
};

TEST(ChartBreak, CtrlCAtEveryStageUnwindsAndReleasesTheScreen) {
    // Count the polls of a whole drawing first (it then waits in the key loop).
    long total = 0;
    {
        ChartRig rig("Mobile, Mobile River", 5, 21);
        BreakAt keys(-1);
        ChartScreen chart({rig.display, keys, rig.clock, rig.mouse, nullptr, nullptr},
                          {rig.locations, rig.dates, rig.localTime, rig.caches}, 480);
        chart.OpenGraphics();
        chart.DrawPrediction();
        total = keys.polls;
    }
    ASSERT_GT(total, 638);
    // The first status text, the astronomy, the time loop, smoothing, the key loop.
    for (long n : {1L, 5L, 100L, total - 8, total - 1, total + 3}) {
        ChartRig rig("Mobile, Mobile River", 5, 21);
        BreakAt keys(n);
        ChartScreen chart({rig.display, keys, rig.clock, rig.mouse, nullptr, nullptr},
                          {rig.locations, rig.dates, rig.localTime, rig.caches}, 480);
        EXPECT_THROW(chart.ShowChart(), ChartBreak) << n;
        EXPECT_EQ(rig.display.entered, 1) << n;
        EXPECT_EQ(rig.display.left, 1) << n;
        EXPECT_FALSE(chart.Graphics().IsOpen()) << n;
        EXPECT_FALSE(chart.State().workingShown) << n;
    }
}

TEST(GraphicsStart, FailuresEndTheProgramWithStatus1) {
    ChartRig rig("Prattville", 5, 21, 300);  // no adapter has 300 lines
    try {
        rig.chart->ShowChart();
        ADD_FAILURE() << "no failure";
    } catch (const GraphicsFailure& f) {
        EXPECT_EQ(f.exitStatus, 1);
        EXPECT_EQ(f.message, " Graphics System Error: Graphics hardware not detected\n");
    }
    EXPECT_EQ(rig.display.entered, 0);
    EXPECT_EQ(rig.display.left, 0);

    ChartRig noPixels("Prattville", 5, 21);
    noPixels.display.available = false;
    EXPECT_THROW(noPixels.chart->ShowChart(), GraphicsFailure);
    EXPECT_EQ(noPixels.display.left, 0);
    EXPECT_FALSE(noPixels.chart->Graphics().IsOpen());
}

}  // namespace
}  // namespace veruda::chart
