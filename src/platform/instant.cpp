#include "platform/instant.h"

#include <cmath>

namespace veruda::platform {

std::int64_t NearestMinute(Instant t) {
    return static_cast<std::int64_t>(std::floor(t / 60.0 + 0.5)) * 60;
}

}  // namespace veruda::platform
