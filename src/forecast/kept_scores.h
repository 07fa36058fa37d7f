#pragma once
// The season scores of the places a long-running caller (the server) asks about again and
// again, kept from one request to the next. A day's stars rank it among the 31 days of its
// season and against the year's best, so the first day asked of a place scores its whole year
// (about 150 ms); kept, every later day of that place costs a millisecond or two.
//
//   KeptScores kept;                                         // owned by the caller, handed
//   ForecastResult r = kept.Days(place, {2027, 2, 14}, 1);  // to whoever computes days
//
// Thread-safe. A place's scores (with the caches and the clock they were made with) sit in
// lanes, each behind a lock of its own: a request takes a free lane, or opens another up to
// `lanesPerPlace`, or waits for the first; so requests for one place run side by side, as
// those for different places do. The last `mostPlaces` places are kept; the next one starts
// the set afresh.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "forecast/day_forecast.h"
#include "places/place.h"

namespace veruda::forecast {

class KeptScores {
  public:
    explicit KeptScores(std::size_t mostPlaces = 16, std::size_t lanesPerPlace = 4);
    ~KeptScores();
    KeptScores(const KeptScores&) = delete;
    KeptScores& operator=(const KeptScores&) = delete;

    // ComputeForecastDays of the place on its own zone's clock, with the scores kept for it.
    ForecastResult Days(const places::Place& place, const platform::CivilDate& first, int count);

    // The places whose scores are kept now, and the lanes of one place.
    std::size_t Places() const;
    std::size_t Lanes(const places::Place& place) const;

  private:
    struct Lane;
    using LaneList = std::vector<std::shared_ptr<Lane>>;
    // What the scores of a place depend on: its position and zone and its tide.
    using Key = std::tuple<int, int, int, const void*, int, int, const void*>;
    static Key KeyOf(const places::Place& place);

    const std::size_t mostPlaces_, lanesPerPlace_;
    mutable std::mutex lock_;
    std::map<Key, LaneList> places_;
};

}  // namespace veruda::forecast
