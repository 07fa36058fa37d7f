#pragma once
// The civil time of a place: its time zone N hours west as its tz database zone (5-10 hours:
// America/New_York ... Pacific/Honolulu, with their history), read from the system's time
// zone files whatever TZ says. Predictions for a place follow its own clock, not the
// machine's.
//
// Only the zone asked for is read, once per process (Abseil's time zones: one file each,
// kept for every later use, safe from several threads); nothing scans the database.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/local_time.h"


namespace veruda::platform {

class ZoneLocalTime final : public LocalTimeConversion {
  public:
    // Zones outside 5-10 hours west keep a fixed offset without daylight saving; without the
    // system's time zone files the United States rule stands in.
    explicit ZoneLocalTime(int hoursWest);
    LocalDateTime ToLocal(std::int64_t secondsSince1970) const override;
    // The place's standard offset, N hours.
    long OffsetWest() const override { return fallback_.OffsetWest(); }
    // Whether the tz database zone was found (false: the stand-in rule is used).
    bool FromDatabase() const { return zone_ != nullptr; }

    struct Zone;  // the loaded zone (its definition is the implementation's)

  private:
    std::shared_ptr<const Zone> zone_;
    UsRuleLocalTime fallback_;
};

// The clock of whatever place is current: the zone follows the number hoursWest refers to
// at every call (the shell points it at its current place's time zone).
class PlaceLocalTime final : public LocalTimeConversion {
  public:
    explicit PlaceLocalTime(const std::int16_t& hoursWest) : hoursWest_(hoursWest) {}
    LocalDateTime ToLocal(std::int64_t secondsSince1970) const override {
        return Current().ToLocal(secondsSince1970);
    }
    long OffsetWest() const override { return Current().OffsetWest(); }

  private:
    const ZoneLocalTime& Current() const;

    const std::int16_t& hoursWest_;
    mutable std::mutex mutex_;                                     // guards zones_
    mutable std::map<int, std::unique_ptr<ZoneLocalTime>> zones_;  // made on first use
};

}  // namespace veruda::platform
