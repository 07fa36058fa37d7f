#pragma once
// The tide of a NOAA harmonic station as the US tables predict it: mean level plus the sum of
// f x amplitude x cos(speed x t + (V0 + u) - epoch) over the station's constituents, t the
// hours since 0h UTC of 1 January of the instant's year, f and V0 + u that year's (V0 at the
// start of the year, f and u for its middle). Heights in feet above the station's datum.
//
//   HarmonicTide mobile(*StationById("8737048"));
//   std::vector<TideTurn> turns = mobile.Turns(from, to);  // seconds since 1970, UTC
#include <array>
#include <vector>

#include "tides/station_table.h"

namespace veruda::tides {

// Heights of less than this between a turn and its neighbour mark the turn as small: a
// wiggle of a diurnal day rather than a tide a reader would notice.
inline constexpr double kSmallTurnFeet = 0.1;
inline constexpr double kFeetPerMetre = 1.0 / 0.3048;

struct TideTurn {
    double time = 0;  // seconds since 1970 UTC, exact
    bool high = false;
    double feet = 0;  // above the station's datum
    bool small = false;
};

// The years whose node factors and equilibrium arguments the predictions compute.
bool TideYearSupported(int year);

class HarmonicTide {
  public:
    // A harmonic station (for a subordinate one the sum is empty: its mean level only).
    explicit HarmonicTide(const NoaaStation& station);

    // Height in feet above the datum at an instant, seconds since 1970 UTC (the mean level
    // outside the supported years).
    double HeightAt(double t);

    // Every turn from `from` (included) to `to` (excluded), in time order, small ones marked.
    // Nothing outside the supported years.
    std::vector<TideTurn> Turns(double from, double to);

    // The heights at from, from + step, ... (count of them): HeightAt's, without a cosine
    // per constituent and step.
    std::vector<double> Heights(double from, double step, int count);

  private:
    // One year's constants in radians and seconds, constituents that take part only.
    struct Year {
        int year = 0;
        double start = 0;  // 0h UTC of 1 January, seconds since 1970
        int count = 0;
        std::array<double, kConstituentCount> amplitude{};  // f x amplitude, feet
        std::array<double, kConstituentCount> phase{};      // (V0 + u) - epoch at the start
        std::array<double, kConstituentCount> omega{};      // radians per second
    };
    const Year& YearOf(int year);
    double HeightIn(const Year& y, double t) const;
    double RateIn(const Year& y, double t) const;  // feet per second
    void ScanYear(const Year& y, double from, double to, std::vector<TideTurn>& out);

    const NoaaStation& station_;
    double meanLevel_ = 0;     // feet
    std::vector<Year> years_;  // cached, a few at a time
};

// Marks the turns whose height differs from a neighbour's by less than kSmallTurnFeet.
void MarkSmallTurns(std::vector<TideTurn>& turns);

}  // namespace veruda::tides
