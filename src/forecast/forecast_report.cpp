#include "forecast/forecast_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "forecast/events_report.h"
#include "platform/clock_text.h"
#include "platform/csv.h"
#include "platform/text_codec.h"

namespace veruda::forecast {

namespace {

const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
constexpr const char* kDash = kNoEventText;

int Weekday(const platform::CivilDate& date) {
    return static_cast<int>(
        ((platform::DaysFromCivil(date.year, date.month, date.day) + 4) % 7 + 7) % 7);
}

// "32°28' N, 86°28' W" of degrees x 100 + minutes, north and west positive.
std::string CoordinatesText(const astro::PlaceCoordinates& c) {
    char text[64];
    std::snprintf(text, sizeof text, "%d\u00B0%02d' %c, %d\u00B0%02d' %c",
                  std::abs(c.latitude) / 100, std::abs(c.latitude) % 100,
                  c.latitude < 0 ? 'S' : 'N', std::abs(c.longitude) / 100,
                  std::abs(c.longitude) % 100, c.longitude < 0 ? 'E' : 'W');
    return text;
}

// "Prattville (32°28' N, 86°28' W)", or the coordinates alone for a place without a name.
std::string PlaceTitle(const places::Place& place) {
    const std::string where = CoordinatesText(place.coordinates);
    return place.name.empty() ? where : platform::Cp437ToUtf8(place.name) + " (" + where + ")";
}

// Text: the clock time or the dash.
std::string Clock(const platform::LocalTimeConversion& clock, const OptionalInstant& t) {
    return t ? platform::ClockMinute(clock, *t) : kDash;
}

// CSV: the ISO time or an empty field.
std::string IsoOrEmpty(const platform::LocalTimeConversion& clock, const OptionalInstant& t) {
    return t ? platform::IsoLocalMinute(clock, *t) : "";
}

// JSON: the quoted ISO time or null.
std::string IsoJson(const platform::LocalTimeConversion& clock, const OptionalInstant& t) {
    return t ? "\"" + platform::IsoLocalMinute(clock, *t) + "\"" : "null";
}

std::string Minutes(std::optional<int> minutes) {
    if (!minutes) return kDash;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", *minutes / 60, *minutes % 60);
    return text;
}

std::string Span(const platform::LocalTimeConversion& clock, platform::Instant from,
                 platform::Instant to) {
    return platform::ClockMinute(clock, from) + "-" + platform::ClockMinute(clock, to);
}

template <typename T, typename F>
std::string Joined(const std::vector<T>& items, const std::string& separator, F each) {
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) out += separator;
        out += each(items[k]);
    }
    return out;
}

std::string PeriodsText(const platform::LocalTimeConversion& clock,
                        const std::vector<Period>& periods) {
    if (periods.empty()) return kDash;
    return Joined(periods, "   ", [&](const Period& p) { return Span(clock, p.start, p.end); });
}

std::string TimesList(const platform::LocalTimeConversion& clock,
                      const std::vector<platform::Instant>& times) {
    if (times.empty()) return kDash;
    return Joined(times, "   ",
                  [&](platform::Instant t) { return platform::ClockMinute(clock, t); });
}

const char* Kind(const TideExtreme& x) {
    return x.high ? "high" : "low";
}

// CSV lists: items joined by ";", the values of an item by "/" in the JSON's order.
std::string PeriodsCsv(const platform::LocalTimeConversion& clock,
                       const std::vector<Period>& periods) {
    return Joined(periods, ";", [&](const Period& p) {
        return IsoOrEmpty(clock, p.start) + "/" + IsoOrEmpty(clock, p.end) + "/" +
               IsoOrEmpty(clock, p.center);
    });
}

std::string TimesCsvList(const platform::LocalTimeConversion& clock,
                         const std::vector<platform::Instant>& times) {
    return Joined(times, ";",
                  [&](platform::Instant t) { return platform::IsoLocalMinute(clock, t); });
}

std::string TidesCsv(const platform::LocalTimeConversion& clock,
                     const std::vector<TideExtreme>& tides) {
    return Joined(tides, ";", [&](const TideExtreme& x) {
        return platform::IsoLocalMinute(clock, x.time) + "/" + Kind(x) + "/" +
               Fixed(x.heightFeet, 2);
    });
}

std::string PeriodsJson(const platform::LocalTimeConversion& clock,
                        const std::vector<Period>& periods) {
    return "[" +
           Joined(periods, ",",
                  [&](const Period& p) {
                      return "{\"start\":" + IsoJson(clock, p.start) +
                             ",\"end\":" + IsoJson(clock, p.end) +
                             ",\"center\":" + IsoJson(clock, p.center) + "}";
                  }) +
           "]";
}

std::string TimesJsonList(const platform::LocalTimeConversion& clock,
                          const std::vector<platform::Instant>& times) {
    return "[" + Joined(times, ",", [&](platform::Instant t) { return IsoJson(clock, t); }) + "]";
}

std::string TideJsonFields(const platform::LocalTimeConversion& clock, const TideExtreme& x) {
    return "\"time\":" + IsoJson(clock, x.time) + ",\"kind\":\"" + Kind(x) +
           "\",\"heightFt\":" + Fixed(x.heightFeet, 2);
}

std::string TideJson(const platform::LocalTimeConversion& clock, const TideExtreme& x) {
    return "{" + TideJsonFields(clock, x) + "}";
}

std::string RatingJson(const DayForecast& d) {
    return "{\"score\":" + Fixed(d.score, 1) + ",\"stars\":" + std::to_string(d.stars) + "}";
}

std::string MonthTitle(int year, int month) {
    return std::string(kMonths[month]) + " " + std::to_string(year);
}

std::string MonthKey(int year, int month) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month + 1);
    return text;
}

}  // namespace

std::string PlaceLabel(const places::Place& place) {
    return place.name.empty() ? CoordinatesText(place.coordinates)
                              : platform::Cp437ToUtf8(place.name);
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // A value that rounds to zero prints without its sign.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string DayZoneLabel(const platform::LocalTimeConversion& localTime, const DayForecast& day) {
    const std::string first = platform::ZoneAbbreviation(localTime, day.dayStart);
    const std::string last = platform::ZoneAbbreviation(localTime, day.dayEnd - 60);  // last minute
    return first == last ? first : first + ", then " + last;
}

std::string DayOffsetLabel(const platform::LocalTimeConversion& localTime, const DayForecast& day) {
    const std::string first = platform::UtcOffsetText(localTime.ToLocal(day.dayStart).utcOffset);
    const std::string last = platform::UtcOffsetText(localTime.ToLocal(day.dayEnd - 1).utcOffset);
    return first == last ? first : first + ", then " + last;
}

std::string TimesText(const places::Place& place, const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& clock) {
    std::string out = PlaceTitle(place) + ", local clock times\n";
    for (const DayForecast& d : days) {
        out += "\n" + std::string(kWeekdays[Weekday(d.date)]) + " " + IsoDate(d.date) + "  " +
               DayZoneLabel(clock, d) + "  " + StarText(d.stars) + "  rating " + Fixed(d.score, 1) +
               " of 100\n";
        out += "  Sun              rise " + Clock(clock, d.sunrise) + "   set " +
               Clock(clock, d.sunset) + "   day length " + Minutes(d.DayLengthMinutes()) + "\n";
        out += "  Shooting light   " + Clock(clock, d.shootingStart) + " to " +
               Clock(clock, d.shootingEnd) + "\n";
        out += "  Moon             rise " + Clock(clock, d.moonrise) + "   set " +
               Clock(clock, d.moonset) + "\n";
        out += "  Moon overhead    " + TimesList(clock, d.moonOverhead) + "\n";
        out += "  Moon underfoot   " + TimesList(clock, d.moonUnderfoot) + "\n";
        out += "  Major periods    " + PeriodsText(clock, d.majors) + "\n";
        out += "  Minor periods    " + PeriodsText(clock, d.minors) + "\n";
        out += "  Phase            " + std::string(PhaseName(d.phase)) + ", " +
               Fixed(d.illuminated, 1) + " % illuminated (Moon % " + Fixed(d.moonPercent, 1) +
               ")\n";
        std::string best = kDash;
        if (!d.best.empty()) {
            best = Joined(d.best, "   ", [&](const BestWindow& w) {
                return platform::ClockMinute(clock, w.peak) + " (" + Span(clock, w.start, w.end) +
                       ")";
            });
        }
        out += "  Best times       " + best + "\n";
        if (d.tideStation) {
            std::string tides = kDash;
            if (!d.tides.empty()) {
                tides = Joined(d.tides, "   ", [&](const TideExtreme& x) {
                    return std::string(Kind(x)) + " " + platform::ClockMinute(clock, x.time) + " " +
                           Fixed(x.heightFeet, 2) + " ft";
                });
            }
            out += "  High/low water   " + tides + "\n";
        }
    }
    out +=
        "\nMajor periods: 2 hours around the Moon overhead and underfoot; minor periods: 1 hour\n"
        "around moonrise and moonset. Shooting light: 30 minutes before sunrise to 30 minutes\n"
        "after sunset, the usual legal hours; check your state's rules. Best times: the peaks\n"
        "of the chart's activity curve, with the span above 80 % of each peak.\n";
    return out;
}

std::string TimesCsv(const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& clock) {
    std::string out = platform::CsvRecord({"date",
                                           "zone",
                                           "utcOffset",
                                           "sunrise",
                                           "sunset",
                                           "dayLengthMinutes",
                                           "shootingLightStart",
                                           "shootingLightEnd",
                                           "moonrise",
                                           "moonset",
                                           "moonOverhead",
                                           "moonUnderfoot",
                                           "majors",
                                           "minors",
                                           "phase",
                                           "elongation",
                                           "illuminated",
                                           "moonPercent",
                                           "moonNearness",
                                           "ratingScore",
                                           "ratingStars",
                                           "best",
                                           "tides"});
    for (const DayForecast& d : days) {
        const std::optional<int> length = d.DayLengthMinutes();
        out += platform::CsvRecord({IsoDate(d.date),
                                    DayZoneLabel(clock, d),
                                    DayOffsetLabel(clock, d),
                                    IsoOrEmpty(clock, d.sunrise),
                                    IsoOrEmpty(clock, d.sunset),
                                    length ? std::to_string(*length) : "",
                                    IsoOrEmpty(clock, d.shootingStart),
                                    IsoOrEmpty(clock, d.shootingEnd),
                                    IsoOrEmpty(clock, d.moonrise),
                                    IsoOrEmpty(clock, d.moonset),
                                    TimesCsvList(clock, d.moonOverhead),
                                    TimesCsvList(clock, d.moonUnderfoot),
                                    PeriodsCsv(clock, d.majors),
                                    PeriodsCsv(clock, d.minors),
                                    std::string(PhaseName(d.phase)),
                                    Fixed(d.elongation, 1),
                                    Fixed(d.illuminated, 1),
                                    Fixed(d.moonPercent, 1),
                                    Fixed(d.moonNearness, 3),
                                    Fixed(d.score, 1),
                                    std::to_string(d.stars),
                                    Joined(d.best, ";",
                                           [&](const BestWindow& w) {
                                               return platform::IsoLocalMinute(clock, w.peak) +
                                                      "/" +
                                                      platform::IsoLocalMinute(clock, w.start) +
                                                      "/" + platform::IsoLocalMinute(clock, w.end) +
                                                      "/" + Fixed(w.score, 1);
                                           }),
                                    TidesCsv(clock, d.tides)});
    }
    return out;
}

std::string TimesJson(const places::Place& place, const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& clock) {
    std::string out = "{\"place\":" + PlaceJson(place) + ",\"days\":[";
    for (std::size_t k = 0; k < days.size(); ++k) {
        const DayForecast& d = days[k];
        if (k > 0) out += ",";
        const std::optional<int> length = d.DayLengthMinutes();
        out += "{\"date\":\"" + IsoDate(d.date) +
               "\",\"zone\":" + platform::JsonQuoted(DayZoneLabel(clock, d)) +
               ",\"utcOffset\":" + platform::JsonQuoted(DayOffsetLabel(clock, d)) +
               ",\"sunrise\":" + IsoJson(clock, d.sunrise) +
               ",\"sunset\":" + IsoJson(clock, d.sunset) +
               ",\"dayLengthMinutes\":" + (length ? std::to_string(*length) : "null") +
               ",\"shootingLight\":{\"start\":" + IsoJson(clock, d.shootingStart) +
               ",\"end\":" + IsoJson(clock, d.shootingEnd) +
               "},\"moonrise\":" + IsoJson(clock, d.moonrise) +
               ",\"moonset\":" + IsoJson(clock, d.moonset) +
               ",\"moonOverhead\":" + TimesJsonList(clock, d.moonOverhead) +
               ",\"moonUnderfoot\":" + TimesJsonList(clock, d.moonUnderfoot) +
               ",\"majors\":" + PeriodsJson(clock, d.majors) +
               ",\"minors\":" + PeriodsJson(clock, d.minors) + ",\"phase\":\"" +
               std::string(PhaseName(d.phase)) + "\",\"elongation\":" + Fixed(d.elongation, 1) +
               ",\"illuminated\":" + Fixed(d.illuminated, 1) +
               ",\"moonPercent\":" + Fixed(d.moonPercent, 1) +
               ",\"moonNearness\":" + Fixed(d.moonNearness, 3) + ",\"rating\":" + RatingJson(d) +
               ",\"best\":[";
        out += Joined(d.best, ",", [&](const BestWindow& w) {
            return "{\"peak\":" + IsoJson(clock, w.peak) + ",\"start\":" + IsoJson(clock, w.start) +
                   ",\"end\":" + IsoJson(clock, w.end) + ",\"score\":" + Fixed(w.score, 1) + "}";
        });
        out += "],\"tides\":";
        out += d.tideStation
                   ? "[" +
                         Joined(d.tides, ",",
                                [&](const TideExtreme& x) { return TideJson(clock, x); }) +
                         "]"
                   : "null";
        out += "}";
    }
    return out + "]}\n";
}

std::string MonthText(const places::Place& place, int year, int month,
                      const std::vector<DayForecast>& days) {
    std::string out = PlaceLabel(place) + ": " + MonthTitle(year, month) +
                      ", day ratings and the Moon's phase\n\n";
    out += "   Sun       Mon       Tue       Wed       Thu       Fri       Sat\n";
    if (!days.empty()) {
        int column = Weekday(days.front().date);
        std::string row(static_cast<std::size_t>(column) * 10, ' ');
        for (const DayForecast& d : days) {
            char cell[64];
            std::snprintf(cell, sizeof cell, "%3d ", d.date.day);
            std::string stars;
            for (int n = 0; n < 4; ++n) stars += n < d.stars ? "\u2605" : " ";
            row += std::string(cell) + stars + " " + PhaseMark(d.phase);
            if (++column == 7) {
                out += row + "\n";
                row.clear();
                column = 0;
            } else {
                row += " ";
            }
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        if (!row.empty()) out += row + "\n";
    }
    out +=
        "\n\u2605 to \u2605\u2605\u2605\u2605: the day's rating. Phase: N new, C waxing crescent, "
        "Q first quarter,\nG waxing gibbous, F full, g waning gibbous, q last quarter, c waning "
        "crescent.\n";
    return out;
}

std::string MonthCsv(const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& clock) {
    std::string out =
        platform::CsvRecord({"date", "ratingScore", "ratingStars", "phase", "illuminated",
                             "moonPercent", "sunrise", "sunset", "majors"});
    for (const DayForecast& d : days) {
        out += platform::CsvRecord({IsoDate(d.date), Fixed(d.score, 1), std::to_string(d.stars),
                                    std::string(PhaseName(d.phase)), Fixed(d.illuminated, 1),
                                    Fixed(d.moonPercent, 1), IsoOrEmpty(clock, d.sunrise),
                                    IsoOrEmpty(clock, d.sunset), PeriodsCsv(clock, d.majors)});
    }
    return out;
}

std::string MonthJson(const places::Place& place, int year, int month,
                      const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& clock) {
    std::string out = "{\"place\":" + PlaceJson(place) + ",\"month\":\"" + MonthKey(year, month) +
                      "\",\"days\":[";
    out += Joined(days, ",", [&](const DayForecast& d) {
        return "{\"date\":\"" + IsoDate(d.date) + "\",\"rating\":" + RatingJson(d) +
               ",\"phase\":\"" + std::string(PhaseName(d.phase)) +
               "\",\"illuminated\":" + Fixed(d.illuminated, 1) +
               ",\"moonPercent\":" + Fixed(d.moonPercent, 1) +
               ",\"sunrise\":" + IsoJson(clock, d.sunrise) +
               ",\"sunset\":" + IsoJson(clock, d.sunset) +
               ",\"majors\":" + PeriodsJson(clock, d.majors) + "}";
    });
    return out + "]}\n";
}

TideDaysResult ComputeTideDays(const places::Place& place, const platform::CivilDate& first,
                               int dayCount, const platform::LocalTimeConversion& localTime) {
    TideDaysResult result;
    if (place.station == nullptr) {
        result.error = "\"" + PlaceLabel(place) + "\" is not a tide station";
        return result;
    }
    if (dayCount < 1 || dayCount > 366) {
        result.error = "the number of days must lie between 1 and 366";
        return result;
    }
    for (int n = 0; n < dayCount; ++n) {
        const platform::CivilDate date = platform::AddDays(first, n);
        std::string why;
        std::optional<std::vector<TideExtreme>> extremes =
            DayTideExtremes({place.station, place.timeDifference, place.heightRatio}, date.year,
                            date.month, date.day, localTime, &why);
        if (!extremes) {
            result.error = why;
            result.days.clear();
            return result;
        }
        result.days.push_back({date, std::move(*extremes)});
    }
    result.ok = true;
    return result;
}

std::string TideExtremesText(const places::Place& place, const std::vector<TideDay>& days,
                             const platform::LocalTimeConversion& clock) {
    std::string out = "High and low water at " + PlaceLabel(place) +
                      ", heights in feet at the place, local clock times\n\n";
    char line[128];
    for (const TideDay& day : days) {
        if (day.extremes.empty()) {
            out += IsoDate(day.date) + "  " + kDash + "\n";
            continue;
        }
        for (const TideExtreme& x : day.extremes) {
            std::snprintf(line, sizeof line, "%s  %-4s  %s %s  %6s ft\n", IsoDate(day.date).c_str(),
                          Kind(x), platform::ClockMinute(clock, x.time).c_str(),
                          platform::ZoneAbbreviation(clock, x.time).c_str(),
                          Fixed(x.heightFeet, 2).c_str());
            out += line;
        }
    }
    return out;
}

std::string TideExtremesCsv(const std::vector<TideDay>& days,
                            const platform::LocalTimeConversion& clock) {
    std::string out = platform::CsvRecord({"date", "time", "kind", "heightFt"});
    for (const TideDay& day : days)
        for (const TideExtreme& x : day.extremes)
            out += platform::CsvRecord({IsoDate(day.date), platform::IsoLocalMinute(clock, x.time),
                                        Kind(x), Fixed(x.heightFeet, 2)});
    return out;
}

std::string TideExtremesJson(const places::Place& place, const std::vector<TideDay>& days,
                             const platform::LocalTimeConversion& clock) {
    std::string out = "{\"place\":" + PlaceJson(place) + ",\"extremes\":[";
    bool first = true;
    for (const TideDay& day : days)
        for (const TideExtreme& x : day.extremes) {
            if (!first) out += ",";
            first = false;
            out += "{\"date\":\"" + IsoDate(day.date) + "\"," + TideJsonFields(clock, x) + "}";
        }
    return out + "]}\n";
}

}  // namespace veruda::forecast
