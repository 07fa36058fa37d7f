/*
 * Writes sunrise, sunset, moonrise, moonset and Moon figures as a text table, CSV or JSON. One set
 * of functions takes a DayEvents with four days around the forecast date and prints its decimal
 * hours; the other takes a list of CivilDay with matching twilights and turns instants into local
 * clock times. Both share the helpers for places, dates and numbers. A missing event becomes a
 * dash in text, an empty field in CSV and null in JSON. Each function builds and returns its own
 * string, so they can be called in any order.
 */
#include "forecast/events_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "astro/format_hour_minute.h"
#include "platform/clock_text.h"
#include "platform/csv.h"
#include "platform/place_fields.h"
#include "platform/text_codec.h"

namespace veruda::forecast {

using astro::CivilEvent;
using astro::ClockHours;
using astro::DayEntry;
using astro::EventKind;
using astro::EventKindName;
using astro::FormatHourMinute;
using platform::PlaceCoordinates;

namespace {
// "32°28' N" from 3228 and the letters for the positive and negative sides.
std::string DegreesMinutesText(int value, char positive, char negative) {
    // The last two digits are minutes and the rest degrees. The sign goes into the letter, so
    // -3228 prints as 32°28' with the negative side's letter.
    int magnitude = std::abs(value);
    char text[32];
    std::snprintf(text, sizeof text, "%d\u00B0%02d' %c", magnitude / 100, magnitude % 100,
                  value < 0 ? negative : positive);
    return text;
}

// Right-aligned in width columns of the terminal (the dash is one column, three bytes).
std::string RightAligned(const std::string& text, std::size_t width) {
    std::size_t columns = 0;
    // Counts characters by skipping UTF-8 continuation bytes, whose top bits are 10. The padding
    // of printf counts bytes and would set the dash two columns short. Text wider than the column
    // is kept whole.
    for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
    return columns >= width ? text : std::string(width - columns, ' ') + text;
}

// A clock time, or the dash when the search found no event.
std::string ClockOrDash(double hours, bool found, std::size_t width) {
    // The flag decides, not the value: hours is not read when the event was not found.
    return RightAligned(found ? FormatHourMinute(hours) : std::string(kNoEventText), width);
}

// The engine's decimal hours, or what stands for no event: an empty CSV field, JSON's null.
std::string HoursOr(double hours, bool found, const char* absent) {
    return found ? RoundTripNumber(hours) : absent;
}

// "Place: Prattville (32°28' N, 86°28' W, time zone 6)", the first line of the text.
std::string PlaceLine(const places::Place& place) {
    const PlaceCoordinates& c = place.coordinates;
    // The name is stored in code page 437 and has to become UTF-8 before it joins the rest.
    // Positive longitudes are west, so 8628 prints as 86°28' W.
    return "Place: " + platform::Cp437ToUtf8(place.name) + " (" +
           DegreesMinutesText(c.latitude, 'N', 'S') + ", " +
           DegreesMinutesText(c.longitude, 'W', 'E') + ", time zone " + std::to_string(c.timeZone) +
           ")\n";
}
}  // namespace

std::string IsoDate(const CivilDate& date) {
    char text[32];
    // Months count from 0 in CivilDate, hence the 1 added: year 2024, month 0, day 5 gives
    // 2024-01-05.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month + 1, date.day);
    return text;
}

std::string RoundTripNumber(double value) {
    // JSON has no way to write NaN or infinity. The CSV functions share this, so such a value
    // reads "null" there too.
    if (!std::isfinite(value)) return "null";
    char text[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // and it ignores the locale, so the decimal sign is a point.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc{}) return "null";
    std::string out(text, end);
    // Keeps whole numbers recognisable as decimals: 6 becomes "6.0", while 6.25 and 1e+20 are left
    // alone.
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

std::array<platform::LocalDateTime, 4> DayZones(const CivilDate& forecast,
                                                const platform::LocalTimeConversion& localTime) {
    std::array<platform::LocalDateTime, 4> zones;
    for (int i = 0; i < 4; ++i) {
        // Index 1 is the forecast date itself, so the entries run from the day before to two days
        // after. The report loops use the same offset, and both must change together.
        const CivilDate d = AddDays(forecast, i - 1);
        // Asks for the zone at noon of standard time, well away from the night hours when clocks
        // usually change. With an offset of 21600 seconds west, noon is 18:00 UTC.
        zones[i] = localTime.ToLocal(platform::DaysFromCivil(d.year, d.month, d.day) * 86400 +
                                     12 * 3600 + localTime.OffsetWest());
    }
    return zones;
}

std::string PlaceJson(const places::Place& place) {
    const PlaceCoordinates& c = place.coordinates;
    // The name is converted to UTF-8 first and quoted afterwards, so that the escaping works on
    // the final characters. The coordinates go in without quotes, as JSON numbers.
    return "{\"name\":" + platform::JsonQuoted(platform::Cp437ToUtf8(place.name)) +
           ",\"latitude\":" + platform::LatitudeDegreesText(c.latitude) +
           ",\"longitude\":" + platform::LongitudeDegreesText(c.longitude) + ",\"timeZone\":\"" +
           platform::ZoneNameOf(c.timeZone) + "\"}";
}

std::string EventsText(const places::Place& place, const CivilDate& forecast,
                       const DayEvents& events, const platform::LocalTimeConversion* localTime) {
    std::array<platform::LocalDateTime, 4> zones;
    // The conversion is optional. Without it zones stays blank and the zone column is left out of
    // both heading and rows.
    if (localTime) zones = DayZones(forecast, *localTime);
    std::string out = PlaceLine(place);
    out += "Forecast date: " + IsoDate(forecast) + "\n\n";
    char line[128];
    // The widths here must agree with those given to ClockOrDash and to the row format below.
    std::snprintf(line, sizeof line, "  %-10s  %7s  %6s  %8s  %7s  %6s  %8s%s\n", "Date", "Sunrise",
                  "Sunset", "Moonrise", "Moonset", "Moon %", "Nearness", localTime ? "  Zone" : "");
    out += line;
    for (int i = 0; i < 4; ++i) {
        const DayEntry& e = events.days[i];
        // The end of the row is formatted first and waits in line until the clock columns are
        // joined in front of it. Those are padded separately because of the dash.
        std::snprintf(line, sizeof line, "  %6.2f  %8.3f%s%s\n", e.moonPercent, e.moonNearness,
                      localTime ? "  " : "", localTime ? zones[i].zone.c_str() : "");
        // The mark goes on index 1, the forecast date.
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
    // The heading and each row gain these two fields under the same condition; otherwise the
    // columns would no longer line up.
    if (localTime) header.insert(header.end(), {"zone", "utcOffset"});
    std::string out = platform::CsvRecord(header);
    for (int i = 0; i < 4; ++i) {
        const DayEntry& e = events.days[i];
        // The fields follow the order of the header above, which is the only link between a value
        // and its name.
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
        // The comma goes before each day but the first, so none trails at the end of the array.
        if (i > 0) out += ",";
        out += "{\"date\":\"" + IsoDate(AddDays(forecast, i - 1)) + "\"";
        out += ",\"sunrise\":" + HoursOr(e.sunrise, e.sunriseFound, "null");
        out += ",\"sunset\":" + HoursOr(e.sunset, e.sunsetFound, "null");
        out += ",\"moonrise\":" + HoursOr(e.moonrise, e.moonriseFound, "null");
        out += ",\"moonset\":" + HoursOr(e.moonset, e.moonsetFound, "null");
        out += ",\"moonPercent\":" + RoundTripNumber(e.moonPercent);
        out += ",\"moonNearness\":" + RoundTripNumber(e.moonNearness);
        // With no conversion the two keys are absent, not null.
        if (localTime)
            out += ",\"zone\":" + platform::JsonQuoted(zones[i].zone) + ",\"utcOffset\":\"" +
                   platform::UtcOffsetText(zones[i].utcOffset) + "\"";
        out += "}";
    }
    return out + "]}\n";
}

namespace {

// "06:58 CDT", or the dash.
std::string ClockWithZone(const platform::LocalTimeConversion& clock, std::optional<double> t,
                          std::size_t width) {
    if (!t) return RightAligned(kNoEventText, width);
    // The abbreviation is looked up at the rounded minute. An event 20 seconds before a clock
    // change rounds to the change itself and so takes the new zone's letters.
    const std::int64_t shown = platform::NearestMinute(*t);
    return RightAligned(
        platform::ClockMinute(clock, *t) + " " + platform::ZoneAbbreviation(clock, shown), width);
}

// The clock hours of a day's first event of a kind, or what stands for none.
std::string HoursOfFirst(const platform::LocalTimeConversion& clock, const CivilDay& day,
                         EventKind kind, const char* absent) {
    // Only the first event of the kind is given. The day's date goes to ClockHours along with the
    // instant, so the hours are counted for that day.
    const std::optional<double> t = day.First(kind);
    return t ? RoundTripNumber(ClockHours(clock, day.date, *t)) : absent;
}

// The order sets the clock columns of the text and CSV and the keys of the JSON. The headings are
// written out by hand and must follow it.
constexpr EventKind kKinds[] = {EventKind::kSunrise, EventKind::kSunset, EventKind::kMoonrise,
                                EventKind::kMoonset};

// The twilights of a day in the order the reports give them, with the names of times' JSON.
struct TwilightField {
    const char* name;
    // A pointer to member lets one loop read each twilight from whichever day is at hand.
    std::optional<double> astro::DayTwilight::*time;
};
// Two loops depend on more than the order: the text table takes its column width from the first
// letter of the name, and the JSON leaves out the comma for the first entry.
constexpr TwilightField kTwilights[] = {{"civilDawn", &astro::DayTwilight::civilDawn},
                                        {"civilDusk", &astro::DayTwilight::civilDusk},
                                        {"nauticalDawn", &astro::DayTwilight::nauticalDawn},
                                        {"nauticalDusk", &astro::DayTwilight::nauticalDusk}};

// The clock hours of a twilight of the day, or what stands for none.
std::string TwilightHours(const platform::LocalTimeConversion& clock, const CivilDay& day,
                          const std::optional<double>& t, const char* absent) {
    return t ? RoundTripNumber(ClockHours(clock, day.date, *t)) : absent;
}

const astro::DayTwilight& TwilightOf(const std::vector<astro::DayTwilight>& twilight,
                                     std::size_t n) {
    // Static because a reference to it is returned. A day beyond the end of the twilight list gets
    // this empty entry, so its twilights print as absent and the list may be shorter than the
    // days.
    static const astro::DayTwilight kNone;
    return n < twilight.size() ? twilight[n] : kNone;
}

}  // namespace

std::string CivilEventsText(const places::Place& place, const CivilDate& forecast,
                            const std::vector<CivilDay>& days,
                            const std::vector<astro::DayTwilight>& twilight,
                            const platform::LocalTimeConversion& localTime) {
    std::string out = PlaceLine(place);
    out += "Forecast date: " + IsoDate(forecast) + ", local clock times\n\n";
    char line[160];
    std::snprintf(line, sizeof line, "  %-10s  %9s  %9s  %9s  %9s  %11s  %8s\n", "Date", "Sunrise",
                  "Sunset", "Moonrise", "Moonset", "Illuminated", "Nearness");
    out += line;
    for (const CivilDay& day : days) {
        // The date is compared, not the position, because the list may start anywhere. If the
        // forecast date is not in it, no row is marked.
        const bool isForecast = day.date.year == forecast.year &&
                                day.date.month == forecast.month && day.date.day == forecast.day;
        std::string row = isForecast ? "> " : "  ";
        row.append(IsoDate(day.date));
        // Nine columns hold a time and a three-letter zone, such as "06:58 CDT"; a longer
        // abbreviation widens its row.
        for (EventKind kind : kKinds) row += "  " + ClockWithZone(localTime, day.First(kind), 9);
        std::snprintf(line, sizeof line, "  %9.1f %%  %8.3f\n", day.illuminated,
                      static_cast<double>(day.moonNearness));
        out += row + line;
    }
    std::snprintf(line, sizeof line, "\n  %-10s  %10s  %10s  %13s  %13s\n", "Twilight",
                  "Civil dawn", "Civil dusk", "Nautical dawn", "Nautical dusk");
    out += line;
    // A second pass over the same days, by index this time, because twilights are matched to days
    // by position.
    for (std::size_t n = 0; n < days.size(); ++n) {
        const CivilDay& day = days[n];
        const bool isForecast = day.date.year == forecast.year &&
                                day.date.month == forecast.month && day.date.day == forecast.day;
        std::string row = isForecast ? "> " : "  ";
        row.append(IsoDate(day.date));
        for (const TwilightField& field : kTwilights) {
            // The widths are those of the headings: "Civil dawn" has 10 characters, "Nautical
            // dawn" 13. A name with another first letter would be set as nautical.
            const std::size_t width = field.name[0] == 'c' ? 10 : 13;
            row.append("  ").append(
                ClockWithZone(localTime, TwilightOf(twilight, n).*field.time, width));
        }
        out += row + "\n";
    }
    out +=
        "\nIlluminated: the lit share of the disc at local noon. Twilight: the Sun's centre 6\n"
        "(civil) or 12 degrees (nautical) below the horizon; a dash where it does not go so\n"
        "deep or come so high that day.\n";
    return out;
}

std::string CivilEventsCsv(const std::vector<CivilDay>& days,
                           const std::vector<astro::DayTwilight>& twilight,
                           const platform::LocalTimeConversion& localTime) {
    // The rows below are filled strictly in this order: date, four clock times, Moon figures, the
    // event list and then the twilights in the order of kTwilights.
    std::string out =
        platform::CsvRecord({"date", "sunrise", "sunset", "moonrise", "moonset", "illuminated",
                             "illuminatedAt", "moonNearness", "events", "twilightCivilDawn",
                             "twilightCivilDusk", "twilightNauticalDawn", "twilightNauticalDusk"});
    for (std::size_t n = 0; n < days.size(); ++n) {
        const CivilDay& day = days[n];
        std::vector<std::string> row = {IsoDate(day.date)};
        for (EventKind kind : kKinds) row.push_back(HoursOfFirst(localTime, day, kind, ""));
        char lit[32];
        // One decimal is enough for the lit share, and the JSON uses the same format, so both show
        // the same figure. The nearness keeps its full digits.
        std::snprintf(lit, sizeof lit, "%.1f", day.illuminated);
        row.push_back(lit);
        // The lit share changes during the day, so the moment it belongs to is given with it.
        row.push_back(platform::IsoLocalMinute(localTime, static_cast<double>(day.noon)));
        row.push_back(RoundTripNumber(day.moonNearness));
        // Packs the day's events into one field: kind, local minute and exact instant parted by
        // slashes, events parted by semicolons. A second event of a kind, which the columns before
        // leave out, still appears here, and the instant keeps the seconds that the minute drops.
        std::string events;
        for (const CivilEvent& e : day.events) {
            if (!events.empty()) events += ";";
            events.append(EventKindName(e.kind))
                .append("/")
                .append(platform::IsoLocalMinute(localTime, e.instant))
                .append("/")
                .append(RoundTripNumber(e.instant));
        }
        row.push_back(events);
        for (const TwilightField& field : kTwilights)
            row.push_back(TwilightHours(localTime, day, TwilightOf(twilight, n).*field.time, ""));
        // Rows have the same number of fields whether or not events were found, since absent ones
        // are pushed as empty strings.
        out += platform::CsvRecord(row);
    }
    return out;
}

std::string CivilEventsJson(const places::Place& place, const CivilDate& forecast,
                            const std::vector<CivilDay>& days,
                            const std::vector<astro::DayTwilight>& twilight,
                            const platform::LocalTimeConversion& localTime) {
    std::string out = "{\"place\":" + PlaceJson(place) + ",\"forecastDate\":\"" +
                      IsoDate(forecast) + "\",\"days\":[";
    for (std::size_t n = 0; n < days.size(); ++n) {
        const CivilDay& day = days[n];
        if (n > 0) out += ",";
        out += "{\"date\":\"" + IsoDate(day.date) + "\"";
        // The keys come from EventKindName, which also names the kinds in the events array below,
        // so the two agree.
        for (EventKind kind : kKinds)
            out += ",\"" + std::string(EventKindName(kind)) +
                   "\":" + HoursOfFirst(localTime, day, kind, "null");
        char lit[32];
        std::snprintf(lit, sizeof lit, "%.1f", day.illuminated);
        out += std::string(",\"illuminated\":") + lit + ",\"illuminatedAt\":\"" +
               platform::IsoLocalMinute(localTime, static_cast<double>(day.noon)) + "\"";
        out += ",\"moonNearness\":" + RoundTripNumber(day.moonNearness);
        out += ",\"twilight\":{";
        for (const TwilightField& field : kTwilights) {
            // Comparing with the first entry's member pointer finds the first pass without a
            // counter. It works as long as no later entry points to the same member.
            if (field.time != kTwilights[0].time) out += ",";
            out.append("\"").append(field.name).append("\":");
            out += TwilightHours(localTime, day, TwilightOf(twilight, n).*field.time, "null");
        }
        out += "}";
        out += ",\"events\":[";
        // The keys above give the first event of each kind; this array lists each event of the day
        // in the order it is stored. A day without events gives an empty array.
        for (std::size_t k = 0; k < day.events.size(); ++k) {
            const CivilEvent& e = day.events[k];
            if (k > 0) out += ",";
            out += "{\"kind\":\"" + std::string(EventKindName(e.kind)) + "\",\"time\":\"" +
                   platform::IsoLocalMinute(localTime, e.instant) +
                   "\",\"instant\":" + RoundTripNumber(e.instant) + "}";
        }
        out += "]}";
    }
    // Closes the array of days and the outer object; the line break ends the output as in the
    // other JSON report.
    return out + "]}\n";
}

}  // namespace veruda::forecast
