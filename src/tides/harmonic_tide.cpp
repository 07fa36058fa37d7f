#include "tides/harmonic_tide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/civil_calendar.h"
#include "tides/node_factors.h"

namespace veruda::tides {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kStep = 360.0;      // seconds between the samples of the scan
constexpr int kStepsPerBlock = 240;  // a day: the sums restart exactly, so no drift builds up
constexpr double kMarginSeconds = 86400.0;  // turns looked at beyond the span, for the marks

double YearStart(int year) {
    return static_cast<double>(platform::DaysFromCivil(year, 0, 1)) * 86400.0;
}

int YearOfInstant(double t) {
    int year = 1970 + static_cast<int>(std::floor(t / (365.2425 * 86400.0)));
    while (YearStart(year) > t) --year;
    while (YearStart(year + 1) <= t) ++year;
    return year;
}

// The roots in [0, 1) of the cubic c0 + c1 x + c2 x^2 + c3 x^3, with the sign of the cubic
// just before each (true: positive, falling through zero).
struct Cubic {
    double c0, c1, c2, c3;
    double At(double x) const { return c0 + x * (c1 + x * (c2 + x * c3)); }
};

// Halves [lo, hi] down to a few milliseconds around the sign change of f.
template <typename F>
double Bisect(const F& f, double lo, double hi) {
    const bool startPositive = f(lo) > 0;
    for (int i = 0; i < 30; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(mid) > 0) == startPositive) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// The extrema of the cubic inside (0, 1): where its derivative c1 + 2 c2 x + 3 c3 x^2 is 0.
int Extrema(const Cubic& p, double* at) {
    const double a = 3 * p.c3, b = 2 * p.c2, c = p.c1;
    int n = 0;
    if (std::fabs(a) > 1e-300) {
        const double disc = b * b - 4 * a * c;
        if (disc > 0) {
            const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
            double x1 = q / a, x2 = q != 0 ? c / q : x1;
            if (x1 > x2) std::swap(x1, x2);
            if (x1 > 0 && x1 < 1) at[n++] = x1;
            if (x2 > 0 && x2 < 1) at[n++] = x2;
        }
    } else if (std::fabs(b) > 1e-300) {
        const double x = -c / b;
        if (x > 0 && x < 1) at[n++] = x;
    }
    return n;
}

}  // namespace

bool TideYearSupported(int year) {
    return year >= kFirstTideYear && year <= kLastTideYear;
}

HarmonicTide::HarmonicTide(const NoaaStation& station) : station_(station) {
    meanLevel_ = station.meanLevel * (station.metres ? kFeetPerMetre : 1.0);
}

const HarmonicTide::Year& HarmonicTide::YearOf(int year) {
    for (const Year& y : years_)
        if (y.year == year) return y;
    if (years_.size() >= 4) years_.erase(years_.begin());
    Year y;
    y.year = year;
    y.start = YearStart(year);
    const std::array<YearFactor, kConstituentCount> factors = AstronomicalFactors(year);
    const std::array<double, kConstituentCount>& speeds = StationConstituentSpeeds();
    const double units = station_.metres ? kFeetPerMetre : 1.0;
    for (int j = 0; j < kConstituentCount; ++j) {
        if (station_.Subordinate() || station_.amplitude[j] == 0) continue;
        const int k = y.count++;
        y.amplitude[k] = station_.amplitude[j] * factors[j].nodeFactor * units;
        y.phase[k] = (factors[j].equilibriumArgument - station_.epoch[j]) * kRad;
        y.omega[k] = speeds[j] * kRad / 3600.0;
    }
    years_.push_back(y);
    return years_.back();
}

double HarmonicTide::HeightIn(const Year& y, double t) const {
    const double dt = t - y.start;
    double sum = meanLevel_;
    for (int k = 0; k < y.count; ++k)
        sum += y.amplitude[k] * std::cos(y.omega[k] * dt + y.phase[k]);
    return sum;
}

double HarmonicTide::RateIn(const Year& y, double t) const {
    const double dt = t - y.start;
    double sum = 0;
    for (int k = 0; k < y.count; ++k)
        sum -= y.amplitude[k] * y.omega[k] * std::sin(y.omega[k] * dt + y.phase[k]);
    return sum;
}

double HarmonicTide::HeightAt(double t) {
    const int year = YearOfInstant(t);
    if (!TideYearSupported(year)) return meanLevel_;
    return HeightIn(YearOf(year), t);
}

// The rate of the sum and its derivative are sampled every six minutes, each constituent's
// cosine and sine carried from sample to sample by a rotation instead of a libm call. Between
// two samples the rate is the cubic through both values and both slopes; its zeros are the
// turns, so a pair of turns closer than a step is found too.
void HarmonicTide::ScanYear(const Year& y, double from, double to, std::vector<TideTurn>& out) {
    const int n = y.count;
    if (n == 0) return;
    std::array<double, kConstituentCount> c{}, s{}, rc{}, rs{}, w1{}, w2{};
    for (int k = 0; k < n; ++k) {
        rc[k] = std::cos(y.omega[k] * kStep);
        rs[k] = std::sin(y.omega[k] * kStep);
        w1[k] = y.omega[k] * kStep;  // slopes per step, so the cubic's variable is the step
        w2[k] = w1[k] * w1[k];
    }
    const double first = std::floor((from - y.start) / kStep);
    const double last = std::ceil((to - y.start) / kStep);
    double r0 = 0, a0 = 0;
    for (double index = first; index <= last; ++index) {
        const double t = y.start + index * kStep;
        const long step = static_cast<long>(index - first);
        if (step % kStepsPerBlock == 0) {
            const double dt = t - y.start;
            for (int k = 0; k < n; ++k) {
                const double angle = y.omega[k] * dt + y.phase[k];
                c[k] = y.amplitude[k] * std::cos(angle);
                s[k] = y.amplitude[k] * std::sin(angle);
            }
        } else {
            for (int k = 0; k < n; ++k) {
                const double cn = c[k] * rc[k] - s[k] * rs[k];
                s[k] = s[k] * rc[k] + c[k] * rs[k];
                c[k] = cn;
            }
        }
        double r1 = 0, a1 = 0;  // rate and its slope, per step
        for (int k = 0; k < n; ++k) {
            r1 -= w1[k] * s[k];
            a1 -= w2[k] * c[k];
        }
        if (step > 0 && ((r0 > 0) != (r1 > 0) || (a0 > 0) != (a1 > 0))) {
            // The interval splits where the cubic has its extrema; there the exact rate
            // decides, so that a pair of turns too shallow for the cubic is not lost.
            const Cubic p{r0, a0, 3 * (r1 - r0) - 2 * a0 - a1, 2 * (r0 - r1) + a0 + a1};
            const double t0 = t - kStep;
            double cuts[4] = {0};
            double rates[4] = {r0};
            int n = 1;
            double inner[2];
            for (int e = 0, m = Extrema(p, inner); e < m; ++e) {
                cuts[n] = inner[e];
                rates[n++] = RateIn(y, t0 + inner[e] * kStep);
            }
            cuts[n] = 1;
            rates[n++] = r1;
            for (int i = 0; i + 1 < n; ++i) {
                const bool falling = rates[i] > 0 && rates[i + 1] <= 0;
                if (!falling && !(rates[i] < 0 && rates[i + 1] >= 0)) continue;
                // Within one monotone piece the cubic is accurate; where an exact rate bounds
                // the piece, the exact rate is halved instead.
                const bool exact = i > 0 || i + 2 < n;
                const double x =
                    exact ? Bisect([&](double v) { return RateIn(y, t0 + v * kStep); }, cuts[i],
                                   cuts[i + 1])
                          : Bisect([&](double v) { return p.At(v); }, cuts[i], cuts[i + 1]);
                const double at = t0 + x * kStep;
                if (at < from || at >= to) continue;
                out.push_back({at, falling, HeightIn(y, at), false});
            }
        }
        r0 = r1;
        a0 = a1;
    }
}

std::vector<TideTurn> HarmonicTide::Turns(double from, double to) {
    std::vector<TideTurn> turns;
    const double lo = from - kMarginSeconds, hi = to + kMarginSeconds;
    if (!(lo < hi)) return turns;
    for (int year = YearOfInstant(lo); year <= YearOfInstant(hi); ++year) {
        if (!TideYearSupported(year)) continue;
        const double start = std::max(lo, YearStart(year));
        const double end = std::min(hi, YearStart(year + 1));
        if (start < end) ScanYear(YearOf(year), start, end, turns);
    }
    MarkSmallTurns(turns);
    std::erase_if(turns, [&](const TideTurn& t) { return t.time < from || t.time >= to; });
    return turns;
}

std::vector<double> HarmonicTide::Heights(double from, double step, int count) {
    std::vector<double> out(static_cast<std::size_t>(std::max(count, 0)), meanLevel_);
    // Each constituent's cosine and sine carried from step to step by a rotation; the sums
    // restart exactly every block and at the start of each year, whose constants differ.
    int i = 0;
    while (i < count) {
        const double t0 = from + i * step;
        const int year = YearOfInstant(t0);
        if (!TideYearSupported(year)) {
            ++i;
            continue;
        }
        const Year& y = YearOf(year);
        const double yearEnd = YearStart(year + 1);
        std::array<double, kConstituentCount> c{}, s{}, rc{}, rs{};
        for (int k = 0; k < y.count; ++k) {
            const double angle = y.omega[k] * (t0 - y.start) + y.phase[k];
            c[k] = y.amplitude[k] * std::cos(angle);
            s[k] = y.amplitude[k] * std::sin(angle);
            rc[k] = std::cos(y.omega[k] * step);
            rs[k] = std::sin(y.omega[k] * step);
        }
        for (int n = 0; n < kStepsPerBlock && i < count && from + i * step < yearEnd; ++n, ++i) {
            double sum = meanLevel_;
            for (int k = 0; k < y.count; ++k) {
                sum += c[k];
                const double cn = c[k] * rc[k] - s[k] * rs[k];
                s[k] = s[k] * rc[k] + c[k] * rs[k];
                c[k] = cn;
            }
            out[static_cast<std::size_t>(i)] = sum;
        }
    }
    return out;
}

void MarkSmallTurns(std::vector<TideTurn>& turns) {
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const bool before = i > 0 && std::fabs(turns[i].feet - turns[i - 1].feet) < kSmallTurnFeet;
        const bool after =
            i + 1 < turns.size() && std::fabs(turns[i + 1].feet - turns[i].feet) < kSmallTurnFeet;
        turns[i].small = before || after;
    }
}

}  // namespace veruda::tides
