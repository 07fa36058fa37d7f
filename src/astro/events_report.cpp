#include "astro/events_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/format_hour_minute.h"
#include "platform/text_codec.h"

namespace veruda::astro {

namespace {
// "32°28' N" from 3228 and the letters for the positive and negative sides.
std::string DegreesMinutesText(int value, char positive, char negative) {
    int magnitude = std::abs(value);
    char text[32];
    std::snprintf(text, sizeof text, "%d\u00B0%02d' %c", magnitude / 100, magnitude % 100,
                  value < 0 ? negative : positive);
    return text;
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

std::string EventsText(const EventsPlace& place, const CivilDate& forecast, const DayEvents& events,
                       const platform::LocalTimeConversion* localTime) {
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
        std::snprintf(line, sizeof line, "%c %-10s  %7s  %6s  %8s  %7s  %6.2f  %8.3f%s%s\n",
                      i == 1 ? '>' : ' ', IsoDate(AddDays(forecast, i - 1)).c_str(),
                      FormatHourMinute(e.sunrise).c_str(), FormatHourMinute(e.sunset).c_str(),
                      FormatHourMinute(e.moonrise).c_str(), FormatHourMinute(e.moonset).c_str(),
                      e.moonPercent, e.moonNearness, localTime ? "  " : "",
                      localTime ? zones[i].zone.c_str() : "");
        out += line;
    }
    return out;
}

std::string EventsCsv(const CivilDate& forecast, const DayEvents& events) {
    std::string out = "date,sunrise,sunset,moonrise,moonset,moonPercent,moonNearness\n";
    for (int i = 0; i < 4; ++i) {
        const DayEntry& e = events.days[i];
        out += IsoDate(AddDays(forecast, i - 1)) + "," + RoundTripNumber(e.sunrise) + "," +
               RoundTripNumber(e.sunset) + "," + RoundTripNumber(e.moonrise) + "," +
               RoundTripNumber(e.moonset) + "," + RoundTripNumber(e.moonPercent) + "," +
               RoundTripNumber(e.moonNearness) + "\n";
    }
    return out;
}

std::string EventsJson(const EventsPlace& place, const CivilDate& forecast, const DayEvents& events,
                       const platform::LocalTimeConversion* localTime) {
    std::array<platform::LocalDateTime, 4> zones;
    if (localTime) zones = DayZones(forecast, *localTime);
    const PlaceCoordinates& c = place.coordinates;
    std::string out =
        "{\"place\":{\"name\":" + platform::JsonQuoted(platform::Cp437ToUtf8(place.name)) +
        ",\"latitude\":" + std::to_string(c.latitude) +
        ",\"longitude\":" + std::to_string(c.longitude) +
        ",\"timeZone\":" + std::to_string(c.timeZone) + "},\"forecastDate\":\"" +
        IsoDate(forecast) + "\",\"days\":[";
    for (int i = 0; i < 4; ++i) {
        const DayEntry& e = events.days[i];
        if (i > 0) out += ",";
        out += "{\"date\":\"" + IsoDate(AddDays(forecast, i - 1)) + "\"";
        out += ",\"sunrise\":" + RoundTripNumber(e.sunrise);
        out += ",\"sunset\":" + RoundTripNumber(e.sunset);
        out += ",\"moonrise\":" + RoundTripNumber(e.moonrise);
        out += ",\"moonset\":" + RoundTripNumber(e.moonset);
        out += ",\"moonPercent\":" + RoundTripNumber(e.moonPercent);
        out += ",\"moonNearness\":" + RoundTripNumber(e.moonNearness);
        if (localTime)
            out += ",\"zone\":" + platform::JsonQuoted(zones[i].zone) + ",\"utcOffset\":\"" +
                   platform::UtcOffsetText(zones[i].utcOffset) + "\"";
        out += "}";
    }
    return out + "]}\n";
}

}  // namespace veruda::astro
