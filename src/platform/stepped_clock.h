#pragma once
// The local clock of evenly spaced steps (the chart's 638 six-minute steps): the zone is
// asked at the first and the last step, and where they differ at the few steps that find
// the one change between them by halving, instead of once a step. Every step then reads as
// the conversion itself reads it, the day's offsets applied to the instant.
#include <cstdint>

#include "platform/local_time.h"

namespace veruda::platform {

class SteppedClock {
  public:
    // Steps first, first + spacing, ... (count of them). A zone changes its clock at most
    // once within them (every zone does, over the chart's 64 hours).
    SteppedClock(const LocalTimeConversion& clock, std::int64_t first, std::int64_t spacing,
                 int count);

    // The local time of step i (0-based) as clock.ToLocal gives it.
    LocalDateTime At(int i) const;

    // How many times the zone was asked.
    int Lookups() const { return lookups_; }

  private:
    LocalDateTime Shifted(const LocalDateTime& like, std::int64_t t) const;

    std::int64_t first_, spacing_;
    LocalDateTime before_, after_;  // the zone before and from the change
    int change_;                    // the first step on after_'s offset (count: none)
    int lookups_ = 0;
};

}  // namespace veruda::platform
