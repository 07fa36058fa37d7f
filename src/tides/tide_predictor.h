#pragma once
// Harmonic tide prediction for the chart: PrepareTide builds the active constituents of a
// station for the chart start, NextTideHeight answers for one six-minute step after another
// by table look-up, with no cosine call in the loop.
//
//   TidePredictor tide;
//   if (tide.PrepareTide(station, timeDifference, month, day)) {
//       for (int i = 1; i <= 638; ++i) float feet = tide.NextTideHeight();  // step i
//   }
#include <array>
#include <span>

#include "calendar/chart_time.h"
#include "tides/cosine_table.h"
#include "tides/tide_constituents.h"
#include "tides/tide_station.h"

namespace veruda::tides {

// One constituent that takes part (station amplitude not 0); angles in table units.
struct ActiveConstituent {
    float amplitude = 0;  // ft, node factor applied
    float phase = 0;      // V0 + u - epoch
    float speed = 0;      // per hour
    float step = 0;       // per chart step of 0.1 hour
    float argument = 0;   // current argument, in [0, 8192)
};

// A station time difference in hours x 100 + minutes (sign on both parts) as decimal hours:
// -139 is -1.65 h, 241 is 2.6833 h.
double TimeDifferenceHours(int timeDifference);

// T0: hours from 0:00 of 1 January (local standard time) to 16:00 of the day before the
// forecast day, less the time difference (a place whose tide comes later reads the reference
// curve of that much earlier). Negative for 1 January: the curve then starts on the last
// evening of the year before, which the constants cover as well.
double TideStartHours(int month, int day, int timeDifference, int year);

// x reduced into [0, 8192), for negative x too (0 for a value that is not finite).
float ReduceArgument(float x);

class TidePredictor {
  public:
    TidePredictor();

    // Builds the active list for the year's factors (tabulated for 1994, computed for the
    // other years 1901..2099). False, with an empty list, for a day or year out of range.
    bool PrepareTide(const TideStation& station, int timeDifference, int month, int day, int year);
    // The same with the factors given.
    bool PrepareTide(const TideStation& station, const ConstituentFactors& factors,
                     int timeDifference, int month, int day, int year);

    // Reference-station height in feet (mean level included, height ratio not applied) at
    // the current step; then advances to the next step.
    float NextTideHeight();

    std::span<const ActiveConstituent> Active() const { return {active_.data(), count_}; }
    double StartHours() const { return startHours_; }

  private:
    const std::array<float, kCosineEntries>* cosine_;
    std::array<ActiveConstituent, kConstituentCount> active_{};
    std::size_t count_ = 0;
    float meanLevel_ = 0;  // ft
    double startHours_ = 0;
};

}  // namespace veruda::tides
