#include "activity/activity_curve.h"

#include <algorithm>

#include "calendar/chart_time.h"
#include "platform/stepped_clock.h"

namespace veruda::activity {

namespace {

float PhaseBase(const astro::DayEntry& day) {
    float p = day.moonPercent / 100.0f;
    float phase = p < 0.5f ? 0.5f - p : p - 0.5f;
    return 2.0f * phase;
}

}  // namespace

float DayBase(const astro::DayEntry& day) {
    double daylight = std::max(0.0, (day.sunset - day.sunrise - 10.0) / 2.0);
    return static_cast<float>(PhaseBase(day) + daylight);
}

bool MoonIsUp(double moonrise, double moonset, double t) {
    if (moonrise < moonset) return moonrise <= t && t <= moonset;
    return t <= moonset || t >= moonrise;
}

bool SunIsUp(double sunrise, double sunset, double t) {
    return sunrise <= t && t <= sunset;
}

void AddBump(ActivityCurve& curve, int from, int to, float value, int lowest, int highest) {
    from = std::max(from, lowest);
    to = std::min(to, highest);
    for (int j = from; j <= to; ++j) curve[static_cast<std::size_t>(j)] += value;
}

void CurveSink::Bump(CurveTerm term, int from, int to, float value, int lowest, int highest) const {
    AddBump(curve, from, to, value, lowest, highest);
    if (terms) AddBump((*terms)[static_cast<std::size_t>(term)], from, to, value, lowest, highest);
}

void CurveSink::Add(CurveTerm term, int column, float value) const {
    curve[static_cast<std::size_t>(column)] += value;
    if (terms) (*terms)[static_cast<std::size_t>(term)][static_cast<std::size_t>(column)] += value;
}

void AddMoonBumps(const CurveSink& sink, int rise, int set, int previousSet, bool hasPreviousSet,
                  float riseNearness, float setNearness) {
    constexpr int lo = 1, hi = kCurveColumns - 1;
    sink.Bump(CurveTerm::kMoonrise, rise - 8, rise + 7,
              static_cast<float>(6.0 * (riseNearness / 2 + 0.25)), lo, hi);
    sink.Bump(CurveTerm::kMoonset, set - 8, set + 7,
              static_cast<float>(5.0 * (setNearness / 2 + 0.5)), lo, hi);
    const int overhead = (rise + set) / 2;
    sink.Bump(CurveTerm::kOverhead, overhead - 8, overhead + 7,
              static_cast<float>(6.0 * (1.0 - riseNearness / 2)), lo, hi);
    if (hasPreviousSet) {
        const int underfoot = (rise + previousSet) / 2;
        sink.Bump(CurveTerm::kUnderfoot, underfoot - 8, underfoot + 7,
                  static_cast<float>(5.0 * (1.0 - riseNearness / 2)), lo, hi);
    }
}

void AddSunBumps(const CurveSink& sink, int rise, int set) {
    constexpr int lo = 0, hi = kCurveColumns - 1;
    if (rise > 1) sink.Bump(CurveTerm::kSunrise, rise - 5, rise + 5, 5.0f, lo, hi);
    sink.Bump(CurveTerm::kSunset, set - 5, set + 5, 2.0f, lo, hi);
}

void AddOpenSunriseBump(const CurveSink& sink, int rise) {
    sink.Bump(CurveTerm::kSunrise, rise - 5, rise + 5, 5.0f, 0, kCurveColumns - 1);
}

CurveWalk::CurveWalk(const astro::DayEvents& events, ActivityCurve& curve, bool withTide,
                     float tideFactor, CurveTerms* terms)
    : events_(events),
      curve_(curve),
      sink_{curve, terms},
      withTide_(withTide),
      tideFactor_(tideFactor) {
    SetBase(events.days[0]);
}

void CurveWalk::SetBase(const astro::DayEntry& day) {
    base_ = DayBase(day);
    phaseBase_ = PhaseBase(day);
}

CurveStep CurveWalk::Advance(int i, const platform::LocalDateTime& local, float tideHeight) {
    CurveStep step;
    curve_[static_cast<std::size_t>(i)] += base_;
    if (sink_.terms) {
        (*sink_.terms)[static_cast<std::size_t>(CurveTerm::kPhase)][static_cast<std::size_t>(i)] +=
            phaseBase_;
        (*sink_.terms)[static_cast<std::size_t>(CurveTerm::kDayLength)]
                      [static_cast<std::size_t>(i)] += base_ - phaseBase_;
    }
    if (withTide_) TideStep(i, tideHeight, step);
    if (local.minute == 0 && local.hour % 2 == 0) HourStep(local.hour);
    step.dayIndex = k_;
    const double t = DayClock(local);
    const astro::DayEntry& day = events_.days[static_cast<std::size_t>(k_)];
    MoonStep(i, t, day, step);
    SunStep(i, t, day, step);
    return step;
}

void CurveWalk::TideStep(int i, float h, CurveStep& step) {
    const int y = static_cast<int>(h * tideFactor_);
    if (i >= 21) {
        if (y - y1_ > 1) {  // falling fast
            sink_.Add(CurveTerm::kTideFlow, i, 3.0f);
            step.tideShaded = true;
        } else if (y1_ - y > 1) {  // rising fast
            sink_.Add(CurveTerm::kTideFlow, i, 5.0f);
            step.tideShaded = true;
        }
        step.extremeBefore = (h1_ > h && h1_ > h2_) || (h1_ < h && h1_ < h2_);
    }
    y1_ = y;
    step.tideY = y;
    h2_ = h1_;
    h1_ = h;
}

void CurveWalk::HourStep(int hour) {
    if (hour == 0 && k_ < 3) {
        ++k_;
        SetBase(events_.days[static_cast<std::size_t>(k_)]);
    }
}

double CurveWalk::DayClock(const platform::LocalDateTime& local) {
    // On the night the clocks go back an hour repeats; the rise and set tests keep to the
    // latest time of the day so far, so an event in that hour happens once, not twice.
    const double t = local.hour + local.minute / 60.0;
    if (clockDay_ != k_) clockDay_ = k_, latestClock_ = t;
    latestClock_ = std::max(latestClock_, t);
    return latestClock_;
}

void CurveWalk::MoonStep(int i, double t, const astro::DayEntry& day, CurveStep& step) {
    step.moonUp = i != kLastStep && MoonIsUp(day.moonrise, day.moonset, t);
    if (step.moonUp) {
        if (!moonOpen_) {
            moonOpen_ = true;
            moonRise_ = i;
            moonRiseDay_ = k_;
        }
    } else if (moonOpen_) {
        step.moonClosed = true;
        step.moonRise = moonRise_;
        step.moonRiseDay = moonRiseDay_;
        AddMoonBumps(sink_, moonRise_, i, previousSet_, hasPreviousSet_,
                     events_.days[static_cast<std::size_t>(moonRiseDay_)].moonNearness,
                     day.moonNearness);
        previousSet_ = i;
        hasPreviousSet_ = true;
        moonOpen_ = false;
    }
}

void CurveWalk::SunStep(int i, double t, const astro::DayEntry& day, CurveStep& step) {
    step.sunUp = SunIsUp(day.sunrise, day.sunset, t);
    if (step.sunUp) {
        if (!sunOpen_) {
            sunOpen_ = true;
            sunRise_ = i;
        }
    } else if (sunOpen_) {
        step.sunClosed = true;
        step.sunRise = sunRise_;
        AddSunBumps(sink_, sunRise_, i);
        sunOpen_ = false;
    }
}

void CurveWalk::Finish() {
    if (sunOpen_) AddOpenSunriseBump(sink_, sunRise_);
}

ActivityCurve ComputeActivityCurve(const CurveInputs& inputs) {
    ActivityCurve curve{};
    const bool stepHeights =
        inputs.tide == nullptr && inputs.tideFeet.size() >= static_cast<std::size_t>(kLastStep);
    CurveWalk walk(inputs.events, curve, inputs.tide != nullptr || stepHeights, inputs.tideFactor,
                   inputs.terms);
    // The steps' clock from the window's offsets, not a zone look-up a step.
    const platform::SteppedClock clock(inputs.localTime, inputs.chartStart, calendar::kStepSeconds,
                                       kLastStep);
    for (int i = 1; i <= kLastStep; ++i) {
        const platform::LocalDateTime local = clock.At(i - 1);
        const float h = inputs.tide   ? inputs.tide->NextTideHeight()
                        : stepHeights ? inputs.tideFeet[static_cast<std::size_t>(i - 1)]
                                      : 0.0f;
        walk.Advance(i, local, h);
    }
    walk.Finish();
    return curve;
}

}  // namespace veruda::activity
