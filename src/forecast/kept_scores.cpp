/*
 * Keeps computed season scores per place and lends them to concurrent callers. Days picks a lane
 * under the set's lock, then computes under that lane's lock alone. Slow work for one place
 * therefore does not hold up the others.
 */
#include "forecast/kept_scores.h"

#include "astro/astro_caches.h"
#include "forecast/season_rating.h"
#include "platform/zone_local_time.h"

namespace veruda::forecast {

// Member order matters: scores is built from clock and caches, so both must be declared before it.
struct KeptScores::Lane {
    explicit Lane(const places::Place& place)
        : clock(place.coordinates.timeZone), scores(place, clock, caches) {}
    std::mutex lock;
    platform::ZoneLocalTime clock;
    astro::AstroCaches caches;
    DayScores scores;
};

// Zero is raised to 1, because Days falls back on lanes.front().
KeptScores::KeptScores(std::size_t mostPlaces, std::size_t lanesPerPlace)
    : mostPlaces_(mostPlaces < 1 ? 1 : mostPlaces),
      lanesPerPlace_(lanesPerPlace < 1 ? 1 : lanesPerPlace) {}

KeptScores::~KeptScores() = default;

KeptScores::Key KeptScores::KeyOf(const places::Place& place) {
    const platform::PlaceCoordinates& at = place.coordinates;
    // Stations compare by address, and the place's name plays no part.
    return {at.latitude,          at.longitude,      at.timeZone,       place.station,
            place.timeDifference, place.heightRatio, place.noaa.station};
}

ForecastResult KeptScores::Days(const places::Place& place, const platform::CivilDate& first,
                                int count) {
    // Declared before held, so the lock is released before the last reference to a dropped lane
    // can go.
    std::shared_ptr<Lane> lane;
    std::unique_lock<std::mutex> held;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        const Key key = KeyOf(place);
        auto it = places_.find(key);
        if (it == places_.end()) {
            // Lanes in use live on in their callers' hands until they are done.
            if (places_.size() >= mostPlaces_) places_.clear();
            it = places_.emplace(key, LaneList{}).first;
        }
        LaneList& lanes = it->second;
        for (const std::shared_ptr<Lane>& free : lanes) {
            // Never waits, since lock_ is held here.
            held = std::unique_lock<std::mutex>(free->lock, std::try_to_lock);
            if (held) {
                lane = free;
                break;
            }
        }
        if (!lane && lanes.size() < lanesPerPlace_) {
            lanes.push_back(std::make_shared<Lane>(place));
            lane = lanes.back();
            // Succeeds at once: nobody else can reach the new lane before lock_ is released.
            held = std::unique_lock<std::mutex>(lane->lock);
        }
        if (!lane) lane = lanes.front();
    }
    // Every lane busy: wait for the first, outside the lock of the set.
    if (!held) held = std::unique_lock<std::mutex>(lane->lock);
    return ComputeForecastDays(place, first, count, lane->clock, lane->caches, lane->scores);
}

std::size_t KeptScores::Places() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return places_.size();
}

std::size_t KeptScores::Lanes(const places::Place& place) const {
    const std::lock_guard<std::mutex> guard(lock_);
    // find, unlike operator[], adds no entry for an unknown place.
    const auto it = places_.find(KeyOf(place));
    return it == places_.end() ? 0 : it->second.size();
}

}  // namespace veruda::forecast
