// The seasonal species legend: names at the right, largest value first, each with a line at
// its level on the "Best" scale bent towards its name.
#include "activity/species_season.h"
#include "calendar/chart_time.h"
#include "chart/chart_screen.h"

namespace veruda::chart {

void ChartScreen::DrawSpeciesLegend() {
    const ChartLayout& layout = Layout();
    const bool saltwater = state_.displayMode == kCoastLegend;
    const int first = saltwater ? activity::kFreshwaterSpecies : 0;
    const int n = saltwater ? activity::kSpeciesCount - activity::kFreshwaterSpecies
                            : activity::kFreshwaterSpecies;
    const int w = graphics_.textwidth("Spanish Mackerel");
    graphics_.settextjustify(bgi::LeftText, bgi::TopText);

    const platform::LocalDateTime last =
        inputs_.localTime.ToLocal(calendar::StepTime(chartStart_, state_.maxX - 1));
    const int d = last.yearDay + 2;
    const std::vector<activity::LegendLine> lines = activity::LegendOrder(first, n, d);

    const double t = state_.textHeight;
    const double top = layout.baselineY + 100.0 * pixelsPerUnit_;
    graphics_.setwritemode(bgi::CopyPut);
    for (int j = 0; j < n; ++j) {
        const int yj = static_cast<int>(top + (1.5 * j + 3) * t);
        graphics_.bar(550, yj, 562, static_cast<int>(yj + 1.5 * t));
        graphics_.setcolor(bgi::LightGreen);
        graphics_.outtextxy(
            636 - w, yj, activity::SpeciesTable()[static_cast<std::size_t>(lines[j].species)].name);
    }
    graphics_.setcolor(bgi::LightCyan);
    for (int j = 0; j < n; ++j) {
        const int yv = static_cast<int>((lines[j].value - 50) * 2 * pixelsPerUnit_) +
                       layout.baselineY + TideOffset();
        graphics_.moveto(80, yv);
        graphics_.linerel(546 - w - (n - j) * 10, 0);
        graphics_.lineto(626 - w, static_cast<int>(top + (1.5 * j + 4) * t));
    }
    graphics_.setwritemode(bgi::XorPut);
}

}  // namespace veruda::chart
