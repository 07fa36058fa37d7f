// The smoothed activity curve in white; each vertex pixel gets back the colour it had, so the
// segments join without a doubled (XOR-cancelled) point. The curve stays between the ruler and
// the chart bottom.
#include <algorithm>

#include "chart/chart_screen.h"

namespace veruda::chart {

void ChartScreen::DrawFinalCurve() {
    const int bottom = Layout().chartBottomY;
    const int top = Layout().rulerLineY + 1;
    graphics_.setcolor(bgi::White);
    graphics_.setwritemode(TideMode() ? bgi::XorPut : bgi::CopyPut);
    graphics_.moveto(1, bottom);
    for (int i = 1; i <= state_.maxX - 1; ++i) {
        // Kept inside the chart area: between the ruler and the chart bottom.
        const int yc = std::clamp(bottom - static_cast<int>(curve_[i]), top, bottom);
        const int c = graphics_.getpixel(i, yc);
        graphics_.lineto(i, yc);
        graphics_.putpixel(i, yc, c);
    }
}

}  // namespace veruda::chart
