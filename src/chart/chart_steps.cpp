// What one step of the time loop draws: tide shading and marks, the hour marks with the day
// labels and midnight lines, the moon and sun bars and their rise and set labels.
#include "astro/format_hour_minute.h"
#include "chart/chart_screen.h"

namespace veruda::chart {

void ChartScreen::DrawTideShading(int i, int tideY) {
    graphics_.setcolor(bgi::LightBlue);
    graphics_.line(i, tideY, i, Layout().chartBottomY);
}

void ChartScreen::DrawExtremeMark(int column) {
    graphics_.setcolor(bgi::White);
    graphics_.line(column, Layout().extremeTickTop, column, Layout().rulerLineY);
}

void ChartScreen::DrawHourMark(int i, int hour, int dayIndex) {
    const ChartLayout& layout = Layout();
    const bool classZero = state_.screenClass == 0;
    graphics_.setwritemode(bgi::CopyPut);
    graphics_.setcolor(bgi::Yellow);
    bool longTick = false;
    if (hour == 0) {
        if (classZero) {
            SetTextStyleOrStop(bgi::SmallFont, bgi::HorizDir, 0);
            graphics_.setusercharsize(2, 1, 3, 4);
        } else {
            SetTextStyleOrStop(bgi::SansSerifFont, bgi::HorizDir, 1);
        }
        graphics_.settextjustify(bgi::LeftText, bgi::TopText);
        // One row below the status bar, whose erasing covers its bottom row.
        graphics_.outtextxy(i + 35, layout.statusBottom + 1,
                            dayLabels_[static_cast<std::size_t>(dayIndex)]);
        if (classZero) graphics_.setusercharsize(1, 1, 3, 4);
        if (i > 50) {
            graphics_.setlinestyle(bgi::SolidLine, 0, bgi::ThickWidth);
            graphics_.line(i, layout.midnightLineTop, i, layout.chartBottomY);
            graphics_.setlinestyle(bgi::SolidLine, 0, bgi::NormWidth);
        }
        graphics_.settextjustify(bgi::CenterText, bgi::TopText);
        BodyFont();
        graphics_.outtextxy(i, layout.longTickBottom, "M");
    } else if (hour == 12) {
        graphics_.outtextxy(i, layout.longTickBottom, "N");
    } else if (hour == 8 || hour == 20) {
        graphics_.outtextxy(i, layout.hourDigitY, "8");
        longTick = true;
    } else if (hour == 4 || hour == 16) {
        graphics_.outtextxy(i, layout.hourDigitY, "4");
        longTick = true;
    }
    graphics_.line(i, layout.hourTickTop, i,
                   longTick ? layout.longTickBottom : layout.shortTickBottom);
    graphics_.setwritemode(bgi::XorPut);
    graphics_.settextjustify(bgi::CenterText, bgi::TopText);
    BodyFont();
}

void ChartScreen::DrawMoonBar(int i) {
    graphics_.setcolor(bgi::Yellow);
    graphics_.line(i, Layout().moonBarTop, i, Layout().moonBarBottom);
}

void ChartScreen::DrawMoonLabels(int rise, int set, int riseDay, int setDay) {
    const int y = Layout().moonTextY;
    graphics_.setcolor(bgi::Black);
    graphics_.setwritemode(bgi::CopyPut);
    if (set > 80)
        graphics_.outtextxy(
            rise + 22, y,
            astro::FormatHourMinute(events_.days[static_cast<std::size_t>(riseDay)].moonrise));
    if (rise < 560)
        graphics_.outtextxy(
            set - 24, y,
            astro::FormatHourMinute(events_.days[static_cast<std::size_t>(setDay)].moonset));
    graphics_.setcolor(bgi::Yellow);
    graphics_.outtextxy(rise - 22, y, "Rise");
    graphics_.outtextxy(set + 16, y, "Set");
    graphics_.setwritemode(bgi::XorPut);
}

void ChartScreen::DrawSunBar(int i) {
    graphics_.setcolor(bgi::LightRed);
    graphics_.line(i, Layout().sunBarTop, i, Layout().sunBarBottom);
}

void ChartScreen::DrawSunLabels(int rise, int set, int day) {
    const int y = Layout().sunTextY;
    const astro::DayEntry& entry = events_.days[static_cast<std::size_t>(day)];
    graphics_.setcolor(bgi::Black);
    graphics_.setwritemode(bgi::CopyPut);
    graphics_.outtextxy(rise + 16, y, astro::FormatHourMinute(entry.sunrise));
    graphics_.outtextxy(set - 24, y, astro::FormatHourMinute(entry.sunset));
    graphics_.setcolor(bgi::LightRed);
    graphics_.outtextxy(rise - 26, y, "Rise");
    graphics_.outtextxy(set + 16, y, "Set");
    graphics_.setwritemode(bgi::XorPut);
}

}  // namespace veruda::chart
