#pragma once
// Instants on the local clock of a LocalTimeConversion, as the reports write them: the clock
// time to the minute ("05:39"), ISO 8601 with the offset in force ("2026-06-21T05:39-05:00"),
// the zone's abbreviation ("CDT"), and the way back from a wall-clock time to the instant.
#include <cstdint>
#include <string>

#include "platform/instant.h"
#include "platform/local_time.h"

namespace veruda::platform {

// The instant at which the local clock shows hour:minute of the date (month 0 = January).
// A wall time that the clock skips or shows twice gives one of the instants nearby.
std::int64_t LocalToUtc(const LocalTimeConversion& clock, int year, int month, int day,
                        int hour = 0, int minute = 0);

// Seconds east of Greenwich of the local clock at t, daylight time included (-18000 for CDT).
long UtcOffsetAt(const LocalTimeConversion& clock, std::int64_t t);

// "HH:MM" of t on the local clock, rounded to the minute (NearestMinute).
std::string ClockMinute(const LocalTimeConversion& clock, Instant t);

// "YYYY-MM-DDTHH:MM+hh:mm" of t, rounded to the minute, with the offset in force then.
std::string IsoLocalMinute(const LocalTimeConversion& clock, Instant t);

// The zone's abbreviation at t: the one the conversion gives, or where it gives none, one
// derived from the offsets: a standard offset of 4 to 10 hours west is the North American
// zone of that offset (AST, EST, CST, MST, PST, AKST, HST), with "D" in place of "S" when the
// clock is an hour ahead of it; any other zone reads as "UTC-05:00" and so on.
std::string ZoneAbbreviation(const LocalTimeConversion& clock, Instant t);

}  // namespace veruda::platform
