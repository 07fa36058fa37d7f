#include "platform/zone_local_time.h"

#include <absl/time/time.h>


namespace veruda::platform {

struct ZoneLocalTime::Zone {
    absl::TimeZone zone;
};

namespace {

std::shared_ptr<const ZoneLocalTime::Zone> FindZone(int hoursWest) {
    const char* name = ZoneNameForHoursWest(hoursWest);
    if (name == nullptr) return nullptr;
    auto found = std::make_shared<ZoneLocalTime::Zone>();
    if (!absl::LoadTimeZone(name, &found->zone)) return nullptr;  // no zone file: the stand-in
    return found;
}

}  // namespace

ZoneLocalTime::ZoneLocalTime(int hoursWest)
    : zone_(FindZone(hoursWest)), fallback_(hoursWest, hoursWest >= 5 && hoursWest <= 9) {}

LocalDateTime ZoneLocalTime::ToLocal(std::int64_t secondsSince1970) const {
    if (zone_ == nullptr) return fallback_.ToLocal(secondsSince1970);
    const absl::TimeZone::CivilInfo info = zone_->zone.At(absl::FromUnixSeconds(secondsSince1970));
    const long offset = info.offset;
    LocalDateTime local = UtcDateTime(secondsSince1970 + offset);
    local.daylight = info.is_dst;
    local.utcOffset = offset;
    local.zone = info.zone_abbr;
    return local;
}

const ZoneLocalTime& PlaceLocalTime::Current() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<ZoneLocalTime>& zone = zones_[hoursWest_];
    if (!zone) zone = std::make_unique<ZoneLocalTime>(hoursWest_);
    return *zone;
}

}  // namespace veruda::platform
