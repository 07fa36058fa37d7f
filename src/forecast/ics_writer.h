#pragma once
// An iCalendar (RFC 5545) file for `--format ics`: one VEVENT per major and minor period and
// per best time, with the day's stars in its summary, and one per high or low water and per
// new, quarter or full Moon. Those are instants, each written as the minute it falls in.
// Times are UTC; lines end in CRLF and are folded at 75 octets; each event's UID is made
// from the place, the date and the event's place in the day, so a calendar that matches
// UIDs (khal) replaces the events on a second import instead of doubling them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forecast/day_forecast.h"
#include "forecast/forecast_report.h"
#include "platform/instant.h"
#include "platform/local_time.h"

namespace veruda::forecast {

struct IcsEvent {
    std::string uid;
    platform::Instant start = 0;
    std::optional<platform::Instant> end;  // none: an instant, written as its minute
    std::string summary;                   // UTF-8
    std::string description;
    std::optional<int> alarmMinutes;  // a DISPLAY reminder this many minutes before the start
};

// The whole calendar. stamp is the DTSTAMP of every event (when the file was made).
std::string WriteCalendar(const std::vector<IcsEvent>& events, const std::string& location,
                          const astro::PlaceCoordinates& place, std::int64_t stamp);

// A TEXT value with its backslashes, semicolons, commas and line ends escaped.
std::string IcsText(const std::string& text);

// A content line folded into lines of at most 75 octets, each ending in CRLF; UTF-8
// sequences are not split.
std::string FoldLine(const std::string& line);

// "20260621T103900Z", rounded to the minute as every report gives times.
std::string IcsUtc(platform::Instant t);

// With alarmMinutes, each major period and each best time reminds that long before it.
std::string TimesIcs(const places::Place& place, const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& localTime, std::int64_t stamp,
                     std::optional<int> alarmMinutes = std::nullopt);
std::string TideIcs(const places::Place& place, const std::vector<TideDay>& days,
                    const platform::LocalTimeConversion& localTime, std::int64_t stamp);

}  // namespace veruda::forecast
