#include "tides/tide_predictor.h"

#include <cmath>

#include "platform/civil_calendar.h"
#include "tides/node_factors.h"

namespace veruda::tides {

namespace {

bool ValidDay(int month, int day, int year) {
    if (month < 0 || month > 11 || day < 1) return false;
    return day <= platform::DaysInMonth(year, month);
}

}  // namespace

double TimeDifferenceHours(int timeDifference) {
    int hours = timeDifference / 100;  // truncates toward zero, as the sign sits on both parts
    return hours + (timeDifference / 100.0 - hours) / 0.6;
}

double TideStartHours(int month, int day, int timeDifference, int year) {
    // No wrap to the next day for 1 January: a negative start stays the evening before.
    return calendar::DaysSinceNewYear(month, day, year) * 24.0 - 8.0 -
           TimeDifferenceHours(timeDifference);
}

float ReduceArgument(float x) {
    if (!std::isfinite(x)) return 0.0f;
    float r = std::fmod(x, static_cast<float>(kUnitsPerTurn));
    if (r < 0) r += kUnitsPerTurn;
    // A tiny negative remainder rounds up to a whole turn in single precision.
    if (r >= kUnitsPerTurn) r -= kUnitsPerTurn;
    return r;
}

TidePredictor::TidePredictor() : cosine_(&CosineTable()) {}

bool TidePredictor::PrepareTide(const TideStation& station, int timeDifference, int month, int day,
                                int year) {
    std::optional<ConstituentFactors> factors = FactorsForYear(year);
    if (!factors) {
        count_ = 0;
        meanLevel_ = 0;
        return false;
    }
    return PrepareTide(station, *factors, timeDifference, month, day, year);
}

bool TidePredictor::PrepareTide(const TideStation& station, const ConstituentFactors& factors,
                                int timeDifference, int month, int day, int year) {
    count_ = 0;
    meanLevel_ = 0;
    if (!ValidDay(month, day, year)) return false;

    const std::array<TideConstituent, kConstituentCount>& table = TideConstituents();
    for (int j = 0; j < kConstituentCount; ++j) {
        if (station.amplitude[j] == 0) continue;
        ActiveConstituent& c = active_[count_++];
        c.amplitude = static_cast<float>(station.amplitude[j] * factors.nodeFactor[j] / 1e6);
        double degrees = (factors.equilibriumArgument[j] - station.epoch[j]) / 10.0;
        if (degrees < 0) degrees += 360.0;
        c.phase = static_cast<float>(degrees * kUnitsPerDegree);
        c.speed = table[j].speed;
        c.step = static_cast<float>(c.speed / 10.0);
    }

    startHours_ = TideStartHours(month, day, timeDifference, year);
    for (std::size_t k = 0; k < count_; ++k) {
        ActiveConstituent& c = active_[k];
        float sum = static_cast<float>(static_cast<double>(c.speed) * startHours_ + c.phase);
        c.argument = ReduceArgument(sum);
    }
    meanLevel_ = static_cast<float>(station.meanLevel / 10.0);
    return true;
}

float TidePredictor::NextTideHeight() {
    const std::array<float, kCosineEntries>& entry = *cosine_;
    float sum = 0;
    for (std::size_t k = 0; k < count_; ++k) {
        ActiveConstituent& c = active_[k];
        // Arguments stay in [0, 8192), so every index lies in the table.
        sum = static_cast<float>(sum + static_cast<double>(c.amplitude) *
                                           QuadrantCosine(entry, c.argument));
        float next = c.argument + c.step;
        while (next >= kUnitsPerTurn) next -= kUnitsPerTurn;
        c.argument = next;
    }
    return static_cast<float>(sum + static_cast<double>(meanLevel_));
}

}  // namespace veruda::tides
