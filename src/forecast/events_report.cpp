#include "forecast/events_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "astro/format_hour_minute.h"
#include "platform/csv.h"
#include "platform/place_fields.h"
#include "platform/text_codec.h"

namespace veruda::forecast {

using astro::DayEntry;
using astro::FormatHourMinute;
using platform::PlaceCoordinates;

namespace {
// "32°28' N" from 3228 and the letters for the positive and negative sides.
std::string DegreesMinutesText(int value, char positive, char negative) {
    int magnitude = std::abs(value);
    char text[32];
    std::snprintf(text, sizeof text, "%d\u00B0%02d' %c", magnitude / 100, magnitude % 100,
                  value < 0 ? negative : positive);
    return text;
}

// Right-aligned in width columns of the terminal (the dash is one column, three bytes).
std::string RightAligned(const std::string& text, std::size_t width) {
    std::size_t columns = 0;
    for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
    return columns >= width ? text : std::string(width - columns, ' ') + text;
}

// A clock time, or the dash when the search found no event.
std::string ClockOrDash(double hours, bool found, std::size_t width) {
    return RightAligned(found ? FormatHourMinute(hours) : std::string(kNoEventText), width);
}

// The engine's decimal hours, or what stands for no event: an empty CSV field, JSON's null.
std::string HoursOr(double hours, bool found, const char* absent) {
    return found ? RoundTripNumber(hours) : absent;
}
}  // namespace

std::string IsoDate(const CivilDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month + 1, date.day);
    return text;
}

std::string RoundTripNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc{}) return "null";
    std::string out(text, end);
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

std::array<platform::LocalDateTime, 4> DayZones(const CivilDate& forecast,
                                                const platform::LocalTimeConversion& localTime) {
    std::array<platform::LocalDateTime, 4> zones;
    for (int i = 0; i < 4; ++i) {
        const CivilDate d = AddDays(forecast, i - 1);
        zones[i] = localTime.ToLocal(platform::DaysFromCivil(d.year, d.month, d.day) * 86400 +
                                     12 * 3600 + localTime.OffsetWest());
    }
    return zones;
}

std::string PlaceJson(const places::Place& place) {
    const PlaceCoordinates& c = place.coordinates;
    return "{\"name\":" + platform::JsonQuoted(platform::Cp437ToUtf8(place.name)) +
           ",\"latitude\":" + platform::LatitudeDegreesText(c.latitude) +
           ",\"longitude\":" + platform::LongitudeDegreesText(c.longitude) + ",\"timeZone\":\"" +
           platform::ZoneNameOf(c.timeZone) + "\"}";
}

std::string EventsText(const places::Place& place, const CivilDate& forecast,
                       const DayEvents& events, const platform::LocalTimeConversion* localTime) {
    std::array<platform::LocalDateTime, 4> zones;
    if (localTime) zones = DayZones(forecast, *localTime);
    const PlaceCoordinates& c = place.coordinates;
    std::string out = "Place: " + platform::Cp437ToUtf8(place.name) + " (" +
                      DegreesMinutesText(c.latitude, 'N', 'S') + ", " +
                      DegreesMinutesText(c.longitude, 'W', 'E') + ", time zone " +
                      std::to_string(c.timeZone) + ")\n";
    out += "Forecast date: " + IsoDate(forecast) + "\n\n";
    char line[128];
    std::snprintf(line, sizeof line, "  %-10s  %7s  %6s  %8s  %7s  %6s  %8s%s\n", "Date", "Sunrise",
                  "Sunset", "Moonrise", "Moonset", "Moon %", "Nearness", localTime ? "  Zone" : "");
    out += line;
    for (int i = 0; i < 4; ++i) {
        const DayEntry& e = events.days[i];
        std::snprintf(line, sizeof line, "  %6.2f  %8.3f%s%s\n", e.moonPercent, e.moonNearness,
                      localTime ? "  " : "", localTime ? zones[i].zone.c_str() : "");
        out += std::string(1, i == 1 ? '>' : ' ') + " " + IsoDate(AddDays(forecast, i - 1)) + "  " +
               ClockOrDash(e.sunrise, e.sunriseFound, 7) + "  " +
               ClockOrDash(e.sunset, e.sunsetFound, 6) + "  " +
               ClockOrDash(e.moonrise, e.moonriseFound, 8) + "  " +
               ClockOrDash(e.moonset, e.moonsetFound, 7) + line;
    }
    return out;
}

std::string EventsCsv(const CivilDate& forecast, const DayEvents& events,
                      const platform::LocalTimeConversion* localTime) {
    std::array<platform::LocalDateTime, 4> zones;
    if (localTime) zones = DayZones(forecast, *localTime);
    std::vector<std::string> header = {"date",    "sunrise",     "sunset",      "moonrise",
                                       "moonset", "moonPercent", "moonNearness"};
    if (localTime) header.insert(header.end(), {"zone", "utcOffset"});
    std::string out = platform::CsvRecord(header);
    for (int i = 0; i < 4; ++i) {
        const DayEntry& e = events.days[i];
        std::vector<std::string> row = {
            IsoDate(AddDays(forecast, i - 1)),      HoursOr(e.sunrise, e.sunriseFound, ""),
            HoursOr(e.sunset, e.sunsetFound, ""),   HoursOr(e.moonrise, e.moonriseFound, ""),
            HoursOr(e.moonset, e.moonsetFound, ""), RoundTripNumber(e.moonPercent),
            RoundTripNumber(e.moonNearness)};
        if (localTime)
            row.insert(row.end(), {zones[i].zone, platform::UtcOffsetText(zones[i].utcOffset)});
        out += platform::CsvRecord(row);
    }
    return out;
}

std::string EventsJson(const places::Place& place, const CivilDate& forecast,
                       const DayEvents& events, const platform::LocalTimeConversion* localTime) {
    std::array<platform::LocalDateTime, 4> zones;
    if (localTime) zones = DayZones(forecast, *localTime);
    std::string out = "{\"place\":" + PlaceJson(place) + ",\"forecastDate\":\"" +
                      IsoDate(forecast) + "\",\"days\":[";
    for (int i = 0; i < 4; ++i) {
        const DayEntry& e = events.days[i];
        if (i > 0) out += ",";
        out += "{\"date\":\"" + IsoDate(AddDays(forecast, i - 1)) + "\"";
        out += ",\"sunrise\":" + HoursOr(e.sunrise, e.sunriseFound, "null");
        out += ",\"sunset\":" + HoursOr(e.sunset, e.sunsetFound, "null");
        out += ",\"moonrise\":" + HoursOr(e.moonrise, e.moonriseFound, "null");
        out += ",\"moonset\":" + HoursOr(e.moonset, e.moonsetFound, "null");
        out += ",\"moonPercent\":" + RoundTripNumber(e.moonPercent);
        out += ",\"moonNearness\":" + RoundTripNumber(e.moonNearness);
        if (localTime)
            out += ",\"zone\":" + platform::JsonQuoted(zones[i].zone) + ",\"utcOffset\":\"" +
                   platform::UtcOffsetText(zones[i].utcOffset) + "\"";
        out += "}";
    }
    return out + "]}\n";
}

}  // namespace veruda::forecast
