#pragma once
// The activity prediction: the curve of one value per pixel column, the day base, the rules
// that tell whether Moon and Sun are up at a step, and the bumps added around their events.
#include <array>
#include <cstdint>
#include <span>

#include "astro/day_events.h"
#include "platform/local_time.h"
#include "tides/tide_predictor.h"

namespace veruda::activity {

inline constexpr int kCurveColumns = 640;
inline constexpr int kLastStep = 638;  // steps are columns 1..638

using ActivityCurve = std::array<float, kCurveColumns>;

// The model's terms, each kept apart when a caller asks for them: the curve is their sum, so
// the share each has in a day's rating can be told (the reasons of the forecast).
enum class CurveTerm {
    kPhase,      // the day base's Moon phase part, 2 |Moon % / 100 - 0.5|
    kDayLength,  // the day base's daylight part
    kMoonrise,
    kMoonset,
    kOverhead,
    kUnderfoot,
    kSunrise,
    kSunset,
    kTideFlow,  // the tide view's fast rising and falling water
};
inline constexpr int kCurveTermCount = 9;
using CurveTerms = std::array<ActivityCurve, kCurveTermCount>;

// B(k) = 2 |moonPercent / 100 - 0.5| + max(0, (sunset - sunrise - 10) / 2) of day k.
float DayBase(const astro::DayEntry& day);

// Up from rise to set, both included; when the rise is not before the set the Moon is up
// across midnight, from the rise on and until the set, both included as well.
bool MoonIsUp(double moonrise, double moonset, double t);
// Up from sunrise to sunset, both included.
bool SunIsUp(double sunrise, double sunset, double t);

// Adds value to curve[from..to], skipping the columns outside [lowest, highest].
void AddBump(ActivityCurve& curve, int from, int to, float value, int lowest, int highest);

// Where the walk adds its values: the curve, and each term's own curve when one is kept.
struct CurveSink {
    CurveSink(ActivityCurve& c, CurveTerms* t = nullptr) : curve(c), terms(t) {}  // NOLINT
    ActivityCurve& curve;
    CurveTerms* terms;
    void Bump(CurveTerm term, int from, int to, float value, int lowest, int highest) const;
    void Add(CurveTerm term, int column, float value) const;
};

// The bumps of a moon interval from column rise to column set: rise and overhead with the
// nearness of the rise day, set with the nearness of the set day, and underfoot (midway
// between the rise and the previous set, when there was one) with the rise day's nearness.
void AddMoonBumps(const CurveSink& sink, int rise, int set, int previousSet, bool hasPreviousSet,
                  float riseNearness, float setNearness);

// The bumps of a sun interval; the sunrise bump only when the interval began after column 1.
void AddSunBumps(const CurveSink& sink, int rise, int set);
// The sunrise bump of an interval still open after the last step.
void AddOpenSunriseBump(const CurveSink& sink, int rise);

// What one step of the time loop decided, for the chart to draw.
struct CurveStep {
    int dayIndex = 0;            // k after the step (it grows at each midnight)
    int tideY = 0;               // the scaled tide height trunc(h x tide factor), tide mode only
    bool tideShaded = false;     // the water rises or falls fast at this step
    bool extremeBefore = false;  // the step before is a high or low water
    bool moonUp = false;
    bool moonClosed = false;  // the moon interval [moonRise, this step] closed here
    int moonRise = 0;         // column and day index of the interval's rise
    int moonRiseDay = 0;
    bool sunUp = false;
    bool sunClosed = false;  // the sun interval [sunRise, this step] closed here
    int sunRise = 0;
};

// The activity model of the chart's time loop, one step after another, without drawing: the
// day base, the tide terms (in the tide view), the day index, and the moon and sun intervals
// with their bumps. The chart walks it and draws what each step reports; ComputeActivityCurve
// walks it alone. Both therefore add the same values in the same order.
class CurveWalk {
  public:
    // tideFactor: pixels of the scaled tide height per foot (the chart's F); tide terms are
    // added only when withTide is set. With terms, each term's values go to its own curve too.
    CurveWalk(const astro::DayEvents& events, ActivityCurve& curve, bool withTide, float tideFactor,
              CurveTerms* terms = nullptr);

    // Step i (1..kLastStep) at its local clock time; tideHeight is the reference height of
    // the step (read only with tide terms).
    CurveStep Advance(int i, const platform::LocalDateTime& local, float tideHeight);
    // After the last step: the sunrise bump of a sun interval still open.
    void Finish();

  private:
    void TideStep(int i, float h, CurveStep& step);
    void HourStep(int hour);
    double DayClock(const platform::LocalDateTime& local);
    void MoonStep(int i, double t, const astro::DayEntry& day, CurveStep& step);
    void SunStep(int i, double t, const astro::DayEntry& day, CurveStep& step);

    void SetBase(const astro::DayEntry& day);

    const astro::DayEvents& events_;
    ActivityCurve& curve_;
    CurveSink sink_;
    bool withTide_;
    float tideFactor_;
    int k_ = 0;  // day index of the step
    float base_ = 0.0f, phaseBase_ = 0.0f;
    bool moonOpen_ = false, sunOpen_ = false, hasPreviousSet_ = false;
    int moonRise_ = 0, moonRiseDay_ = 0, previousSet_ = 0, sunRise_ = 0;
    float h1_ = 0.0f, h2_ = 0.0f;
    int y1_ = 0;
    int clockDay_ = -1;
    double latestClock_ = 0.0;
};

// The inputs of the chart's curve besides its drawing.
struct CurveInputs {
    const astro::DayEvents& events;
    const platform::LocalTimeConversion& localTime;
    std::int64_t chartStart = 0;  // S, the time of step 1
    // Prepared for the chart start: the tide view's terms are added; none for modes 0 to 2.
    tides::TidePredictor* tide = nullptr;
    float tideFactor = 0.0f;      // the chart's F, read only with a tide
    CurveTerms* terms = nullptr;  // each term's own curve, when wanted
    // Without a predictor: the heights of steps 1..kLastStep (a NOAA station's), when given.
    std::span<const float> tideFeet = {};
};

// The raw curve that the chart's time loop sums over its 638 steps, before SmoothCurve.
ActivityCurve ComputeActivityCurve(const CurveInputs& inputs);

// The model's "Best" scale, 0 to 100 and more: what one unit of the smoothed curve
// (SmoothCurve's input over 20) reads on it. Smoothing with this factor gives the curve on
// the Best scale; the chart draws its scale to match (a unit 1.5 curve heights high on the
// 640 x 480 and 640 x 350 screens, their curve's zero the scale's 0).
inline constexpr double kBestScalePerUnit = 150.0;
constexpr double BestScaleFactor() {
    return kBestScalePerUnit;
}

}  // namespace veruda::activity
