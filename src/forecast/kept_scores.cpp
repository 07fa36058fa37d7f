#include "forecast/kept_scores.h"

#include "astro/astro_caches.h"
#include "forecast/season_rating.h"
#include "platform/zone_local_time.h"

namespace veruda::forecast {

struct KeptScores::Entry {
    explicit Entry(const places::Place& place)
        : clock(place.coordinates.timeZone), scores(place, clock, caches) {}
    std::mutex lock;
    platform::ZoneLocalTime clock;
    astro::AstroCaches caches;
    DayScores scores;
};

KeptScores::KeptScores(std::size_t mostPlaces) : mostPlaces_(mostPlaces < 1 ? 1 : mostPlaces) {}

KeptScores::~KeptScores() = default;

std::shared_ptr<KeptScores::Entry> KeptScores::EntryOf(const places::Place& place) {
    const platform::PlaceCoordinates& at = place.coordinates;
    const Key key{at.latitude,          at.longitude,      at.timeZone,       place.station,
                  place.timeDifference, place.heightRatio, place.noaa.station};
    const std::lock_guard<std::mutex> guard(lock_);
    if (const auto it = entries_.find(key); it != entries_.end()) return it->second;
    // Those in use live on in their callers' hands until they are done.
    if (entries_.size() >= mostPlaces_) entries_.clear();
    auto entry = std::make_shared<Entry>(place);
    entries_.emplace(key, entry);
    return entry;
}

ForecastResult KeptScores::Days(const places::Place& place, const platform::CivilDate& first,
                                int count) {
    const std::shared_ptr<Entry> entry = EntryOf(place);
    const std::lock_guard<std::mutex> guard(entry->lock);
    return ComputeForecastDays(place, first, count, entry->clock, entry->caches, entry->scores);
}

std::size_t KeptScores::Places() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return entries_.size();
}

}  // namespace veruda::forecast
