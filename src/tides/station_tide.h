#pragma once
// Turns and heights at any station of the table. A harmonic station is its own harmonic sum.
// A subordinate station is predicted as NOAA tabulates it: each high and low of its reference
// station moved by the station's own time offset and scaled by its own height ratio and
// offset; between two turns the height follows a half cosine from one to the next, so the
// curve passes through every turn and is smooth there.
#include <vector>

#include "tides/harmonic_tide.h"

namespace veruda::tides {

class StationTide {
  public:
    explicit StationTide(const NoaaStation& station);

    const NoaaStation& Station() const { return station_; }

    // Every turn from `from` (included) to `to` (excluded), seconds since 1970 UTC, in time
    // order, small ones marked.
    std::vector<TideTurn> Turns(double from, double to);

    // Height in feet above the datum at an instant.
    double HeightAt(double t);
    // The heights at from, from + step, ... (count of them).
    std::vector<double> Heights(double from, double step, int count);

  private:
    std::vector<TideTurn> SubordinateTurns(double from, double to);

    const NoaaStation& station_;
    HarmonicTide reference_;
    std::vector<TideTurn> window_;  // subordinate turns around the last height asked for
    double windowFrom_ = 0, windowTo_ = 0;
};

}  // namespace veruda::tides
