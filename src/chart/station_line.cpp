// The tide view's line naming the NOAA station whose tides it draws and how far it is from
// the place, under the hour marks; a long name is shortened to fit.
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_screen.h"
#include "tides/station_chart_tide.h"

namespace veruda::chart {

namespace {

// The station's name, then without its state, then its first part alone.
std::vector<std::string> NameForms(std::string_view name) {
    std::vector<std::string> forms{std::string(name)};
    if (const std::size_t last = name.rfind(", "); last != std::string_view::npos)
        forms.emplace_back(name.substr(0, last));
    if (const std::size_t first = name.find(", "); first != std::string_view::npos)
        forms.emplace_back(name.substr(0, first));
    return forms;
}

}  // namespace

void ChartScreen::DrawStationLine() {
    const tides::NoaaStation& s = *station_.station;
    // The datum is the zero line's name, the unit the scale's.
    std::string where = " (NOAA " + std::string(s.id) + ")";
    if (station_.nearest.kilometres >= 0.05)
        where += ", " + tides::Kilometres(station_.nearest.kilometres) + " away";
    // Right of the height labels, to the frame.
    constexpr int kLeft = 38;
    const int room = state_.maxX - 2 - kLeft;
    std::string line, name;
    for (const std::string& form : NameForms(s.name)) {
        name = form;
        line = "Tides of " + name + where;
        if (graphics_.textwidth(line) <= room) break;
    }
    while (graphics_.textwidth(line) > room && name.size() > 8) {
        name.pop_back();
        line = "Tides of " + name + "..." + where;
    }
    // On a black bar, as the legend's names are, so the midnight lines do not cut it.
    const int y = Layout().hourDigitY + graphics_.textheight("H") + 3;
    const int half = graphics_.textwidth(line) / 2 + 2;
    const int x = (kLeft + state_.maxX - 2) / 2;
    graphics_.setwritemode(bgi::CopyPut);
    graphics_.bar(x - half, y - 1, x + half, y + graphics_.textheight("H") + 1);
    graphics_.setcolor(bgi::LightCyan);
    graphics_.settextjustify(bgi::CenterText, bgi::TopText);
    graphics_.outtextxy(x, y, line);
    graphics_.settextjustify(bgi::LeftText, bgi::TopText);
    graphics_.setwritemode(bgi::XorPut);
}

}  // namespace veruda::chart
