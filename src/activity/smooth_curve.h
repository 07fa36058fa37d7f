#pragma once
// Smoothing of the activity curve: scaled down by 20, five passes of the five-point filter
// 0.1 0.2 0.4 0.2 0.1, then scaled to pixels.
#include <array>
#include <functional>

#include "activity/activity_curve.h"

namespace veruda::activity {

class CurveSmoother {
  public:
    // Smooths curve in place and multiplies it by pixelsPerUnit. afterPass is called before
    // each of the five passes and once at the end (the chart blinks "Working" there).
    void SmoothCurve(ActivityCurve& curve, double pixelsPerUnit,
                     const std::function<void()>& afterPass = {});

    // The work array that keeps its outer entries (0, 1, 638, 639) at zero: the filter never
    // writes them, so from the first pass on the curve's two outermost values at each end are 0.
    const std::array<double, kCurveColumns>& WorkArray() const { return b_; }

  private:
    std::array<double, kCurveColumns> b_{};
};

}  // namespace veruda::activity
