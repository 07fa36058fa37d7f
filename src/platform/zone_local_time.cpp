#include "platform/zone_local_time.h"

#include <date/tz.h>

#include <chrono>
#include <exception>

namespace veruda::platform {

namespace {

const ::date::time_zone* FindZone(int hoursWest) {
    const char* name = ZoneNameForHoursWest(hoursWest);
    if (name == nullptr) return nullptr;
    try {
        return ::date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;  // no time zone files: the stand-in rule
    }
}

}  // namespace

ZoneLocalTime::ZoneLocalTime(int hoursWest)
    : zone_(FindZone(hoursWest)), fallback_(hoursWest, hoursWest >= 5 && hoursWest <= 9) {}

LocalDateTime ZoneLocalTime::ToLocal(std::int64_t secondsSince1970) const {
    if (zone_ == nullptr) return fallback_.ToLocal(secondsSince1970);
    const ::date::sys_seconds instant{std::chrono::seconds(secondsSince1970)};
    const ::date::sys_info info = zone_->get_info(instant);
    const long offset = static_cast<long>(info.offset.count());
    LocalDateTime local = UtcDateTime(secondsSince1970 + offset);
    local.daylight = info.save != std::chrono::minutes(0);
    local.utcOffset = offset;
    local.zone = info.abbrev;
    return local;
}

const ZoneLocalTime& PlaceLocalTime::Current() const {
    std::unique_ptr<ZoneLocalTime>& zone = zones_[hoursWest_];
    if (!zone) zone = std::make_unique<ZoneLocalTime>(hoursWest_);
    return *zone;
}

}  // namespace veruda::platform
