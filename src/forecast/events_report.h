#pragma once
// The text, CSV and JSON forms of the four-day events of `veruda events`, from the engine's
// DayEvents (report::Render calls them). Each function returns the whole output, ending with
// a line end.
#include <array>
#include <string>

#include "astro/civil_day.h"
#include "astro/day_events.h"
#include "astro/twilight.h"
#include "places/place.h"

namespace veruda::forecast {

using astro::CivilDay;
using astro::DayEvents;
using platform::CivilDate;

// What the text reports show for an event that did not happen (an em dash).
inline constexpr const char* kNoEventText = "\u2014";

// {"name":...,"latitude":...,"longitude":...,"timeZone":...}: the place as every JSON report
// gives it (degrees x 100 + minutes, north and west positive; hours west).
std::string PlaceJson(const places::Place& place);

// "YYYY-MM-DD" of a date (month 0 = January).
std::string IsoDate(const CivilDate& date);

// A number that reads back as the same double: the shortest such decimal form, with ".0"
// on whole numbers (the markers print as 0.0 and 24.0); "null" when it is not finite.
std::string RoundTripNumber(double value);

// The zone in force at noon of each of the four days (the day before the forecast date
// first): what the clock times are counted in.
std::array<platform::LocalDateTime, 4> DayZones(const CivilDate& forecast,
                                                const platform::LocalTimeConversion& localTime);

// The place, the forecast date and a table of the four days with clock times, the phase
// percentage and the nearness; with localTime each row also names its zone (CST, CDT). A
// time that was not found shows as a dash, in CSV as an empty field and in JSON as null;
// found times keep the engine's decimal hours in CSV and JSON.
std::string EventsText(const places::Place& place, const CivilDate& forecast,
                       const DayEvents& events,
                       const platform::LocalTimeConversion* localTime = nullptr);

// A header line and one row a day: date, sunrise, sunset, moonrise, moonset, moonPercent,
// moonNearness, and with a local time the zone and utcOffset, as the JSON's days have them.
std::string EventsCsv(const CivilDate& forecast, const DayEvents& events,
                      const platform::LocalTimeConversion* localTime = nullptr);

// {"place":{"name":...,"latitude":...,"longitude":...,"timeZone":...},"forecastDate":...,
//  "days":[{"date":...,"sunrise":...,...,"moonNearness":...}, four entries]} on one line;
// with localTime each day also carries "zone" and "utcOffset" ("-05:00").
std::string EventsJson(const places::Place& place, const CivilDate& forecast,
                       const DayEvents& events,
                       const platform::LocalTimeConversion* localTime = nullptr);

// The current edition's events: the four civil days from the day before the forecast date,
// each time the first event of its kind in the day, shown with the zone in force at its
// instant ("23:39 CST"), and each day's civil and nautical dawn and dusk (`twilight`, one a
// day, from astro::TwilightOfDay), in text a table of their own. CSV and JSON keep the clock
// hours of the window's fields and of the twilights (empty or null where there is none);
// JSON adds each day's events in time order with the minute shown, its offset, and the exact
// instant (seconds since 1970 UTC).
std::string CivilEventsText(const places::Place& place, const CivilDate& forecast,
                            const std::vector<CivilDay>& days,
                            const std::vector<astro::DayTwilight>& twilight,
                            const platform::LocalTimeConversion& localTime);
std::string CivilEventsCsv(const std::vector<CivilDay>& days,
                           const std::vector<astro::DayTwilight>& twilight,
                           const platform::LocalTimeConversion& localTime);
std::string CivilEventsJson(const places::Place& place, const CivilDate& forecast,
                            const std::vector<CivilDay>& days,
                            const std::vector<astro::DayTwilight>& twilight,
                            const platform::LocalTimeConversion& localTime);

}  // namespace veruda::forecast
