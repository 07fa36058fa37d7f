#pragma once
// The calendar feed a phone subscribes to: the place's solunar periods and tides from 7 days
// back to 365 ahead of today, as `times --format ics` writes them, with an alarm before each
// major period and best time when ?alarm=MINUTES asks. The feed changes only with the program, the
// place, the alarm and the day, so its ETag is made from those without computing it, and a repeated
// request is answered 304.
#include "platform/http_message.h"
#include "serve/exchange.h"

namespace veruda::serve {

inline constexpr int kFeedDaysBack = 7;
inline constexpr int kFeedDaysAhead = 365;

platform::HttpResponse Feed(const Call& call, const WebPlace& place, int alarmMinutes);

// "Sun, 14 Mar 2027 00:00:00 GMT".
std::string HttpDate(std::int64_t secondsSince1970);

}  // namespace veruda::serve
