#include "activity/smooth_curve.h"

namespace veruda::activity {

void CurveSmoother::SmoothCurve(ActivityCurve& curve, double pixelsPerUnit,
                                const std::function<void()>& afterPass) {
    std::array<double, kCurveColumns> a;
    for (int j = 0; j < kCurveColumns; ++j) a[j] = curve[j] / 20.0;
    for (int pass = 0; pass < 5; ++pass) {
        if (afterPass) afterPass();
        for (int j = 2; j <= kCurveColumns - 3; ++j)
            b_[j] = 0.1 * a[j - 2] + 0.2 * a[j - 1] + 0.4 * a[j] + 0.2 * a[j + 1] + 0.1 * a[j + 2];
        a = b_;
    }
    for (int j = 0; j < kCurveColumns; ++j) curve[j] = static_cast<float>(a[j] * pixelsPerUnit);
    if (afterPass) afterPass();
}

}  // namespace veruda::activity
