#include "platform/stepped_clock.h"

namespace veruda::platform {

namespace {

bool SameZone(const LocalDateTime& a, const LocalDateTime& b) {
    return a.utcOffset == b.utcOffset && a.daylight == b.daylight && a.zone == b.zone;
}

}  // namespace

SteppedClock::SteppedClock(const LocalTimeConversion& clock, std::int64_t first,
                           std::int64_t spacing, int count)
    : first_(first), spacing_(spacing), change_(count) {
    auto ask = [&](int i) {
        ++lookups_;
        return clock.ToLocal(first + spacing * i);
    };
    before_ = ask(0);
    after_ = count > 1 ? ask(count - 1) : before_;
    if (SameZone(before_, after_)) return;
    // The first step on the later zone: step 0 is before it, step count - 1 on it.
    int lo = 0, hi = count - 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (SameZone(ask(mid), before_) ? lo : hi) = mid;
    }
    change_ = hi;
}

LocalDateTime SteppedClock::Shifted(const LocalDateTime& like, std::int64_t t) const {
    LocalDateTime local = UtcDateTime(t + like.utcOffset);
    local.daylight = like.daylight;
    local.utcOffset = like.utcOffset;
    local.zone = like.zone;
    return local;
}

LocalDateTime SteppedClock::At(int i) const {
    return Shifted(i < change_ ? before_ : after_, first_ + spacing_ * i);
}

}  // namespace veruda::platform
