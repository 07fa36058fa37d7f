#include "forecast/ics_writer.h"

#include <cstdio>
#include <cstdlib>

#include "astro/degrees_minutes.h"
#include "forecast/events_report.h"
#include "platform/clock_text.h"
#include "platform/text_codec.h"
#include "tides/station_lookup.h"

namespace veruda::forecast {

namespace {

constexpr std::size_t kMaxOctets = 75;
constexpr platform::Instant kInstantSeconds = 60;

// "3228N08628W" of degrees x 100 + minutes, north and west positive.
std::string PlaceKey(const astro::PlaceCoordinates& c) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%c%05d%c", std::abs(c.latitude),
                  c.latitude < 0 ? 'S' : 'N', std::abs(c.longitude), c.longitude < 0 ? 'E' : 'W');
    return text;
}

std::string DateKey(const platform::CivilDate& date) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month + 1, date.day);
    return text;
}

std::string Uid(const platform::CivilDate& date, const char* kind, std::size_t n,
                const astro::PlaceCoordinates& place) {
    return DateKey(date) + "-" + kind + std::to_string(n + 1) + "-" + PlaceKey(place) + "@veruda";
}

// Clock time with the zone, for descriptions: "17:05 CDT".
std::string LocalText(const platform::LocalTimeConversion& clock, double t) {
    return platform::ClockMinute(clock, t) + " " +
           platform::ZoneAbbreviation(clock, platform::NearestMinute(t));
}

IcsEvent TideEvent(const platform::CivilDate& date, std::size_t n, const TideExtreme& x,
                   const places::Place& place, const std::string& name,
                   const platform::LocalTimeConversion& clock) {
    const std::string kind = x.high ? "High" : "Low";
    std::string text =
        kind + " water at " + LocalText(clock, x.time) + ", " + Fixed(x.heightFeet, 2) + " ft";
    // A calendar shows the event alone, so it names its datum and station as a tide table does.
    if (place.noaa.station) {
        text += " above " + std::string(place.noaa.station->datum);
        if (x.small) text += ", a turn of less than 0.1 ft";
        text += ". " + tides::PlaceStationLine(place.noaa) + ". Predictions, not for navigation.";
    } else {
        text += " at the place.";
    }
    return {Uid(date, "tide", n, place.coordinates),
            x.time,
            std::nullopt,
            kind + " water " + Fixed(x.heightFeet, 2) + " ft " + name,
            text,
            std::nullopt};
}

}  // namespace

std::string IcsUtc(platform::Instant t) {
    const platform::LocalDateTime u = platform::UtcDateTime(platform::NearestMinute(t));
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", u.year, u.month + 1, u.day,
                  u.hour, u.minute, u.second);
    return text;
}

std::string IcsText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ';':
                out += "\\;";
                break;
            case ',':
                out += "\\,";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string FoldLine(const std::string& line) {
    std::string out;
    std::size_t at = 0;
    std::size_t room = kMaxOctets;  // a continuation line's leading space takes one octet
    while (line.size() - at > room) {
        std::size_t cut = at + room;
        // Back off to the start of a UTF-8 sequence.
        while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out += line.substr(at, cut - at) + "\r\n ";
        at = cut;
        room = kMaxOctets - 1;
    }
    return out + line.substr(at) + "\r\n";
}

std::string WriteCalendar(const std::vector<IcsEvent>& events, const std::string& location,
                          const astro::PlaceCoordinates& place, std::int64_t stamp) {
    char geo[64];
    std::snprintf(geo, sizeof geo, "GEO:%.4f;%.4f", astro::DdmmToDegrees(place.latitude),
                  -astro::DdmmToDegrees(place.longitude));
    std::string out = FoldLine("BEGIN:VCALENDAR") + FoldLine("VERSION:2.0") +
                      FoldLine("PRODID:-//Veruda//Veruda prediction//EN") +
                      FoldLine("CALSCALE:GREGORIAN");
    for (const IcsEvent& e : events) {
        out += FoldLine("BEGIN:VEVENT");
        out += FoldLine("UID:" + e.uid);
        out += FoldLine("DTSTAMP:" + IcsUtc(stamp));
        out += FoldLine("DTSTART:" + IcsUtc(e.start));
        // An instant is the minute it falls in: calcurse refuses an event of no length and
        // khal gives an event without an end an hour, but both show a minute as a point.
        out += FoldLine(
            "DTEND:" + IcsUtc(e.end ? *e.end : platform::NearestMinute(e.start) + kInstantSeconds));
        out += FoldLine("SUMMARY:" + IcsText(e.summary));
        if (!e.description.empty()) out += FoldLine("DESCRIPTION:" + IcsText(e.description));
        out += FoldLine("LOCATION:" + IcsText(location));
        out += FoldLine(geo);
        out += FoldLine("TRANSP:TRANSPARENT");
        if (e.alarmMinutes) {
            out += FoldLine("BEGIN:VALARM");
            out += FoldLine("ACTION:DISPLAY");
            out += FoldLine("DESCRIPTION:" + IcsText(e.summary));
            out += FoldLine("TRIGGER:-PT" + std::to_string(*e.alarmMinutes) + "M");
            out += FoldLine("END:VALARM");
        }
        out += FoldLine("END:VEVENT");
    }
    return out + FoldLine("END:VCALENDAR");
}

std::string TimesIcs(const places::Place& place, const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& clock, std::int64_t stamp,
                     std::optional<int> alarmMinutes) {
    const std::string name = PlaceLabel(place);
    std::vector<IcsEvent> events;
    for (const DayForecast& d : days) {
        const std::string rating =
            "Day rating " + StarText(d.stars) + ", " + LevelText(d.rating) + " (" + RatingLine(d) +
            "). Why: " + ReasonsLine(d) + ". " + std::string(PhaseName(d.phase)) + " moon, " +
            Fixed(d.illuminated, 1) + " % illuminated; " + TwilightLine(clock, d) + ".";
        for (std::size_t n = 0; n < d.majors.size(); ++n) {
            const Period& p = d.majors[n];
            bool overhead = false;
            for (platform::Instant t : d.moonOverhead) overhead = overhead || t == p.center;
            events.push_back({Uid(d.date, "major", n, place.coordinates), p.start, p.end,
                              "Major period " + StarText(d.stars) + " " + name,
                              std::string("Moon ") + (overhead ? "overhead" : "underfoot") +
                                  " at " + LocalText(clock, p.center) + ". " + rating,
                              alarmMinutes});
        }
        for (std::size_t n = 0; n < d.minors.size(); ++n) {
            const Period& p = d.minors[n];
            bool rise = false;
            for (double t : d.moonrises) rise = rise || t == p.center;
            events.push_back({Uid(d.date, "minor", n, place.coordinates), p.start, p.end,
                              "Minor period " + StarText(d.stars) + " " + name,
                              std::string("Moon") + (rise ? "rise" : "set") + " at " +
                                  LocalText(clock, p.center) + ". " + rating,
                              std::nullopt});
        }
        for (std::size_t n = 0; n < d.tides.size(); ++n)
            events.push_back(TideEvent(d.date, n, d.tides[n], place, name, clock));
        for (std::size_t n = 0; n < d.best.size(); ++n) {
            const BestWindow& w = d.best[n];
            events.push_back(
                {Uid(d.date, "best", n, place.coordinates), static_cast<platform::Instant>(w.start),
                 static_cast<platform::Instant>(w.end),
                 "Best time " + StarText(d.stars) + " " + name,
                 "Peak at " + LocalText(clock, static_cast<platform::Instant>(w.peak)) + ", " +
                     Fixed(w.score, 0) + " on the chart's Best scale. " + rating,
                 alarmMinutes});
        }
        if (d.principal) {
            std::string phase(PhaseName(d.principal->phase));
            phase[0] = static_cast<char>(phase[0] - 'a' + 'A');
            events.push_back({Uid(d.date, "phase", 0, place.coordinates), d.principal->instant,
                              std::nullopt, phase + " moon " + name,
                              phase + " moon at " + LocalText(clock, d.principal->instant) + ".",
                              std::nullopt});
        }
    }
    return WriteCalendar(events, name, place.coordinates, stamp);
}

std::string TideIcs(const places::Place& place, const std::vector<TideDay>& days,
                    const platform::LocalTimeConversion& clock, std::int64_t stamp) {
    const std::string name = PlaceLabel(place);
    std::vector<IcsEvent> events;
    for (const TideDay& day : days)
        for (std::size_t n = 0; n < day.extremes.size(); ++n)
            events.push_back(TideEvent(day.date, n, day.extremes[n], place, name, clock));
    return WriteCalendar(events, name, place.coordinates, stamp);
}

}  // namespace veruda::forecast
