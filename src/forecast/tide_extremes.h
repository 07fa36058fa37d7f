#pragma once
// High and low waters: the turning points of the chart's harmonic sum, found to the second
// and given to the minute, not read off its six-minute steps. The sum is the one the chart's
// tide predictor tabulates (the same constituents, node factors, arguments and time frame),
// evaluated with exact cosines at any instant.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/instant.h"
#include "platform/local_time.h"
#include "tides/station_table.h"
#include "tides/tide_predictor.h"
#include "tides/tide_station.h"

namespace veruda::forecast {

struct TideExtreme {
    platform::Instant time = 0;  // exact; the reports round it
    bool high = false;
    double heightFeet = 0.0;  // at the place: the reference height times the height ratio
    bool small = false;       // within 0.1 ft of a neighbouring turn (NOAA stations)
};

// The continuous height curve of one chart's tide.
class HarmonicTide {
  public:
    // The tide of the chart of that day (month 0 = January); false for a day or year the
    // predictor refuses.
    bool Prepare(const tides::TideStation& station, int timeDifference, int month, int day,
                 int year, const platform::LocalTimeConversion& localTime);

    // Reference-station height in feet (mean level included) and its rate in feet per hour,
    // at an instant in seconds since 1970.
    double HeightAt(double t) const;
    double RateAt(double t) const;

    // The instant of the chart's first step.
    std::int64_t ChartStart() const { return chartStart_; }

  private:
    tides::TidePredictor predictor_;
    std::int64_t chartStart_ = 0;
    double meanLevel_ = 0.0;
};

// The turning points whose instant, rounded to the minute, lies from `from` (included) to `to`
// (excluded): the day its clock names; they lie within the chart's span of the prepared day.
std::vector<TideExtreme> FindTideExtremes(const HarmonicTide& tide, int heightRatio,
                                          std::int64_t from, std::int64_t to);

struct TideDayRequest {
    const tides::TideStation* station = nullptr;
    int timeDifference = 0;
    int heightRatio = 100;
    // The current edition's NOAA station: its own prediction, heights above its datum, in
    // place of the constants above.
    const tides::NoaaStation* noaa = nullptr;
};

// The high and low waters of one local day; an error text when the predictor has no tide
// for it (the years 1901-2099 only). With rangeFeet, the day's range of the height at the
// place, from its six-minute heights.
std::optional<std::vector<TideExtreme>> DayTideExtremes(
    const TideDayRequest& request, int year, int month, int day,
    const platform::LocalTimeConversion& localTime, std::string* error = nullptr,
    double* rangeFeet = nullptr);

}  // namespace veruda::forecast
