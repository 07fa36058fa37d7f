#pragma once
// The program's instants: seconds since 1970-01-01 00:00 UTC, kept exact (with their fraction
// of a second) from the engines through every model to the reports, and rounded once, where
// a report writes a time to the minute.
#include <cstdint>

namespace veruda::platform {

// An exact instant, seconds since 1970-01-01 00:00 UTC.
using Instant = double;

// The one rounding of an instant: to the nearest minute (half a minute rounds up), as whole
// seconds since 1970. Every time the reports and the calendar files show comes through here.
std::int64_t NearestMinute(Instant t);

}  // namespace veruda::platform
