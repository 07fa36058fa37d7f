#include "tides/station_tide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veruda::tides {

namespace {
constexpr double kDay = 86400.0;
}  // namespace

StationTide::StationTide(const NoaaStation& station)
    : station_(station), reference_(ReferenceOf(station)) {}

std::vector<TideTurn> StationTide::SubordinateTurns(double from, double to) {
    const SubordinateOffsets& o = station_.offsets;
    const double units = station_.metres ? kFeetPerMetre : 1.0;
    // The reference's turns that can land in the span once moved, a day more each side for
    // the small-turn marks.
    const double reach = 60.0 * std::max(std::abs(o.highMinutes), std::abs(o.lowMinutes)) + kDay;
    std::vector<TideTurn> turns = reference_.Turns(from - reach, to + reach);
    for (TideTurn& t : turns) {
        t.time += 60.0 * (t.high ? o.highMinutes : o.lowMinutes);
        t.feet = t.high ? t.feet * o.highRatio + o.highAdd * units
                        : t.feet * o.lowRatio + o.lowAdd * units;
    }
    std::stable_sort(turns.begin(), turns.end(),
                     [](const TideTurn& a, const TideTurn& b) { return a.time < b.time; });
    MarkSmallTurns(turns);
    std::erase_if(turns, [&](const TideTurn& t) { return t.time < from || t.time >= to; });
    return turns;
}

std::vector<TideTurn> StationTide::Turns(double from, double to) {
    if (station_.Subordinate()) return SubordinateTurns(from, to);
    return reference_.Turns(from, to);
}

std::vector<double> StationTide::Heights(double from, double step, int count) {
    if (!station_.Subordinate()) return reference_.Heights(from, step, count);
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(HeightAt(from + i * step));
    return out;
}

double StationTide::HeightAt(double t) {
    if (!station_.Subordinate()) return reference_.HeightAt(t);
    if (!(t - kDay >= windowFrom_ && t + kDay < windowTo_)) {
        windowFrom_ = t - 2 * kDay;
        windowTo_ = t + 5 * kDay;  // heights are mostly asked for forward in time
        window_ = SubordinateTurns(windowFrom_, windowTo_);
    }
    auto next = std::upper_bound(window_.begin(), window_.end(), t,
                                 [](double at, const TideTurn& turn) { return at < turn.time; });
    if (next == window_.begin() || next == window_.end()) {
        // No turn on one side (outside the supported years): the nearest turn's height.
        if (window_.empty()) return 0.0;
        return next == window_.end() ? window_.back().feet : window_.front().feet;
    }
    const TideTurn& a = *(next - 1);
    const TideTurn& b = *next;
    const double x = (t - a.time) / (b.time - a.time);
    return a.feet + (b.feet - a.feet) * 0.5 * (1.0 - std::cos(std::numbers::pi * x));
}

}  // namespace veruda::tides
