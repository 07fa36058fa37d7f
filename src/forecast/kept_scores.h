#pragma once
// The season scores of the places a long-running caller (the server) asks about again and
// again, kept from one request to the next. A day's stars rank it among the 31 days of its
// season and against the year's best, so the first day asked of a place scores its whole year
// (about 150 ms); kept, every later day of that place costs a few milliseconds.
//
//   KeptScores kept;                           // owned by the caller, handed to whoever
//   ForecastResult r = kept.Days(place, {2027, 2, 14}, 1);  // computes days
//
// Thread-safe: each place's scores (with the caches and the clock they were made with) sit
// behind a lock of their own, so different places are computed at once and the requests of
// one place one after another. The last `mostPlaces` places are kept; the next one starts
// the set afresh.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "forecast/day_forecast.h"
#include "places/place.h"

namespace veruda::forecast {

class KeptScores {
  public:
    explicit KeptScores(std::size_t mostPlaces = 16);
    ~KeptScores();
    KeptScores(const KeptScores&) = delete;
    KeptScores& operator=(const KeptScores&) = delete;

    // ComputeForecastDays of the place on its own zone's clock, with the scores kept for it.
    ForecastResult Days(const places::Place& place, const platform::CivilDate& first, int count);

    // The places whose scores are kept now.
    std::size_t Places() const;

  private:
    struct Entry;
    // What the scores of a place depend on: its position and zone and its tide.
    using Key = std::tuple<int, int, int, const void*, int, int, const void*>;
    std::shared_ptr<Entry> EntryOf(const places::Place& place);

    const std::size_t mostPlaces_;
    mutable std::mutex lock_;
    std::map<Key, std::shared_ptr<Entry>> entries_;
};

}  // namespace veruda::forecast
