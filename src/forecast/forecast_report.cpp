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
// A month grid's cell: " dd ", four star places, a blank and the phase letter.
constexpr std::size_t kCellColumns = 10;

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

// The current edition's station of the place: {"id":..,"name":..,"distanceKm":..,"datum":..,
// "units":"ft","used":true}; "used" is false for a nearest station beyond reach.
std::string NoaaStationJson(const tides::PlaceStation& noaa, HeightUnit unit) {
    const tides::NoaaStation& s = *noaa.nearest.station;
    return "{\"id\":" + platform::JsonQuoted(s.id) + ",\"name\":" + platform::JsonQuoted(s.name) +
           ",\"distanceKm\":" + Fixed(noaa.nearest.kilometres, 1) +
           ",\"datum\":" + platform::JsonQuoted(tides::DatumOf(s)) +
           ",\"units\":" + (unit == HeightUnit::kMetres ? "\"m\"" : "\"ft\"") +
           ",\"used\":" + (noaa.station ? "true" : "false") + "}";
}

// The place's JSON, with its NOAA station in the current edition.
std::string TidePlaceJson(const places::Place& place, HeightUnit unit = HeightUnit::kFeet) {
    std::string out = PlaceJson(place);
    if (place.noaa.nearest.station == nullptr || out.empty() || out.back() != '}') return out;
    out.pop_back();
    return out + ",\"tideStation\":" + NoaaStationJson(place.noaa, unit) + "}";
}

// The line that names the station of the place, and the datum of its heights.
std::string NoaaStationText(const places::Place& place) {
    if (place.noaa.nearest.station == nullptr) return {};
    std::string line = tides::PlaceStationLine(place.noaa);
    if (place.noaa.station)
        line += "; heights in feet above " + std::string(tides::DatumOf(*place.noaa.station)) +
                " (* a turn of less than 0.1 ft)";
    return line + "\n";
}

// Text: the clock time, with its zone in the hour the clock shows twice when daylight time
// ends (01:30 CDT, then 01:30 CST), so that the two are told apart.
std::string ShownMinute(const platform::LocalTimeConversion& clock, platform::Instant t) {
    const std::int64_t shown = platform::NearestMinute(t);
    const long offset = platform::UtcOffsetAt(clock, shown);
    const bool twice = platform::UtcOffsetAt(clock, shown + 3600) == offset - 3600 ||
                       platform::UtcOffsetAt(clock, shown - 3600) == offset + 3600;
    return platform::ClockMinute(clock, t) +
           (twice ? " " + platform::ZoneAbbreviation(clock, shown) : "");
}

// Text: the clock time or the dash.
std::string Clock(const platform::LocalTimeConversion& clock, const OptionalInstant& t) {
    return t ? ShownMinute(clock, *t) : kDash;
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
    return ShownMinute(clock, from) + "-" + ShownMinute(clock, to);
}

// A period that crosses midnight is shown whole, marked on the side it crosses.
std::string PeriodText(const platform::LocalTimeConversion& clock, const Period& p) {
    return std::string(p.fromDayBefore ? "(day before) " : "") + Span(clock, p.start, p.end) +
           (p.intoNextDay ? " (next day)" : "");
}

// "full Moon 14:07" for the principal phase of a day, else the phase's name.
std::string PhaseText(const platform::LocalTimeConversion& clock, const DayForecast& d) {
    if (!d.principal) return std::string(PhaseName(d.phase));
    return std::string(PrincipalName(d.principal->phase)) + " " +
           ShownMinute(clock, d.principal->instant);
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
    return Joined(periods, "   ", [&](const Period& p) { return PeriodText(clock, p); });
}

std::string TimesList(const platform::LocalTimeConversion& clock,
                      const std::vector<platform::Instant>& times, const char* separator = "   ") {
    if (times.empty()) return kDash;
    return Joined(times, separator, [&](platform::Instant t) { return ShownMinute(clock, t); });
}

const char* Kind(const TideExtreme& x) {
    return x.high ? "high" : "low";
}

// CSV lists: items joined by ";", the values of an item by "/" in the JSON's order.
std::string PeriodsCsv(const platform::LocalTimeConversion& clock,
                       const std::vector<Period>& periods) {
    return Joined(periods, ";", [&](const Period& p) {
        return IsoOrEmpty(clock, p.start) + "/" + IsoOrEmpty(clock, p.end) + "/" +
               IsoOrEmpty(clock, p.center) + "/" + (p.fromDayBefore ? "true" : "false") + "/" +
               (p.intoNextDay ? "true" : "false");
    });
}

std::string TimesCsvList(const platform::LocalTimeConversion& clock,
                         const std::vector<platform::Instant>& times) {
    return Joined(times, ";",
                  [&](platform::Instant t) { return platform::IsoLocalMinute(clock, t); });
}

std::string TidesCsv(const platform::LocalTimeConversion& clock,
                     const std::vector<TideExtreme>& tides, bool marks) {
    return Joined(tides, ";", [&](const TideExtreme& x) {
        return platform::IsoLocalMinute(clock, x.time) + "/" + Kind(x) + "/" +
               Fixed(x.heightFeet, 2) + (marks ? (x.small ? "/true" : "/false") : "");
    });
}

std::string PeriodsJson(const platform::LocalTimeConversion& clock,
                        const std::vector<Period>& periods) {
    return "[" +
           Joined(periods, ",",
                  [&](const Period& p) {
                      return "{\"start\":" + IsoJson(clock, p.start) +
                             ",\"end\":" + IsoJson(clock, p.end) +
                             ",\"center\":" + IsoJson(clock, p.center) +
                             ",\"fromDayBefore\":" + (p.fromDayBefore ? "true" : "false") +
                             ",\"intoNextDay\":" + (p.intoNextDay ? "true" : "false") + "}";
                  }) +
           "]";
}

std::string TimesJsonList(const platform::LocalTimeConversion& clock,
                          const std::vector<platform::Instant>& times) {
    return "[" + Joined(times, ",", [&](platform::Instant t) { return IsoJson(clock, t); }) + "]";
}

// marks: the current edition's stations say which turns are small.
std::string TideJsonFields(const platform::LocalTimeConversion& clock, const TideExtreme& x,
                           bool marks) {
    std::string out = "\"time\":" + IsoJson(clock, x.time) + ",\"kind\":\"" + Kind(x) +
                      "\",\"heightFt\":" + Fixed(x.heightFeet, 2);
    if (marks) out += x.small ? ",\"small\":true" : ",\"small\":false";
    return out;
}

std::string TideJson(const platform::LocalTimeConversion& clock, const TideExtreme& x, bool marks) {
    // Appended, not "{" + std::string(...) (GCC 12 -Wrestrict at -O3).
    std::string out(1, '{');
    out.append(TideJsonFields(clock, x, marks)).append(1, '}');
    return out;
}

std::string TideText(const platform::LocalTimeConversion& clock, const TideExtreme& x) {
    return std::string(Kind(x)) + " " + ShownMinute(clock, x.time) + " " + Fixed(x.heightFeet, 2) +
           " ft" + (x.small ? "*" : "");
}

// The phase and the lit share: with the principal phase's instant and the instant of the lit
// share in the current edition, with the program's own Moon % in 1994.
bool CivilDays(const std::vector<DayForecast>& days) {
    return days.empty() || days.front().civil;
}

// The phase columns of a CSV row, as PhaseJson names them.
std::vector<std::string> PhaseHeaderCsv(bool civil) {
    if (civil) return {"phase", "phaseTime", "illuminated", "illuminatedAt", "moonPercent"};
    return {"phase", "illuminated", "moonPercent"};
}

std::vector<std::string> PhaseCsv(const platform::LocalTimeConversion& clock,
                                  const DayForecast& d) {
    if (!d.civil)
        return {std::string(PhaseName(d.phase)), Fixed(d.illuminated, 1), Fixed(d.moonPercent, 1)};
    return {std::string(PhaseName(d.phase)),
            d.principal ? platform::IsoLocalMinute(clock, d.principal->instant) : "",
            Fixed(d.illuminated, 1),
            platform::IsoLocalMinute(clock, static_cast<platform::Instant>(d.illuminatedAt)),
            Fixed(d.moonPercent, 1)};
}

// Where a row's fields go in order, with the phase fields in place of one marker.
std::vector<std::string> WithPhase(std::vector<std::string> row, std::size_t at,
                                   const std::vector<std::string>& phase) {
    row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), phase.begin(), phase.end());
    return row;
}

std::string PhaseJson(const platform::LocalTimeConversion& clock, const DayForecast& d) {
    std::string out = "\"phase\":\"" + std::string(PhaseName(d.phase)) + "\"";
    if (d.civil)
        out += ",\"phaseTime\":" +
               (d.principal ? IsoJson(clock, d.principal->instant) : std::string("null"));
    out += ",\"illuminated\":" + Fixed(d.illuminated, 1);
    if (d.civil)
        out +=
            ",\"illuminatedAt\":" + IsoJson(clock, static_cast<platform::Instant>(d.illuminatedAt));
    out += ",\"moonPercent\":" + Fixed(d.moonPercent, 1);
    return out;
}

std::string RatingJson(const DayForecast& d) {
    const SeasonRating& r = d.rating;
    return "{\"score\":" + Fixed(d.score, 1) + ",\"stars\":" + std::to_string(d.stars) +
           ",\"rank\":" + std::to_string(r.rank) +
           ",\"seasonDays\":" + std::to_string(r.windowDays) +
           ",\"shareOfYearBest\":" + Fixed(r.shareOfYearBest, 1) + ",\"yearBestDate\":\"" +
           IsoDate(r.yearBestDate) + "\",\"season\":\"" + std::string(SeasonLevelName(r.season)) +
           "\",\"level\":" + platform::JsonQuoted(LevelText(r)) +
           ",\"tideFlow\":" + (r.withTide ? "true" : "false") + "}";
}

std::string TwilightJson(const platform::LocalTimeConversion& clock, const DayForecast& d) {
    return "{\"civilDawn\":" + IsoJson(clock, d.civilDawn) +
           ",\"civilDusk\":" + IsoJson(clock, d.civilDusk) +
           ",\"nauticalDawn\":" + IsoJson(clock, d.nauticalDawn) +
           ",\"nauticalDusk\":" + IsoJson(clock, d.nauticalDusk) + "}";
}

std::string ReasonsJson(const DayForecast& d) {
    return "[" +
           Joined(d.reasons, ",",
                  [](const Reason& r) {
                      return "{\"code\":\"" + r.code +
                             "\",\"text\":" + platform::JsonQuoted(r.text) +
                             ",\"effect\":" + Fixed(r.effect, 2) + "}";
                  }) +
           "]";
}

// "1st", "2nd", "3rd", "11th", "22nd".
std::string Ordinal(int n) {
    const int tens = n % 100, ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

// The columns after ratingScore and ratingStars that `times` and `month` share, as the JSON
// has them: the rest of the rating, the reasons (each one's code, text and effect joined by
// "/") and the twilight.
const std::vector<std::string> kRatingColumns = {
    "ratingRank",        "ratingSeasonDays",  "ratingShareOfYearBest", "ratingYearBestDate",
    "ratingSeason",      "ratingLevel",       "ratingTideFlow",        "reasons",
    "twilightCivilDawn", "twilightCivilDusk", "twilightNauticalDawn",  "twilightNauticalDusk"};

std::vector<std::string> RatingFields(const platform::LocalTimeConversion& clock,
                                      const DayForecast& d) {
    const SeasonRating& r = d.rating;
    return {
        std::to_string(r.rank),
        std::to_string(r.windowDays),
        Fixed(r.shareOfYearBest, 1),
        IsoDate(r.yearBestDate),
        std::string(SeasonLevelName(r.season)),
        LevelText(r),
        r.withTide ? "true" : "false",
        Joined(d.reasons, ";",
               [](const Reason& x) { return x.code + "/" + x.text + "/" + Fixed(x.effect, 2); }),
        IsoOrEmpty(clock, d.civilDawn),
        IsoOrEmpty(clock, d.civilDusk),
        IsoOrEmpty(clock, d.nauticalDawn),
        IsoOrEmpty(clock, d.nauticalDusk)};
}

std::vector<std::string> WithRating(std::vector<std::string> fields,
                                    const std::vector<std::string>& rating) {
    fields.insert(fields.end(), rating.begin(), rating.end());
    return fields;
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

std::string RatingLine(const DayForecast& d) {
    const SeasonRating& r = d.rating;
    std::string line = "score " + Fixed(d.score, 1) + ", " + Fixed(r.shareOfYearBest, 0) +
                       " % of the year's best day here (" + IsoDate(r.yearBestDate) + "); " +
                       Ordinal(r.rank) + " of the " + std::to_string(r.windowDays) +
                       " days around it";
    if (r.withTide) line += "; tide flow included";
    return line;
}

std::string TwilightLine(const platform::LocalTimeConversion& clock, const DayForecast& d) {
    std::string line = "civil twilight ";
    line += Clock(clock, d.civilDawn);
    line += " to ";
    line += Clock(clock, d.civilDusk);
    line += ", nautical ";
    line += Clock(clock, d.nauticalDawn);
    line += " to ";
    line += Clock(clock, d.nauticalDusk);
    return line;
}

std::string ReasonsLine(const DayForecast& d) {
    if (d.reasons.empty()) return kDash;
    return Joined(d.reasons, "; ", [](const Reason& r) { return r.text; });
}

std::string BestTimesLine(const platform::LocalTimeConversion& clock, const DayForecast& d,
                          const std::string& separator) {
    if (d.best.empty()) return kDash;
    return Joined(d.best, separator, [&](const BestWindow& w) {
        return ShownMinute(clock, w.peak) + " peak " + Fixed(w.score, 0) + " (" +
               Span(clock, w.start, w.end) + ")";
    });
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
    std::string out = PlaceTitle(place) + ", local clock times\n" + NoaaStationText(place);
    for (const DayForecast& d : days) {
        out += "\n" + std::string(kWeekdays[Weekday(d.date)]) + " " + IsoDate(d.date) + "  " +
               DayZoneLabel(clock, d) + "  " + StarText(d.stars) + "  " + LevelText(d.rating) +
               "\n";
        out += "  Rating           " + RatingLine(d) + "\n";
        out += "  Why              " + ReasonsLine(d) + "\n";
        out += "  Sun              rise " + Clock(clock, d.sunrise) + "   set " +
               Clock(clock, d.sunset) + "   day length " + Minutes(d.DayLengthMinutes()) + "\n";
        out += "  Shooting light   " + Clock(clock, d.shootingStart) + " to " +
               Clock(clock, d.shootingEnd) + "\n";
        out += "  Twilight         civil " + Clock(clock, d.civilDawn) + " to " +
               Clock(clock, d.civilDusk) + "   nautical " + Clock(clock, d.nauticalDawn) + " to " +
               Clock(clock, d.nauticalDusk) + "\n";
        out += "  Moon             rise " + TimesList(clock, d.moonrises, ", ") + "   set " +
               TimesList(clock, d.moonsets, ", ") + "\n";
        out += "  Moon overhead    " + TimesList(clock, d.moonOverhead) + "\n";
        out += "  Moon underfoot   " + TimesList(clock, d.moonUnderfoot) + "\n";
        out += "  Major periods    " + PeriodsText(clock, d.majors) + "\n";
        out += "  Minor periods    " + PeriodsText(clock, d.minors) + "\n";
        if (d.civil) {
            out += "  Phase            " + PhaseText(clock, d) + ", " + Fixed(d.illuminated, 1) +
                   " % illuminated at " + platform::ClockMinute(clock, d.illuminatedAt) + "\n";
        } else {
            out += "  Phase            " + std::string(PhaseName(d.phase)) + ", " +
                   Fixed(d.illuminated, 1) + " % illuminated (Moon % " + Fixed(d.moonPercent, 1) +
                   ")\n";
        }
        out += "  Best times       " + BestTimesLine(clock, d) + "\n";
        if (d.tideStation) {
            std::string tides = kDash;
            if (!d.tides.empty()) {
                tides = Joined(d.tides, "   ",
                               [&](const TideExtreme& x) { return TideText(clock, x); });
            }
            out += "  High/low water   " + tides + "\n";
        }
    }
    out +=
        "\nStars rank the day among the 31 days around it here: the top 10 % get 4, the next\n"
        "25 % 3, the next 40 % 2. The score is the day's mean of the chart's activity curve,\n"
        "also as a share of the year's best day here. Major periods: 2 hours around the Moon\n"
        "overhead and underfoot; minor periods: 1 hour around moonrise and moonset. Shooting\n"
        "light: 30 minutes before sunrise to 30 minutes after sunset, the usual legal hours;\n"
        "check your state's rules. Best times: the peaks of the activity curve in clock order,\n"
        "each with its peak on the chart's Best scale and the span above 80 % of it.\n";
    return out;
}

std::string TimesCsv(const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& clock) {
    std::string out = platform::CsvRecord(WithPhase({"date",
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
                                                     "elongation",
                                                     "moonNearness",
                                                     "ratingScore",
                                                     "ratingStars",
                                                     "best",
                                                     "tides"},
                                                    14, PhaseHeaderCsv(CivilDays(days))));
    out.pop_back();  // the line end, after the rating's columns
    out += "," + platform::CsvRecord(kRatingColumns);
    for (const DayForecast& d : days) {
        const std::optional<int> length = d.DayLengthMinutes();
        out += platform::CsvRecord(
            WithRating(WithPhase({IsoDate(d.date),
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
                                  Fixed(d.elongation, 1),
                                  Fixed(d.moonNearness, 3),
                                  Fixed(d.score, 1),
                                  std::to_string(d.stars),
                                  Joined(d.best, ";",
                                         [&](const BestWindow& w) {
                                             return platform::IsoLocalMinute(clock, w.peak) + "/" +
                                                    platform::IsoLocalMinute(clock, w.start) + "/" +
                                                    platform::IsoLocalMinute(clock, w.end) + "/" +
                                                    Fixed(w.score, 1);
                                         }),
                                  TidesCsv(clock, d.tides, d.tideMarks)},
                                 14, PhaseCsv(clock, d)),
                       RatingFields(clock, d)));
    }
    return out;
}

std::string TimesJson(const places::Place& place, const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& clock) {
    std::string out = "{\"place\":" + TidePlaceJson(place) + ",\"days\":[";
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
               ",\"minors\":" + PeriodsJson(clock, d.minors) + "," + PhaseJson(clock, d) +
               ",\"elongation\":" + Fixed(d.elongation, 1) +
               ",\"moonNearness\":" + Fixed(d.moonNearness, 3) + ",\"rating\":" + RatingJson(d) +
               ",\"reasons\":" + ReasonsJson(d) + ",\"twilight\":" + TwilightJson(clock, d) +
               ",\"best\":[";
        out += Joined(d.best, ",", [&](const BestWindow& w) {
            return "{\"peak\":" + IsoJson(clock, w.peak) + ",\"start\":" + IsoJson(clock, w.start) +
                   ",\"end\":" + IsoJson(clock, w.end) + ",\"score\":" + Fixed(w.score, 1) + "}";
        });
        out += "],\"tides\":";
        out += d.tideStation ? "[" +
                                   Joined(d.tides, ",",
                                          [&](const TideExtreme& x) {
                                              return TideJson(clock, x, d.tideMarks);
                                          }) +
                                   "]"
                             : "null";
        out += "}";
    }
    return out + "]}\n";
}

std::string MonthText(const places::Place& place, int year, int month,
                      const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& clock) {
    std::string out = PlaceLabel(place) + ": " + MonthTitle(year, month) +
                      ", day ratings and the Moon's phase\n" + NoaaStationText(place) + "\n";
    // Cells of kCellColumns columns: the day's number under the first letters of its weekday.
    out += " Sun       Mon       Tue       Wed       Thu       Fri       Sat\n";
    if (!days.empty()) {
        int column = Weekday(days.front().date);
        std::string row(static_cast<std::size_t>(column) * kCellColumns, ' ');
        for (const DayForecast& d : days) {
            char number[8];
            std::snprintf(number, sizeof number, " %2d ", d.date.day % 100);
            std::string stars;
            for (int n = 0; n < 4; ++n) stars += n < d.stars ? "\u2605" : " ";
            row += std::string(number) + stars + " " + PhaseMark(d.phase);
            if (++column == 7) {
                out += row + "\n";
                row.clear();
                column = 0;
            }
        }
        if (!row.empty()) out += row + "\n";
    }
    std::string phases;
    for (const DayForecast& d : days) {
        if (!d.principal) continue;
        phases += (phases.empty() ? "" : ", ") + std::string(PrincipalName(d.principal->phase)) +
                  " " + std::to_string(d.date.day) + " " +
                  platform::ClockMinute(clock, d.principal->instant) + " " +
                  platform::ZoneAbbreviation(clock, platform::NearestMinute(d.principal->instant));
    }
    if (!phases.empty()) out += "\n" + phases + "\n";
    out +=
        "\n\u2605 to \u2605\u2605\u2605\u2605: the day's rank among the 31 days around it. Phase: "
        "N new,\nC waxing crescent, Q first quarter, G waxing gibbous, F full, g waning gibbous,\n"
        "q last quarter, c waning crescent.\n";
    return out;
}

std::string MonthCsv(const std::vector<DayForecast>& days,
                     const platform::LocalTimeConversion& clock) {
    std::string out = platform::CsvRecord(
        WithRating(WithPhase({"date", "ratingScore", "ratingStars", "sunrise", "sunset", "majors"},
                             3, PhaseHeaderCsv(CivilDays(days))),
                   kRatingColumns));
    for (const DayForecast& d : days) {
        out += platform::CsvRecord(
            WithRating(WithPhase({IsoDate(d.date), Fixed(d.score, 1), std::to_string(d.stars),
                                  IsoOrEmpty(clock, d.sunrise), IsoOrEmpty(clock, d.sunset),
                                  PeriodsCsv(clock, d.majors)},
                                 3, PhaseCsv(clock, d)),
                       RatingFields(clock, d)));
    }
    return out;
}

std::string MonthJson(const places::Place& place, int year, int month,
                      const std::vector<DayForecast>& days,
                      const platform::LocalTimeConversion& clock) {
    std::string out = "{\"place\":" + TidePlaceJson(place) + ",\"month\":\"" +
                      MonthKey(year, month) + "\",\"days\":[";
    out += Joined(days, ",", [&](const DayForecast& d) {
        return "{\"date\":\"" + IsoDate(d.date) + "\",\"rating\":" + RatingJson(d) + "," +
               PhaseJson(clock, d) + ",\"sunrise\":" + IsoJson(clock, d.sunrise) +
               ",\"sunset\":" + IsoJson(clock, d.sunset) +
               ",\"majors\":" + PeriodsJson(clock, d.majors) + ",\"reasons\":" + ReasonsJson(d) +
               ",\"twilight\":" + TwilightJson(clock, d) + "}";
    });
    return out + "]}\n";
}

TideDaysResult ComputeTideDays(const places::Place& place, const platform::CivilDate& first,
                               int dayCount, const platform::LocalTimeConversion& localTime) {
    TideDaysResult result;
    if (!HasTide(place)) {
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
            DayTideExtremes(TideRequestOf(place), date.year, date.month, date.day, localTime, &why);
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

namespace {

double InUnit(double feet, HeightUnit unit) {
    return unit == HeightUnit::kMetres ? feet * 0.3048 : feet;
}
const char* UnitWord(HeightUnit unit) {
    return unit == HeightUnit::kMetres ? "m" : "ft";
}
int UnitDecimals(HeightUnit unit) {
    return unit == HeightUnit::kMetres ? 3 : 2;
}

}  // namespace

std::string TideExtremesText(const places::Place& place, const std::vector<TideDay>& days,
                             const platform::LocalTimeConversion& clock, HeightUnit unit) {
    std::string out = "High and low water at " + PlaceLabel(place);
    if (place.noaa.station) {
        std::string station = NoaaStationText(place);
        if (unit == HeightUnit::kMetres) {
            const std::size_t feet = station.find("in feet");
            if (feet != std::string::npos) station.replace(feet, 7, "in metres");
        }
        out += ", local clock times\n" + station + "Predictions, not for navigation.\n\n";
    } else {
        out += ", heights in feet at the place, local clock times\n\n";
    }
    char line[128];
    for (const TideDay& day : days) {
        if (day.extremes.empty()) {
            out += IsoDate(day.date) + "  " + kDash + "\n";
            continue;
        }
        for (const TideExtreme& x : day.extremes) {
            std::snprintf(
                line, sizeof line, "%s  %-4s  %s %s  %6s %s%s\n", IsoDate(day.date).c_str(),
                Kind(x), platform::ClockMinute(clock, x.time).c_str(),
                platform::ZoneAbbreviation(clock, platform::NearestMinute(x.time)).c_str(),
                Fixed(InUnit(x.heightFeet, unit), UnitDecimals(unit)).c_str(), UnitWord(unit),
                x.small ? "*" : "");
            out += line;
        }
    }
    return out;
}

std::string TideExtremesCsv(const std::vector<TideDay>& days,
                            const platform::LocalTimeConversion& clock, HeightUnit unit,
                            bool marks) {
    std::vector<std::string> header = {"date", "time", "kind",
                                       unit == HeightUnit::kMetres ? "heightM" : "heightFt"};
    if (marks) header.push_back("small");
    std::string out = platform::CsvRecord(header);
    for (const TideDay& day : days)
        for (const TideExtreme& x : day.extremes) {
            std::vector<std::string> row = {IsoDate(day.date),
                                            platform::IsoLocalMinute(clock, x.time), Kind(x),
                                            Fixed(InUnit(x.heightFeet, unit), UnitDecimals(unit))};
            if (marks) row.push_back(x.small ? "true" : "false");
            out += platform::CsvRecord(row);
        }
    return out;
}

std::string TideExtremesJson(const places::Place& place, const std::vector<TideDay>& days,
                             const platform::LocalTimeConversion& clock, HeightUnit unit) {
    std::string out = "{\"place\":" + TidePlaceJson(place, unit) + ",\"extremes\":[";
    bool first = true;
    const bool marks = place.noaa.station != nullptr;
    for (const TideDay& day : days)
        for (const TideExtreme& x : day.extremes) {
            if (!first) out += ",";
            first = false;
            std::string fields = TideJsonFields(clock, x, marks);
            if (unit == HeightUnit::kMetres) {
                const std::size_t at = fields.find("\"heightFt\":");
                const std::size_t end = fields.find(',', at);
                fields.replace(at, end == std::string::npos ? std::string::npos : end - at,
                               "\"heightM\":" + Fixed(InUnit(x.heightFeet, unit), 3));
            }
            out += "{\"date\":\"" + IsoDate(day.date) + "\"," + fields + "}";
        }
    return out + "]}\n";
}

std::string PlaceWithStationJson(const places::Place& place) {
    return TidePlaceJson(place);
}

}  // namespace veruda::forecast
